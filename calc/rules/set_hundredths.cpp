/*
 * Writes a computed value to its label, rounding from the double, not the extended value.
 */
#include "calc/rules/rules.h"
#include "calc/text/number_text.h"

namespace calc {

void set_hundredths(Cells& cells, Cell label, Extended value) {
    cells.set_text(label, RoundToHundredthsText(value.to_double(), cells.decimal_separator()));
}

}  // namespace calc

/*
 * Writes a computed value to a label in hundredths, as a count or as text.
 */
#include "calc/rules/rules.h"
#include "calc/text/number_text.h"

namespace calc {

void set_hundredths(Cells& cells, Cell label, Extended value) {
    // Rounded twice: extended to double, then to hundredths.
    const Hundredths rounded = RoundToHundredths(value.to_double(), cells.decimal_separator());
    if (rounded.count)
        cells.set_hundredths(label, *rounded.count);
    else
        cells.set_text(label, rounded.text);
}

}  // namespace calc

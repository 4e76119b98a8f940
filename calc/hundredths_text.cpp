/*
 * Rounds a value to hundredths as a double, then formats it.
 */
#include "number_text.h"
#include "rules.h"

namespace calc {

std::string hundredths_text(Extended value) {
    return FloatToStr(Extended::from_double(RoundTo(value.to_double(), -2)));
}

}  // namespace calc

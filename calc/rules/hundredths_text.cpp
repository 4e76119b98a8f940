#include "calc/rules/rules.h"
#include "calc/text/number_text.h"

namespace calc {

std::string hundredths_text(Extended value, char separator) {
    return FloatToStr(Extended::from_double(RoundTo(value.to_double(), -2)), separator);
}

}  // namespace calc

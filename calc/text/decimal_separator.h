// Which characters can serve as the decimal separator. The separator itself
// is no global: it travels with the cells whose texts it reads and writes.
#pragma once

#include <stdexcept>

namespace calc {

// A character that is also part of the number syntax (a digit, a sign, an
// exponent letter, a blank) cannot serve: texts written with it would not
// read back as the numbers they show.
constexpr bool usable_decimal_separator(char separator) {
    return !(separator >= '0' && separator <= '9') && separator != '+' && separator != '-' && separator != 'e' &&
           separator != 'E' && separator != ' ';
}

// The separator, where it is usable; std::invalid_argument otherwise.
inline char checked_decimal_separator(char separator) {
    if (!usable_decimal_separator(separator))
        throw std::invalid_argument("a digit, sign, exponent letter or blank cannot be the decimal separator");
    return separator;
}

}  // namespace calc

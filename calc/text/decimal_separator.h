// Which characters can serve as the decimal separator. The separator itself
// is no global: it travels with the cells whose texts it reads and writes.
#pragma once

namespace calc {

// A character that is also part of the number syntax (a digit, a sign, an
// exponent letter, a blank) cannot serve: texts written with it would not
// read back as the numbers they show.
constexpr bool usable_decimal_separator(char separator) {
    return !(separator >= '0' && separator <= '9') && separator != '+' && separator != '-' && separator != 'e' &&
           separator != 'E' && separator != ' ';
}

}  // namespace calc

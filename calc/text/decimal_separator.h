// Which characters can serve as the decimal separator: the one home of that
// rule, for the cells, the window's locale, the tool's options and the page.
// The separator itself is no global: it travels with the cells whose texts it
// reads and writes.
#pragma once

#include <stdexcept>
#include <string>

namespace calc {

// One printable ASCII character other than those of the number syntax (a
// digit, a sign, an exponent letter: texts written with it would not read
// back as the numbers they show) and the double quote (which every CSV field
// holding a number would have to escape). A blank, a line break, a control
// character or a byte of a multibyte character would break the lines and
// fields that carry the texts.
constexpr bool usable_decimal_separator(char separator) {
    return separator > ' ' && separator < 0x7F && !(separator >= '0' && separator <= '9') && separator != '+' &&
           separator != '-' && separator != 'e' && separator != 'E' && separator != '"';
}

// The rule above in words, for messages.
inline constexpr const char* kDecimalSeparatorRule =
    "one printable ASCII character that is not a digit, sign, exponent letter, blank or double quote";

// The separator, where it is usable; std::invalid_argument otherwise.
inline char checked_decimal_separator(char separator) {
    if (!usable_decimal_separator(separator))
        throw std::invalid_argument(std::string("the decimal separator must be ") + kDecimalSeparatorRule);
    return separator;
}

}  // namespace calc

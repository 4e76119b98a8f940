// Which characters the tool takes as a decimal separator.
#pragma once

#include "calc/text/decimal_separator.h"

namespace shipmark {

// Printable ASCII other than the double quote (which would have to be escaped
// in every CSV field holding a number) and the characters that are number
// syntax. A line break, a control character or a lone byte of a multibyte
// character would break the lines and fields the tool writes.
constexpr bool usable_separator_option(char c) {
    return c > ' ' && c < 0x7F && c != '"' && calc::usable_decimal_separator(c);
}

inline constexpr const char* kSeparatorRule =
    "one printable ASCII character that is not a digit, sign, exponent letter, blank or double quote";

}  // namespace shipmark

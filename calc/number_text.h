// Number text: the three operations that turn the cells' texts into numbers
// and back, and the decimal separator they share. Every number the user sees
// is written by FloatToStr and read back by StrToFloat, so their exact digits
// are part of every result.
#pragma once

#include <string>
#include <string_view>

#include "extended.h"

namespace calc {

// ---- Decimal separator -------------------------------------------------
// The one place the separator lives. At start it is ".", until
// read_decimal_separator() is called.

char decimal_separator();
void set_decimal_separator(char separator);
// Whether a character can serve as the separator: one that is also part of
// the number syntax (a digit, a sign, an exponent letter, a blank) cannot, as
// texts written with it would not read back.
bool usable_decimal_separator(char separator);
// Reads the decimal point of the user's numeric locale; a locale whose point
// is not exactly one usable byte, or cannot be read, gives ".". Returns the new value.
char read_decimal_separator();

// ---- StrToFloat ---------------------------------------------------------
// Accepts: blanks (spaces only), at most one sign, digits with at most one
// separator (at least one digit or the separator), an optional exponent
// ("E"/"e", at most one sign, digits taken while the exponent is below 500),
// then blanks to the end. The mantissa is accumulated as M * 10 + digit with
// each step rounded; the scale 10^s is applied as up to three factors
// 10^(k mod 32), 10^(32 ((k div 32) mod 16)), 10^(512 (k div 512)), k = |s|,
// each the nearest extended value to its power; s <= -5120 gives 0.
// Guarantee: for a mantissa of at most 19 digits (below 2^64) and -27 <= s <= 27
// the result is the extended value nearest to the decimal written.
// Raises EConvertError (and nothing else) for a text that is not a number,
// including one whose value leaves the extended range.
Extended StrToFloat(std::string_view text);
Extended StrToFloat(const char* text);
// The same for a text the caller no longer needs: a failure keeps it without
// copying.
Extended StrToFloat(std::string&& text);
Extended StrToFloat(std::string_view text, char separator);
// The same without raising: false when the text is not a number.
bool TryStrToFloat(std::string_view text, char separator, Extended& value);

// ---- FloatToStr ---------------------------------------------------------
// 15 significant digits, no trailing zeros, no thousands separator:
// plain for decimal exponents -3..15 (12.5, 0.0001), scientific otherwise
// (1E15, 1.5E-5). Zero and denormals give "0". Never fails.
// Guarantee: for a value returned by RoundTo(v, -2) with |v| < 1e13 the text is
// the number of hundredths it stands for, and reads back to the same text.
std::string FloatToStr(Extended value);
std::string FloatToStr(Extended value, char separator);

// ---- RoundTo ------------------------------------------------------------
// value rounded to a multiple of the double nearest to 10^digit: the quotient
// value / factor is formed in extended and rounded to an integer (ties to
// even), then multiplied back and rounded to double. Never returns -0.
// Raises EInvalidOp when the quotient's integer lies outside the int64 range.
double RoundTo(double value, int digit);

}  // namespace calc

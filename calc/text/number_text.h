// Number text: the cells' texts read as numbers (StrToFloat, and
// DrawingValue for drawing them) and numbers written as texts (FloatToStr,
// RoundTo, and the rules' two most frequent steps in one call each), and a
// number text carried to another separator. Every number the user sees is
// written by FloatToStr and read back by StrToFloat, so their exact digits
// are part of every result. The decimal separator is an argument of each
// call: it belongs to the cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/arith/extended.h"
#include "calc/text/convert_error.h"
#include "calc/text/decimal_separator.h"

namespace calc {

// ---- StrToFloat ---------------------------------------------------------
// Domain: any text and any separator (a separator that
// usable_decimal_separator refuses gives texts that do not read back).
//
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
//
// Examples, with "." as the separator:
//   " 12.5 " -> 12.5     "00012" -> 12       "+7" -> 7        " -3" -> -3
//   ".5"     -> 0.5      "5."    -> 5        "."  -> 0        "-." -> -0
//   "1e3"    -> 1000     "1E+3"  -> 1000     "1e" -> 1        "1e-" -> 1
//   "1e0500" -> ~1e500   "1e-4999" -> 0
//   not numbers: "", " ", "-", "+", "- 5", "--5", "e3", "12,5", "1 000",
//   "1.2.3", "1.5e2.5", "12abc", "0x10", "\t12" (a tab is no blank),
//   "1e5000" (the fourth exponent digit is left over), "1e4933" (overflow).
// With "," as the separator "12,5" -> 12.5 and "12.5" is not a number.
Extended StrToFloat(std::string_view text, char separator);
Extended StrToFloat(const char* text, char separator);
// The same for a text the caller no longer needs: a failure keeps it without
// copying.
Extended StrToFloat(std::string&& text, char separator);
// The same without raising: false when the text is not a number, value untouched.
bool TryStrToFloat(std::string_view text, char separator, Extended& value);
// Whether StrToFloat takes the text, without working out its value where
// the text's form alone tells.
bool IsNumberText(std::string_view text, char separator);

// ---- DrawingValue ---------------------------------------------------------
// Domain: any text, any separator. Never fails.
//
// The number a text holds as a double, for drawing it (a bar's length, a
// chart's scale) and comparing it with others drawn: within a unit in the
// last place of the double nearest to the number StrToFloat reads, and 0
// where StrToFloat takes no number or its value is beyond the double range.
// The same text always gives the same double, also where doubles are worked
// in wider registers (the x87 on i386): the value is rounded to a double by
// storing it, so two readings of one text compare equal.
// Speed: a text of at most 15 characters that is digits with at most one
// separator among them (the marks and totals the rules write) is read
// straight into a double, correctly rounded.
//
// Examples: "31.58" -> 31.58, "0" -> 0, "1E3" -> 1000, "-2,5" with "," -> -2.5,
// "" -> 0, "abc" -> 0, "1e400" -> 0.
double DrawingValue(std::string_view text, char separator);

// ---- ExactDecimal --------------------------------------------------------
// Domain: any text, any separator.
//
// The decimal a number text writes, digit for digit, where StrToFloat takes
// the text (nullopt otherwise): for working with the number as written (a
// step of a grid, the difference of two totals), not as read. For a text of
// at most 19 significant digits and a small exponent (every text FloatToStr
// writes) StrToFloat's value is the extended value nearest to it.
//
// Examples, with "." as the separator:
//   " 12.50 " -> 1250e-2   "-0.5" -> -5e-1   "9.777e+00" -> 9777e-3
//   "00" -> 0 (no digits)  "1e" -> 1e0       "abc" -> nullopt
struct DecimalDigits {
    bool negative = false;
    std::string digits;  // without leading zeros; empty for zero
    std::int64_t exponent = 0;  // the value is digits * 10^exponent
};
std::optional<DecimalDigits> ExactDecimal(std::string_view text, char separator);

// ---- WithSeparator -----------------------------------------------------
// Domain: any text; from and to usable separators (usable_decimal_separator).
//
// A number text carried to another separator. A text that StrToFloat takes
// with from comes back as the text StrToFloat takes with to for the same
// value, to the last bit: its separator (if any) replaced by to. A number
// text holds only blanks, signs, digits, exponent letters and at most one
// separator, and a usable separator is none of the others, so the text read
// with to goes through the same steps. Any other text comes back as it is:
// a text that is not a number crosses unchanged.
//
// Examples, from "," to ".":
//   "13,5" -> "13.5"   " -,5e3 " -> " -.5e3 "   "900" -> "900"
//   "13.5" -> "13.5" (no number with ",")   "9OO" -> "9OO"   "" -> ""
std::string WithSeparator(std::string_view text, char from, char to);

// ---- FloatToStr ---------------------------------------------------------
// Domain: every extended value, any separator. Never fails.
//
// 15 significant digits, no trailing zeros, no thousands separator:
// plain for decimal exponents -3..15, scientific otherwise. Zero of either
// sign and denormals give "0"; infinities "INF"/"-INF", NaNs "NAN".
// Guarantee: for a value returned by RoundTo(v, -2) with |v| < 1e13 the text is
// the number of hundredths it stands for, and reads back to the same text.
// Speed: a value within a relative 2^-52 of a count of hundredths with at
// most 15 digits (every such RoundTo result, and most sums of them) is
// written from that count directly; the text is the same (see the proof at
// the fast path).
//
// Examples, with "." as the separator:
//   0, -0 -> "0"   100 -> "100"   12.5 -> "12.5"   -3.25 -> "-3.25"
//   0.05 -> "0.05"   0.0001 -> "0.0001"   0.00001 -> "1E-5"   0.000015 -> "1.5E-5"
//   nearest to 1/3 -> "0.333333333333333"   nearest to 2/3 -> "0.666666666666667"
//   999999999999999 -> "999999999999999"   1e15 -> "1E15"
// With "," as the separator 12.5 -> "12,5".
std::string FloatToStr(Extended value, char separator);

// Whether c can appear in a text FloatToStr writes with that separator:
// digits, "-", the separator, "E", and the letters of "INF" and "NAN".
constexpr bool can_appear_in_float_text(char c, char separator) {
    return (c >= '0' && c <= '9') || c == '-' || c == separator || c == 'E' || c == 'I' || c == 'N' || c == 'F' ||
           c == 'A';
}

// ---- RoundTo ------------------------------------------------------------
// Domain: any double value; digit from -kMaxRoundToDigit to kMaxRoundToDigit,
// where 10^digit is a finite non-zero double. Another digit raises EInvalidOp
// before anything is computed.
//
// value rounded to a multiple of the double nearest to 10^digit: the quotient
// value / factor is formed in extended and rounded to an integer (ties to
// even), then multiplied back and rounded to double. Never returns -0.
// Raises EInvalidOp when the quotient's integer lies outside the int64 range
// (or the value is a NaN or an infinity), EOverflow when the result leaves
// the double range.
//
// Examples: RoundTo(2.5, 0) -> 2, RoundTo(3.5, 0) -> 4, RoundTo(-2.5, 0) -> -2,
// RoundTo(0.375, -2) -> 0.37, RoundTo(0.025, -2) -> 0.03, RoundTo(-0.004, -2) -> 0,
// RoundTo(1e17, -2) raises EInvalidOp.
inline constexpr int kMaxRoundToDigit = 308;
double RoundTo(double value, int digit);

// ---- The two steps the rules take most, each in one call ---------------------
// Each gives exactly the text (and raises exactly the error, in the same
// order) of the calls it is defined by; where the numbers are counts of
// hundredths it works on the counts, which no caller can tell.

// A number's text held in place, without an allocation: what the step the
// rules take most often gives. Every text FloatToStr writes fits (at most 23
// characters: a sign, 15 digits, the separator, "E-4951").
class ShortNumberText {
public:
    static constexpr std::size_t kCapacity = 32;
    explicit ShortNumberText(std::string_view text);  // precondition: text.size() <= kCapacity
    std::string_view view() const { return {bytes_ + start_, kCapacity - start_}; }
    operator std::string_view() const { return view(); }
    friend bool operator==(const ShortNumberText& a, std::string_view b) { return a.view() == b; }

private:
    ShortNumberText() = default;
    friend ShortNumberText hundredths_text(std::uint64_t n, bool negative, char separator);
    char bytes_[kCapacity];  // the text at the end, from start_
    std::uint8_t start_ = kCapacity;
};

// A value shown rounded to hundredths:
// FloatToStr(Extended::from_double(RoundTo(value, -2)), separator).
ShortNumberText RoundToHundredthsText(double value, char separator);

// The text of the sum of two texts, a read first:
// FloatToStr(StrToFloat(a, separator) + StrToFloat(b, separator), separator).
std::string SumText(std::string_view a, std::string_view b, char separator);

// Where text is the text of a count of hundredths - an optional sign, then
// digits with at most one separator and at most two digits after it, 18
// characters at most, a count of at most 15 digits - that count. StrToFloat
// reads such a text as the extended value nearest to count / 100.
bool HundredthsCount(std::string_view text, char separator, std::int64_t& count);

// The text RoundToHundredthsText writes where RoundTo's count of hundredths
// is n, for |n| <= 10^15 - 1: "0" for 0, otherwise n's digits with the
// separator before the last two, trailing zeros dropped.
ShortNumberText HundredthsText(std::int64_t n, char separator);

// A running sum from "0", each text added as SumText adds two: after each
// add, text() is SumText(text before, addend). An add that raises (as
// SumText raises) leaves the sum as it was. While the sum and the addends
// are counts of hundredths on SumText's fast path, the sum is kept as its
// count and needs no reading back.
class RunningSum {
public:
    explicit RunningSum(char separator) : separator_(separator) {}
    void add(std::string_view addend);
    std::string_view text() const { return counted_ ? count_text_.view() : std::string_view(text_); }

private:
    char separator_;
    bool counted_ = true;  // the sum is count_ hundredths, its text count_text_
    std::int64_t count_ = 0;
    ShortNumberText count_text_{"0"};
    std::string text_;  // the sum's text otherwise
};

}  // namespace calc

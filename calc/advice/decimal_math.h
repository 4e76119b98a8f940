// Exact arithmetic on decimals as number texts write them (ExactDecimal):
// comparing two, their difference, and the nearest step of a grid of one
// hundredth, one tenth or one unit to a multiple of one. Nothing here goes
// through binary values: a total change of "+2.5" is the difference of the
// two totals as written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/text/number_text.h"

namespace calc::advice {

// -1, 0 or 1 as a is below, equal to or above b.
int compare(const DecimalDigits& a, const DecimalDigits& b);

// a - b, exactly.
DecimalDigits difference(const DecimalDigits& a, const DecimalDigits& b);

// A change as players read it: "+2.5", "-0.2", "0" (plain digits, no
// exponent, the separator given).
std::string signed_text(const DecimalDigits& change, char separator);

// The count of grid steps of 10^-decimals (decimals 0 to 2) nearest to
// value * tenths / 10, a half upward; nullopt where the count would have
// more than 15 digits (no accepted value comes near).
std::optional<std::int64_t> nearest_step(const DecimalDigits& value, int tenths, int decimals);

// A count of steps of 10^-decimals as a plain number text: "990", "15.4",
// "0.05" (no trailing zeros after the separator).
std::string steps_text(std::int64_t steps, int decimals, char separator);

// The decimals a number needs after the separator: 0 for 900 and 1e3, 2 for 37.25.
std::int64_t decimals_needed(const DecimalDigits& value);

}  // namespace calc::advice

// A number text read straight into a double, where that is proven to give
// the double nearest to the decimal it writes: the first step of deciding a
// rule in double precision, which only such texts may take.
#pragma once

#include <cstdint>
#include <string_view>

namespace calc {

// Domain: any text, any separator. Never fails.
//
// True where the text has StrToFloat's form (blanks, a sign, digits with at
// most one separator, an exponent whose digits are all taken, blanks) and its
// decimal D = +-M 10^s meets both:
//  - StrToFloat's guarantee: its own M (every mantissa digit) below 2^64 and
//    -27 <= s <= 27, so StrToFloat reads the extended value nearest to D;
//  - Clinger's fast path: with trailing zeros moved into the scale, M <= 2^53
//    and |s| <= 22, so M and 10^|s| are doubles and one multiplication or
//    division rounds D once: value is the double nearest to D.
// exact tells whether value is D itself; m and scale are D's M (no factor
// 10 left, 0 for zero) and s, for comparing D with a ratio exactly.
// False for any other text, whether or not it is a number: the caller reads
// those as it always does.
struct NearestDouble {
    double value;
    bool exact;
    std::uint64_t m;
    int scale;
};
bool ReadNearestDouble(std::string_view text, char separator, NearestDouble& read);

}  // namespace calc

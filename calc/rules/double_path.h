// Deciding a rule in double precision: the steps shared by the percentages
// and the marks. A rule's double evaluation, with a bound on how far it and
// the extended one shown can lie from the exact value (error_bound.h),
// decides the count of hundredths the extended rule shows wherever the
// double result lies farther than both bounds from every half-integer, and
// a range check wherever the two sides lie farther apart than both readings
// can move them. Everything else goes to the extended rule, which stays the
// reference. Internal to the rules.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace calc {

// Where doubles are worked in wider registers (the x87 on i386) the bounds,
// which assume each operation rounds to double, do not hold: there the
// extended rules decide everything.
inline constexpr bool kDoublePathAvailable = FLT_EVAL_METHOD == 0;

// The count of hundredths n = round(q*) shown for an exact quotient q*, from
// a double q and a bound margin (< 1/4) on |q - q*| plus the shown
// quotient's own distance from q*: decided (true) where q lies farther than
// margin from the half-integer between its two neighbouring integers. q
// must lie well inside the 64-bit range (every rule's does: a few million at most).
inline bool decided_count(double q, double margin, std::int64_t& n) {
    const double whole = std::floor(q);
    const double from_half = (q - whole) - 0.5;  // both subtractions exact
    if (!(std::fabs(from_half) > margin)) return false;
    n = static_cast<std::int64_t>(whole) + (from_half > 0 ? 1 : 0);
    return true;
}

// How the extended values nearest to two numbers compare, from the doubles
// v and limit nearest to them (each exact where the flag says so): -1, 0
// or 1, or kUndecided where they lie too close to tell. Where both are exact
// the extended values are the doubles themselves. Otherwise each double lies
// within a relative 2^-53 of its number and each extended value within
// 2^-64, and the difference is rounded once: a computed difference beyond
// 4 2^-53 (|v| + |limit|) puts the two numbers apart by more than both
// extended roundings can close, so the extended values compare as the
// doubles do, and never equal.
inline constexpr int kUndecided = 2;
inline int decided_order(double v, bool v_exact, double limit, bool limit_exact) {
    if (v_exact && limit_exact) return v < limit ? -1 : v > limit ? 1 : 0;
    const double difference = v - limit;
    const double margin = (std::fabs(v) + std::fabs(limit)) * 0x1p-51;
    if (difference > margin) return 1;
    if (difference < -margin) return -1;
    return kUndecided;
}

}  // namespace calc

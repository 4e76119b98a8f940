// The 80-bit extended format in software: sign, 15-bit exponent (bias 16383)
// and a 64-bit significand with an explicit leading bit, as the x87 stores it.
// Round to nearest, ties to even; gradual underflow to denormals; the invalid,
// division-by-zero and overflow conditions are reported in the flags passed
// in, exactly where the x87 raises them (underflow and inexact are not).
// Every arithmetic result ends in one rounding function. No global state.
#pragma once

#include <bit>
#include <cstdint>

#include "calc/arith/float80_layout.h"

namespace calc::soft {

struct Float80 {
    std::uint64_t significand = 0;
    std::uint16_t sign_exponent = 0;  // sign in bit 15, biased exponent below
};

struct Flags {
    bool invalid = false;
    bool zero_divide = false;
    bool overflow = false;
};

Float80 add(Float80 a, Float80 b, Flags& flags);
Float80 sub(Float80 a, Float80 b, Flags& flags);
Float80 mul(Float80 a, Float80 b, Flags& flags);
Float80 div(Float80 a, Float80 b, Flags& flags);

// -1, 0 or 1 for a < b, a == b, a > b; 2 when either is a NaN. +0 == -0.
int compare(Float80 a, Float80 b);

// Exact.
Float80 from_double(double value);
// Rounded to nearest double, ties to even, with gradual underflow; overflow
// gives an infinity and sets the flag.
double to_double(Float80 value, Flags& flags);
// Rounded to the nearest integer, ties to even; invalid (and 0 returned)
// outside the 64-bit signed range or for a NaN or infinity.
std::int64_t round_to_int64(Float80 value, Flags& flags);

// Exact.
constexpr Float80 from_int64(std::int64_t value) {
    if (value == 0) return {};
    const bool negative = value < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    return {magnitude << shift, float80::sign_exponent(negative, float80::kExponentBias + 63 - shift)};
}

}  // namespace calc::soft

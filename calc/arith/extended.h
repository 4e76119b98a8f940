// The 80-bit extended format (sign, 15-bit exponent, 64-bit significand with
// explicit leading bit) that every calculation of the calculator runs in.
//
// Guarantees, for every build:
//  * each arithmetic operation rounds its exact result once, to nearest with
//    ties to even, to a 64-bit significand; underflow gives a denormal or zero
//    and raises nothing;
//  * an operation on non-NaN operands that yields a NaN raises EInvalidOp, a
//    finite non-zero value divided by zero raises EZeroDivide, and an infinite
//    result from finite operands raises EOverflow. These are detected from the
//    operands and the result, never from the floating-point environment, so an
//    operation the compiler folds at build time behaves as one done at run time;
//  * conversion from a 64-bit integer is exact, to double rounds to nearest
//    with ties to even (EOverflow when a finite value leaves the double range),
//    from double is exact.
//
// Two implementations with the same interface and the same results: the
// compiler's long double where it is the x87 extended format and rounds to 64
// bits at run time (extended_x87.h), and a software one everywhere else, or
// when SHIPMARK_SOFT_EXTENDED is set (extended_soft.h). The build chooses.
#pragma once

#if SHIPMARK_SOFT_EXTENDED
#include "calc/arith/extended_soft.h"
#else
#include "calc/arith/extended_x87.h"
#endif

namespace calc {

// A value's order key (float80::order_key): ranks as operator< does, for
// every value but a NaN, as two integers.
constexpr float80::OrderKey order_key(const Extended& value) {
    return float80::order_key(value.raw_sign_exponent(), value.raw_significand());
}

}  // namespace calc

// The constants of the rules that extended cannot hold exactly: each is the
// extended value nearest to the decimal or quotient named beside it (ties to
// even), given by its raw bits (biased exponent, 64-bit significand). Each
// equals the hardware's correctly rounded quotient of the two integers shown,
// which the tests check both at build time and at run time.
// The other constants of the rules are small integers, which convert exactly,
// and the half and the quarter below, which extended holds exactly.
#pragma once

#include "calc/arith/extended.h"

namespace calc::constants {

// Input bounds and widths.
inline constexpr Extended k21_1 = Extended::from_raw(0x4003, 0xA8CCCCCCCCCCCCCD);   // 211/10
inline constexpr Extended k16_1 = Extended::from_raw(0x4003, 0x80CCCCCCCCCCCCCD);   // 161/10
inline constexpr Extended k0_8 = Extended::from_raw(0x3FFE, 0xCCCCCCCCCCCCCCCD);    // 8/10
inline constexpr Extended k9_7 = Extended::from_raw(0x4002, 0x9B33333333333333);    // 97/10

// Mark weights.
inline constexpr Extended k0_4 = Extended::from_raw(0x3FFD, 0xCCCCCCCCCCCCCCCD);    // 4/10
inline constexpr Extended k0_3 = Extended::from_raw(0x3FFD, 0x999999999999999A);    // 3/10
inline constexpr Extended k0_2 = Extended::from_raw(0x3FFC, 0xCCCCCCCCCCCCCCCD);    // 2/10
inline constexpr Extended k0_1 = Extended::from_raw(0x3FFB, 0xCCCCCCCCCCCCCCCD);    // 1/10

// Hull factors of the speed and manoeuvre marks, one constant each.
inline constexpr Extended kSpeedHullFactor = Extended::from_raw(0x4001, 0xA135857B29EA1358);      // 10000/1985
inline constexpr Extended kManoeuvreHullFactor = Extended::from_raw(0x4000, 0xEDA7367858FA3386);  // 10000/2693

// Exact fractions.
inline constexpr Extended kHalf = Extended::from_raw(0x3FFE, 0x8000000000000000);     // 1/2
inline constexpr Extended kQuarter = Extended::from_raw(0x3FFD, 0x8000000000000000);  // 1/4

// Crew curves.
inline constexpr Extended kTwoThirds = Extended::from_raw(0x3FFE, 0xAAAAAAAAAAAAAAAB);  // 2/3
inline constexpr Extended kOneThird = Extended::from_raw(0x3FFD, 0xAAAAAAAAAAAAAAAB);   // 1/3
inline constexpr Extended k0_07 = Extended::from_raw(0x3FFB, 0x8F5C28F5C28F5C29);       // 7/100
inline constexpr Extended k0_567 = Extended::from_raw(0x3FFE, 0x9126E978D4FDF3B6);      // 567/1000
inline constexpr Extended k0_497 = Extended::from_raw(0x3FFD, 0xFE76C8B439581062);      // 497/1000

}  // namespace calc::constants

// The extended values nearest to the powers of ten that decimal scaling
// uses, and the scaling itself.
#pragma once

#include <cassert>

#include "calc/arith/extended.h"

namespace calc {

#include "calc/arith/pow10_table.inc"

// The largest |s| scale_by_pow10 takes: the three tables cover 10^0 .. 10^5119.
inline constexpr int kMaxPow10Scale = 32 * 16 * 10 - 1;

// value * 10^s (s > 0) or value / 10^-s (s < 0), the power applied as up to
// three factors 10^(k mod 32), 10^(32 ((k div 32) mod 16)), 10^(512 (k div 512)),
// k = |s|, a factor of 1 left out, each operation rounded.
// Precondition: |s| <= kMaxPow10Scale (callers bound the scale first).
[[gnu::always_inline]] inline Extended scale_by_pow10(Extended value, int s) {
    assert(s >= -kMaxPow10Scale && s <= kMaxPow10Scale);
    const bool up = s > 0;
    const int k = up ? s : -s;
    auto apply = [&](const Extended& factor) { value = up ? value * factor : value / factor; };
    if (k % 32 != 0) apply(kPow10_k[k % 32]);
    if ((k / 32) % 16 != 0) apply(kPow10_32k[(k / 32) % 16]);
    if (k / 512 != 0) apply(kPow10_512k[k / 512]);
    return value;
}

}  // namespace calc

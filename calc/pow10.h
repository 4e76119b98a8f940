// The extended values nearest to the powers of ten that decimal scaling uses.
#pragma once

#include "extended.h"

namespace calc {

#include "pow10_table.inc"

// value * 10^s (s > 0) or value / 10^-s (s < 0), the power applied as up to
// three factors 10^(k mod 32), 10^(32 ((k div 32) mod 16)), 10^(512 (k div 512)),
// k = |s| <= 5119, a factor of 1 left out, each operation rounded.
[[gnu::always_inline]] inline Extended scale_by_pow10(Extended value, int s) {
    const bool up = s > 0;
    const int k = up ? s : -s;
    auto apply = [&](const Extended& factor) { value = up ? value * factor : value / factor; };
    if (k % 32 != 0) apply(kPow10Units[k % 32]);
    if ((k / 32) % 16 != 0) apply(kPow10Tens[(k / 32) % 16]);
    if (k / 512 != 0) apply(kPow10Hundreds[k / 512]);
    return value;
}

}  // namespace calc

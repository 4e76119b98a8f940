#include "calc/arith/soft_float80.h"

#include <utility>

#include "calc/arith/binary64_layout.h"

namespace calc::soft {

namespace {

using u128 = unsigned __int128;

constexpr int kMaxBiased = float80::kMaxBiasedExponent;
constexpr int kBias = float80::kExponentBias;
constexpr std::uint64_t kTopBit = float80::kSignificandTopBit;
// The x87's default NaN ("real indefinite").
constexpr Float80 kIndefinite{0xC000000000000000u, 0xFFFF};

bool sign_of(Float80 x) { return float80::sign_of(x.sign_exponent); }
int biased_of(Float80 x) { return float80::biased_exponent_of(x.sign_exponent); }
bool is_nan(Float80 x) { return biased_of(x) == kMaxBiased && (x.significand << 1) != 0; }
bool is_inf(Float80 x) { return biased_of(x) == kMaxBiased && (x.significand << 1) == 0; }
bool is_zero(Float80 x) { return biased_of(x) != kMaxBiased && x.significand == 0; }

Float80 make(bool sign, int biased, std::uint64_t significand) {
    return {significand, float80::sign_exponent(sign, biased)};
}
Float80 infinity(bool sign) { return make(sign, kMaxBiased, kTopBit); }
Float80 zero(bool sign) { return make(sign, 0, 0); }
Float80 quieted(Float80 x) { return {x.significand | 0x4000000000000000u, x.sign_exponent}; }

// A finite non-zero value as significand * 2^(exponent - 63), the significand
// with its top bit set (denormals normalised).
struct Unpacked {
    bool sign;
    int exponent;
    std::uint64_t significand;
};

Unpacked unpack(Float80 x) {
    const int biased = biased_of(x);
    int exponent = (biased == 0 ? 1 : biased) - kBias;
    std::uint64_t significand = x.significand;
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift;
    return {sign_of(x), exponent, significand};
}

// x * 2^64 / y and its remainder, for normalised significands (top bits
// set): the quotient has 64 or 65 bits. In 64-bit steps rather than a
// 128-bit division, which a compiler leaves to a slow library routine where
// the processor has no 128-by-64 divide (WebAssembly, arm64): one
// subtraction for the top bit, then the two-digit long division in base
// 2^32 of Hacker's Delight (divlu, the divisor already normalised), exact.
struct Quotient {
    u128 q;
    std::uint64_t r;
};
Quotient divide_significands(std::uint64_t x, std::uint64_t y) {
    const bool top = x >= y;
    const std::uint64_t high = top ? x - y : x;  // below y: the rest fits 64 bits
    constexpr std::uint64_t b = std::uint64_t{1} << 32;
    const std::uint64_t vn1 = y >> 32, vn0 = y & 0xFFFFFFFFu;
    // First digit: high * 2^32 (the dividend's low word is zero) over y.
    std::uint64_t q1 = high / vn1, rhat = high - q1 * vn1;
    while (q1 >= b || q1 * vn0 > b * rhat) {
        --q1;
        rhat += vn1;
        if (rhat >= b) break;
    }
    const std::uint64_t un21 = high * b - q1 * y;  // modulo 2^64: the true value is below y
    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= b || q0 * vn0 > b * rhat) {
        --q0;
        rhat += vn1;
        if (rhat >= b) break;
    }
    const std::uint64_t r = un21 * b - q0 * y;
    return {(u128{top} << 64) | (q1 << 32 | q0), r};
}

// A format to round to: significand bits and the smallest and largest
// exponent of a normal value.
struct Format {
    int precision;
    int min_exponent;
    int max_exponent;
};
constexpr Format kExtended{float80::kSignificandBits, float80::kMinExponent, float80::kMaxExponent};
constexpr Format kDouble{binary64::kSignificandBits, binary64::kMinExponent, binary64::kMaxExponent};

// The result of rounding: the significand (leading bit at precision - 1 for
// a normal value, below it for a denormal), its exponent when normal, and
// whether it overflowed to infinity.
struct Rounded {
    std::uint64_t significand;
    int exponent;
    bool normal;
    bool overflow;
};

// The one rounding function. The exact value is m * 2^(e - 127) with bit 127
// of m set, plus a positive amount below m's last bit when sticky is true.
// Rounds to the format's precision, to nearest with ties to even, with
// gradual underflow.
Rounded round_to_format(u128 m, int e, bool sticky, Format format) {
    int shift = 128 - format.precision;
    if (e < format.min_exponent) shift += format.min_exponent - e;  // denormal

    std::uint64_t kept;
    bool up;
    if (shift > 128) {
        kept = 0;
        up = false;  // below half the smallest denormal
    } else if (shift == 128) {
        kept = 0;
        up = m != (u128{1} << 127) || sticky;  // above half, or exactly half and even 0
    } else {
        kept = static_cast<std::uint64_t>(m >> shift);
        const u128 rest = m & ((u128{1} << shift) - 1);
        const u128 half = u128{1} << (shift - 1);
        up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
    }
    if (up) ++kept;

    const std::uint64_t leading = std::uint64_t{1} << (format.precision - 1);
    int exponent = e < format.min_exponent ? format.min_exponent : e;
    if (format.precision == 64 ? kept == 0 && up : kept == leading << 1) {
        // A carry out of the top: the next power of two.
        kept = leading;
        ++exponent;
    }
    const bool normal = (kept & leading) != 0;
    if (normal && exponent > format.max_exponent) return {0, 0, true, true};
    return {kept, exponent, normal, false};
}

Float80 pack_extended(bool sign, u128 m, int e, bool sticky, Flags& flags) {
    const Rounded r = round_to_format(m, e, sticky, kExtended);
    if (r.overflow) {
        flags.overflow = true;
        return infinity(sign);
    }
    return make(sign, r.normal ? r.exponent + kBias : 0, r.significand);
}

// m normalised so that bit 127 is set; returns the shift applied.
int normalise(u128& m) {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    const int shift = high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
    m <<= shift;
    return shift;
}

// NaN operands: the x87 returns the one with the larger significand, the
// positive one of two with the same significand, quieted.
Float80 propagate_nan(Float80 a, Float80 b) {
    if (is_nan(a) && is_nan(b)) {
        if (a.significand != b.significand) return quieted(a.significand > b.significand ? a : b);
        return quieted(sign_of(a) ? b : a);
    }
    return quieted(is_nan(a) ? a : b);
}

Float80 add_signed(Float80 a, Float80 b, bool negate_b, Flags& flags) {
    if (is_nan(a) || is_nan(b)) return propagate_nan(a, b);
    const bool sign_b = sign_of(b) != negate_b;
    if (is_inf(a) || is_inf(b)) {
        if (is_inf(a) && is_inf(b) && sign_of(a) != sign_b) {
            flags.invalid = true;
            return kIndefinite;
        }
        return is_inf(a) ? a : infinity(sign_b);
    }
    if (is_zero(b)) return is_zero(a) ? zero(sign_of(a) && sign_b) : a;
    if (is_zero(a)) return make(sign_b, biased_of(b), b.significand);

    Unpacked x = unpack(a), y = unpack(b);
    y.sign = sign_b;
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) std::swap(x, y);

    // x's leading bit at 126 leaves room for a carry.
    const u128 big = u128{x.significand} << 63;
    u128 small = u128{y.significand} << 63;
    bool sticky = false;
    const int distance = x.exponent - y.exponent;
    if (distance >= 128) {
        sticky = true;
        small = 0;
    } else if (distance > 0) {
        sticky = (small & ((u128{1} << distance) - 1)) != 0;
        small >>= distance;
    }

    u128 m;
    if (x.sign == y.sign) {
        m = big + small;
    } else {
        // A lost positive remainder borrows one unit, and stays sticky.
        m = big - small - (sticky ? 1 : 0);
        if (m == 0 && !sticky) return zero(false);
    }
    const int shift = normalise(m);
    return pack_extended(x.sign, m, x.exponent + 1 - shift, sticky, flags);
}

}  // namespace

Float80 add(Float80 a, Float80 b, Flags& flags) { return add_signed(a, b, false, flags); }
Float80 sub(Float80 a, Float80 b, Flags& flags) { return add_signed(a, b, true, flags); }

Float80 mul(Float80 a, Float80 b, Flags& flags) {
    if (is_nan(a) || is_nan(b)) return propagate_nan(a, b);
    const bool sign = sign_of(a) != sign_of(b);
    if (is_inf(a) || is_inf(b)) {
        if (is_zero(a) || is_zero(b)) {
            flags.invalid = true;
            return kIndefinite;
        }
        return infinity(sign);
    }
    if (is_zero(a) || is_zero(b)) return zero(sign);
    const Unpacked x = unpack(a), y = unpack(b);
    u128 m = u128{x.significand} * y.significand;  // value m * 2^(ex + ey - 126)
    const int shift = normalise(m);
    return pack_extended(sign, m, x.exponent + y.exponent + 1 - shift, false, flags);
}

Float80 div(Float80 a, Float80 b, Flags& flags) {
    if (is_nan(a) || is_nan(b)) return propagate_nan(a, b);
    const bool sign = sign_of(a) != sign_of(b);
    if (is_inf(a)) {
        if (is_inf(b)) {
            flags.invalid = true;
            return kIndefinite;
        }
        return infinity(sign);
    }
    if (is_inf(b)) return zero(sign);
    if (is_zero(b)) {
        if (is_zero(a)) {
            flags.invalid = true;
            return kIndefinite;
        }
        flags.zero_divide = true;
        return infinity(sign);
    }
    if (is_zero(a)) return zero(sign);

    const Unpacked x = unpack(a), y = unpack(b);
    // 64 or 65 quotient bits, then two more by long division; the remainder
    // decides the sticky bit.
    const Quotient first = divide_significands(x.significand, y.significand);
    u128 q = first.q;
    u128 r = first.r;
    for (int i = 0; i < 2; ++i) {
        r <<= 1;
        q <<= 1;
        if (r >= y.significand) {
            r -= y.significand;
            q |= 1;
        }
    }
    // value = q * 2^(ex - ey - 66)
    u128 m = q;
    const int shift = normalise(m);
    return pack_extended(sign, m, x.exponent - y.exponent - 66 + 127 - shift, r != 0, flags);
}

int compare(Float80 a, Float80 b) {
    if (is_nan(a) || is_nan(b)) return 2;
    if (is_zero(a) && is_zero(b)) return 0;
    const bool sa = sign_of(a), sb = sign_of(b);
    if (sa != sb) return sa ? -1 : 1;
    int magnitude = 0;
    if (biased_of(a) != biased_of(b))
        magnitude = biased_of(a) < biased_of(b) ? -1 : 1;
    else if (a.significand != b.significand)
        magnitude = a.significand < b.significand ? -1 : 1;
    return sa ? -magnitude : magnitude;
}

Float80 from_double(double value) {
    const std::uint64_t bits = binary64::bits_of(value);
    const bool sign = binary64::sign_of(bits);
    const int biased = binary64::biased_exponent_of(bits);
    const std::uint64_t fraction = binary64::fraction_of(bits);
    // The fraction's bits moved up to below the extended format's leading bit.
    constexpr int kWiden = float80::kSignificandBits - binary64::kSignificandBits;  // 11
    if (biased == binary64::kMaxBiasedExponent)
        return fraction == 0 ? infinity(sign) : make(sign, kMaxBiased, kTopBit | (fraction << kWiden));
    if (biased == 0 && fraction == 0) return zero(sign);
    std::uint64_t significand = biased == 0 ? fraction : fraction | binary64::kImpliedBit;
    int exponent = (biased == 0 ? 1 : biased) - binary64::kExponentBias;
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent -= shift - kWiden;
    return make(sign, exponent + kBias, significand);
}

double to_double(Float80 value, Flags& flags) {
    const bool sign = sign_of(value);
    std::uint64_t bits = binary64::pack(sign, 0, 0);
    if (is_nan(value)) {
        // The payload's top fraction bits, made quiet.
        constexpr int kNarrow = float80::kSignificandBits - binary64::kSignificandBits;  // 11
        bits = binary64::pack(sign, binary64::kMaxBiasedExponent, (value.significand << 1 >> (kNarrow + 1)) | binary64::kQuietBit);
    } else if (is_inf(value)) {
        bits = binary64::pack(sign, binary64::kMaxBiasedExponent, 0);
    } else if (!is_zero(value)) {
        const Unpacked x = unpack(value);
        const Rounded r = round_to_format(u128{x.significand} << 64, x.exponent, false, kDouble);
        if (r.overflow) {
            flags.overflow = true;
            bits = binary64::pack(sign, binary64::kMaxBiasedExponent, 0);
        } else {
            const int biased = r.normal ? r.exponent + binary64::kExponentBias : 0;
            bits = binary64::pack(sign, biased, r.significand);
        }
    }
    return binary64::from_bits(bits);
}

std::int64_t round_to_int64(Float80 value, Flags& flags) {
    if (is_nan(value) || is_inf(value)) {
        flags.invalid = true;
        return 0;
    }
    if (is_zero(value)) return 0;
    const Unpacked x = unpack(value);
    if (x.exponent < -1) return 0;  // below one half
    std::uint64_t whole;
    if (x.exponent >= 63) {
        whole = x.exponent == 63 ? x.significand : 0;  // 2^63 at least: in range only as -2^63
        if (x.exponent > 63 || !(x.sign && x.significand == kTopBit)) {
            flags.invalid = true;
            return 0;
        }
    } else {
        const int shift = 63 - x.exponent;  // 1 .. 64
        whole = shift == 64 ? 0 : x.significand >> shift;
        const u128 rest = u128{x.significand} & ((u128{1} << shift) - 1);
        const u128 half = u128{1} << (shift - 1);
        if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    }
    if (whole > (x.sign ? kTopBit : kTopBit - 1)) {
        flags.invalid = true;
        return 0;
    }
    return x.sign ? static_cast<std::int64_t>(0 - whole) : static_cast<std::int64_t>(whole);
}

}  // namespace calc::soft

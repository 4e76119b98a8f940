// The bit layout of the 80-bit extended format, as the x87 stores it: a
// 16-bit word holding the sign (bit 15) and the biased exponent (bits 0-14),
// and a 64-bit significand whose leading bit is stored, not implied.
#pragma once

#include <cstdint>

namespace calc::float80 {

inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kExponentMask = 0x7FFF;
// All ones: an infinity (significand 8000...0) or a NaN.
inline constexpr int kMaxBiasedExponent = 0x7FFF;
inline constexpr int kExponentBias = 16383;
// Exponent of the smallest normal value; the denormals share it with a
// biased exponent of 0.
inline constexpr int kMinExponent = 1 - kExponentBias;  // -16382
inline constexpr int kMaxExponent = kMaxBiasedExponent - 1 - kExponentBias;  // 16383
inline constexpr int kSignificandBits = 64;
inline constexpr std::uint64_t kSignificandTopBit = std::uint64_t{1} << 63;

constexpr int biased_exponent_of(std::uint16_t sign_exponent) { return sign_exponent & kExponentMask; }
constexpr bool sign_of(std::uint16_t sign_exponent) { return (sign_exponent & kSignBit) != 0; }
constexpr std::uint16_t sign_exponent(bool negative, int biased_exponent) {
    return static_cast<std::uint16_t>((negative ? kSignBit : 0) | biased_exponent);
}

// e with 2^e <= |x| < 2^(e+1), for a finite non-zero value given by its
// biased exponent and significand (a denormal's from its leading one).
constexpr int binary_exponent(int biased_exponent, std::uint64_t significand) {
    return biased_exponent != 0 ? biased_exponent - kExponentBias
                                : kMinExponent - __builtin_clzll(significand);
}

// A value's place among the values that are not NaNs, as an unsigned pair
// compared high word first: a < b exactly where order_key(a) < order_key(b),
// and the keys are equal exactly where a == b (so +0 and -0 share one).
// The magnitudes order as their exponent fields, then their significands
// (the integer bit is set exactly where the exponent field is not zero, so
// a denormal ranks below every normal value); positive values get the top
// bit, above every negative one, whose pair is inverted so that a larger
// magnitude ranks lower.
struct OrderKey {
    std::uint16_t high;
    std::uint64_t low;
    friend constexpr bool operator==(const OrderKey&, const OrderKey&) = default;
    friend constexpr bool operator<(const OrderKey& a, const OrderKey& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

constexpr OrderKey order_key(std::uint16_t sign_exponent, std::uint64_t significand) {
    const std::uint16_t exponent = sign_exponent & kExponentMask;
    const bool zero = exponent == 0 && significand == 0;
    if (zero) return {kSignBit, 0};
    if (!sign_of(sign_exponent)) return {static_cast<std::uint16_t>(kSignBit | exponent), significand};
    return {static_cast<std::uint16_t>(kExponentMask - exponent), ~significand};
}

}  // namespace calc::float80

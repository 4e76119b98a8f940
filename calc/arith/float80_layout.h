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

}  // namespace calc::float80

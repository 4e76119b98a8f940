// The bit layout of the IEEE 754 double (binary64): a sign bit (bit 63), an
// 11-bit biased exponent (bits 52-62) and a 52-bit fraction whose leading
// one is implied for normal values.
#pragma once

#include <cstdint>
#include <cstring>

namespace calc::binary64 {

inline constexpr int kFractionBits = 52;
inline constexpr int kSignificandBits = kFractionBits + 1;  // the implied leading one included
inline constexpr int kSignShift = 63;
inline constexpr int kExponentShift = kFractionBits;
inline constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
inline constexpr std::uint64_t kImpliedBit = std::uint64_t{1} << kFractionBits;
inline constexpr int kMaxBiasedExponent = 0x7FF;  // all ones: an infinity or a NaN
inline constexpr int kExponentBias = 1023;
inline constexpr int kMinExponent = 1 - kExponentBias;                         // -1022
inline constexpr int kMaxExponent = kMaxBiasedExponent - 1 - kExponentBias;  // 1023
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << (kFractionBits - 1);

inline std::uint64_t bits_of(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline double from_bits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
constexpr bool sign_of(std::uint64_t bits) { return (bits >> kSignShift) != 0; }
constexpr int biased_exponent_of(std::uint64_t bits) {
    return static_cast<int>((bits >> kExponentShift) & kMaxBiasedExponent);
}
constexpr std::uint64_t fraction_of(std::uint64_t bits) { return bits & kFractionMask; }
constexpr std::uint64_t pack(bool negative, int biased_exponent, std::uint64_t fraction) {
    return (static_cast<std::uint64_t>(negative) << kSignShift) |
           (static_cast<std::uint64_t>(biased_exponent) << kExponentShift) | (fraction & kFractionMask);
}

}  // namespace calc::binary64

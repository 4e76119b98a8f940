#pragma once

// Extended on the x87: the compiler's long double (see extended.h).

#include <bit>
#include <cstdint>
#include <limits>

#include "calc/arith/float80_layout.h"

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double must be the 80-bit extended format (64-bit significand)");
#if defined(__FAST_MATH__)
#error "fast-math changes results; build with IEEE semantics"
#endif

namespace calc {

namespace detail {
// Raises the error for a non-finite result r of an operation on a and b, if
// it is a fault; returns r otherwise. Out of line: the fast path never calls it.
long double non_finite_result(long double r, long double a, long double b);
[[noreturn]] void raise_zero_divide();
[[noreturn]] void raise_invalid_op();
[[noreturn]] void raise_overflow();

// The one place every arithmetic result passes through: the hardware has
// rounded it; faults are recognised from operands and result.
inline long double checked(long double r, long double a, long double b) {
    return __builtin_expect(__builtin_isfinite(r), 1) ? r : non_finite_result(r, a, b);
}
}  // namespace detail

class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(int v) : v_(v) {}  // NOLINT: small integer constants read naturally
    static constexpr Extended from_int64(std::int64_t v) { return Extended(static_cast<long double>(v), 0); }
    static constexpr Extended from_double(double v) { return Extended(static_cast<long double>(v), 0); }

    // The value whose bits are: sign and biased exponent (sign in bit 15), and
    // the 64-bit significand with its explicit leading bit.
    static constexpr Extended from_raw(std::uint16_t sign_exponent, std::uint64_t significand) {
        return Extended(std::bit_cast<long double>(Raw{significand, sign_exponent, {}}), 0);
    }
    constexpr std::uint16_t raw_sign_exponent() const { return std::bit_cast<Raw>(v_).sign_exponent; }
    constexpr std::uint64_t raw_significand() const { return std::bit_cast<Raw>(v_).significand; }
    // Same bits (so +0 and -0 differ, and a NaN equals itself).
    constexpr bool same_bits(Extended o) const {
        return raw_sign_exponent() == o.raw_sign_exponent() && raw_significand() == o.raw_significand();
    }

    friend Extended operator+(Extended a, Extended b) { return Extended(detail::checked(a.v_ + b.v_, a.v_, b.v_), 0); }
    friend Extended operator-(Extended a, Extended b) { return Extended(detail::checked(a.v_ - b.v_, a.v_, b.v_), 0); }
    friend Extended operator*(Extended a, Extended b) { return Extended(detail::checked(a.v_ * b.v_, a.v_, b.v_), 0); }
    friend Extended operator/(Extended a, Extended b) {
        // 0/0 is an invalid operation (a NaN result); only a finite non-zero
        // dividend over zero is a division by zero.
        if (__builtin_expect(b.v_ == 0, 0) && a.v_ != 0 && __builtin_isfinite(a.v_)) detail::raise_zero_divide();
        return Extended(detail::checked(a.v_ / b.v_, a.v_, b.v_), 0);
    }
    constexpr Extended operator-() const { return Extended(-v_, 0); }

    friend constexpr bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
    friend constexpr bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
    friend constexpr bool operator>(Extended a, Extended b) { return a.v_ > b.v_; }
    friend constexpr bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
    friend constexpr bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }

    // Rounded to nearest double, ties to even; EOverflow when a finite value
    // is too large for a double.
    double to_double() const {
        const double d = static_cast<double>(v_);
        if (__builtin_expect(__builtin_isinf(d), 0) && __builtin_isfinite(v_)) detail::raise_overflow();
        return d;
    }
    // Rounded to the nearest integer, ties to even; EInvalidOp when that
    // integer lies outside the 64-bit signed range, or for a NaN.
    std::int64_t round_to_int64() const {
        // Exactly the values whose nearest integer is in range: below 2^63 the
        // unit in the last place is 1/2 at most, and 2^63 - 1/2 itself rounds
        // to the even 2^63; below -2^63 the next value is -2^63 - 1.
        if (__builtin_expect(!(v_ >= -0x1p63L && v_ < 0x1p63L - 0.5L), 0)) detail::raise_invalid_op();
        return __builtin_llrintl(v_);  // the default rounding mode: to nearest, ties to even
    }

    bool is_zero() const { return v_ == 0; }
    bool is_denormal() const { return v_ != 0 && float80::biased_exponent_of(raw_sign_exponent()) == 0; }
    bool is_inf() const { return __builtin_isinf(v_); }
    bool is_nan() const { return __builtin_isnan(v_); }
    bool is_negative() const { return float80::sign_of(raw_sign_exponent()); }  // so true for -0
    Extended abs() const { return Extended(__builtin_fabsl(v_), 0); }
    // e with 2^e <= |x| < 2^(e+1), for a finite non-zero value.
    int binary_exponent() const {
        return float80::binary_exponent(float80::biased_exponent_of(raw_sign_exponent()), raw_significand());
    }

private:
    // The 10 bytes of the format, then padding to the type's size (16 bytes
    // on x86-64, 12 on i386).
    struct Raw {
        std::uint64_t significand;
        std::uint16_t sign_exponent;
        std::uint16_t padding[(sizeof(long double) - 10) / 2];
    };
    static_assert(sizeof(Raw) == sizeof(long double));

    constexpr Extended(long double v, int) : v_(v) {}
    long double v_ = 0;
};

}  // namespace calc

/*
 * Wraps the software 80-bit float in a value type with ordinary operators. Arithmetic goes through
 * checked(), which runs the soft operation with its own flags and throws if one was set; to_double
 * and round_to_int64 do the same for conversions. Comparisons, sign changes and classification
 * work on the stored bits and raise nothing. No state is shared between operations.
 */
#pragma once

// Extended in software (see extended.h): the same interface as the x87 one,
// on calc::soft::Float80; the flags each operation reports become the errors.

#include <cstdint>

#include "calc/arith/float80_layout.h"
#include "calc/arith/soft_float80.h"

#if defined(__FAST_MATH__)
#error "fast-math changes results; build with IEEE semantics"
#endif

namespace calc {

namespace detail {
// Declared here and defined in extended.cpp, so this header needs no exception types.
[[noreturn]] void raise_zero_divide();
[[noreturn]] void raise_invalid_op();
[[noreturn]] void raise_overflow();

// A soft operation sets at most one of these flags, so the order of the tests decides nothing.
inline void raise(const soft::Flags& flags) {
    if (flags.invalid) raise_invalid_op();
    if (flags.zero_divide) raise_zero_divide();
    if (flags.overflow) raise_overflow();
}
}  // namespace detail

class Extended {
public:
    constexpr Extended() = default;
    // Implicit, so that an int can stand on either side of an operator, as in x / 7.
    constexpr Extended(int v) : v_(soft::from_int64(v)) {}  // NOLINT: small integer constants read naturally
    static constexpr Extended from_int64(std::int64_t v) { return Extended(soft::from_int64(v)); }
    static Extended from_double(double v) { return Extended(soft::from_double(v)); }

    // Takes the bits as given, without normalising them. 1 is 0x3FFF with significand 2^63.
    // Float80 lists the significand first, the reverse of these parameters.
    static constexpr Extended from_raw(std::uint16_t sign_exponent, std::uint64_t significand) {
        return Extended(soft::Float80{significand, sign_exponent});
    }
    constexpr std::uint16_t raw_sign_exponent() const { return v_.sign_exponent; }
    constexpr std::uint64_t raw_significand() const { return v_.significand; }
    constexpr bool same_bits(Extended o) const {
        return raw_sign_exponent() == o.raw_sign_exponent() && raw_significand() == o.raw_significand();
    }

    friend Extended operator+(Extended a, Extended b) { return a.checked(soft::add, b); }
    friend Extended operator-(Extended a, Extended b) { return a.checked(soft::sub, b); }
    friend Extended operator*(Extended a, Extended b) { return a.checked(soft::mul, b); }
    friend Extended operator/(Extended a, Extended b) { return a.checked(soft::div, b); }
    // Flips only the sign bit, so +0 becomes -0, which 0 - x would not give, and a NaN raises
    // nothing.
    constexpr Extended operator-() const {
        return from_raw(static_cast<std::uint16_t>(v_.sign_exponent ^ float80::kSignBit), v_.significand);
    }

    // compare returns 2 when either operand is a NaN, so all five operators are then false. +0 and
    // -0 compare equal.
    friend bool operator==(Extended a, Extended b) { return soft::compare(a.v_, b.v_) == 0; }
    friend bool operator<(Extended a, Extended b) { return soft::compare(a.v_, b.v_) == -1; }
    friend bool operator>(Extended a, Extended b) { return soft::compare(a.v_, b.v_) == 1; }
    friend bool operator<=(Extended a, Extended b) {
        const int c = soft::compare(a.v_, b.v_);
        return c == -1 || c == 0;
    }
    friend bool operator>=(Extended a, Extended b) {
        const int c = soft::compare(a.v_, b.v_);
        // Not c >= 0, which would also accept the 2 that stands for a NaN.
        return c == 1 || c == 0;
    }

    double to_double() const {
        soft::Flags flags;
        const double d = soft::to_double(v_, flags);
        // Only a finite value too large for a double raises; an infinity or a NaN converts without
        // error.
        detail::raise(flags);
        return d;
    }
    std::int64_t round_to_int64() const {
        soft::Flags flags;
        const std::int64_t n = soft::round_to_int64(v_, flags);
        // Must come before the return: a value out of range yields 0 with the invalid flag, which
        // would pass for a result. Ties go to even, so 2.5 gives 2 and 3.5 gives 4.
        detail::raise(flags);
        return n;
    }

    bool is_zero() const { return biased() != float80::kMaxBiasedExponent && v_.significand == 0; }
    bool is_denormal() const { return biased() == 0 && v_.significand != 0; }
    // The shift drops the explicit leading bit, so only the fraction tells an infinity from a NaN.
    bool is_inf() const { return biased() == float80::kMaxBiasedExponent && (v_.significand << 1) == 0; }
    bool is_nan() const { return biased() == float80::kMaxBiasedExponent && (v_.significand << 1) != 0; }
    bool is_negative() const { return float80::sign_of(v_.sign_exponent); }
    Extended abs() const { return from_raw(float80::sign_exponent(false, biased()), v_.significand); }
    // For finite non-zero values only, as a zero would have no leading one to count from. 5 has
    // biased exponent 16385 and gives 2.
    int binary_exponent() const { return float80::binary_exponent(biased(), v_.significand); }

private:
    constexpr explicit Extended(soft::Float80 v) : v_(v) {}
    int biased() const { return float80::biased_exponent_of(v_.sign_exponent); }

    // The one place every arithmetic result passes through.
    Extended checked(soft::Float80 (*operation)(soft::Float80, soft::Float80, soft::Flags&), Extended b) const {
        soft::Flags flags;
        const soft::Float80 r = operation(v_, b.v_, flags);
        // Throws before the result is wrapped, so the infinity or NaN that a faulting operation
        // returns never reaches the caller.
        detail::raise(flags);
        return Extended(r);
    }

    soft::Float80 v_;
};

}  // namespace calc

// The software extended type against the x87, bit for bit, with the invalid,
// division-by-zero and overflow conditions. Operands are drawn to hit the hard
// classes: ties at the 64th bit, denormal operands and results, results at the
// overflow boundary, cancellation, zeros of both signs. One million pairs per
// operation by default; SHIPMARK_DIFF_PAIRS=N for a longer run.
#include "calc/arith/soft_float80.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

namespace soft = calc::soft;

namespace {

long double to_hardware(soft::Float80 x) {
    long double v = 0;
    std::memcpy(&v, &x.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&v) + 8, &x.sign_exponent, 2);
    return v;
}

soft::Float80 from_hardware(long double v) {
    soft::Float80 x;
    std::memcpy(&x.significand, &v, 8);
    std::memcpy(&x.sign_exponent, reinterpret_cast<const char*>(&v) + 8, 2);
    return x;
}

long pairs_per_operation() {
    const char* n = std::getenv("SHIPMARK_DIFF_PAIRS");
    return n != nullptr ? std::atol(n) : 1000000;
}

struct HardwareFlags {
    bool invalid, zero_divide, overflow;
    static HardwareFlags read() {
        return {std::fetestexcept(FE_INVALID) != 0, std::fetestexcept(FE_DIVBYZERO) != 0,
                std::fetestexcept(FE_OVERFLOW) != 0};
    }
};

class Operands {
public:
    explicit Operands(std::uint64_t seed) : rng_(seed) {}

    // One operand of a random class.
    soft::Float80 any() {
        switch (rng_() % 16) {
            case 0: return {0, static_cast<std::uint16_t>(rng_() & 0x8000)};                      // a zero
            case 1: return {rng_() >> (1 + rng_() % 63), static_cast<std::uint16_t>(rng_() & 0x8000)};  // denormal
            case 2: return with_exponent(1 + rng_() % 80);                                        // tiny
            case 3: return with_exponent(0x7FFE - rng_() % 80);                                   // huge
            case 4: return special();
            case 5: return short_significand(with_exponent(16383 - 40 + rng_() % 80));
            default: return with_exponent(16383 - 200 + rng_() % 400);
        }
    }

    // A pair whose operation is likely to be hard: aligned for ties and
    // cancellation, or scaled to the edges of the range.
    std::pair<soft::Float80, soft::Float80> pair() {
        soft::Float80 a = any();
        soft::Float80 b = any();
        switch (rng_() % 8) {
            case 0: {  // b aligned 60..68 places below a: ties and near-ties at the last bit
                b = short_significand(b);
                b.sign_exponent = static_cast<std::uint16_t>((b.sign_exponent & 0x8000) |
                                                             clamp_exponent((a.sign_exponent & 0x7FFF) - 60 - rng_() % 9));
                break;
            }
            case 1: {  // cancellation: same exponent, nearby significands, opposite signs
                b = a;
                b.significand ^= rng_() >> (rng_() % 64);
                b.significand |= 0x8000000000000000u * ((a.sign_exponent & 0x7FFF) != 0);
                b.sign_exponent ^= 0x8000;
                break;
            }
            case 2:  // products and quotients of short significands: exact or ties
                a = short_significand(a);
                b = short_significand(b);
                break;
            case 3: {  // exponents that add up near the edges of the range
                const int ea = 1 + static_cast<int>(rng_() % 0x7FFE);
                const int target = rng_() % 2 ? 0x7FFE + 16383 - static_cast<int>(rng_() % 4)
                                               : 16383 - 63 - static_cast<int>(rng_() % 70);
                a = with_exponent(ea);
                b = with_exponent(clamp_exponent(target - ea));
                break;
            }
            default: break;
        }
        return {canonical(a), canonical(b)};
    }

    // Only encodings the arithmetic produces: a normal value has its leading
    // bit set, a denormal has it clear, a NaN is quiet (the others are
    // unsupported or pseudo encodings to the x87).
    static soft::Float80 canonical(soft::Float80 x) {
        const int biased = x.sign_exponent & 0x7FFF;
        if (biased == 0x7FFF && (x.significand << 1) != 0) x.significand |= 0xC000000000000000u;
        if (biased != 0) x.significand |= 0x8000000000000000u;
        if (biased == 0) x.significand &= ~0x8000000000000000u;
        return x;
    }

private:
    soft::Float80 with_exponent(std::uint64_t biased) {
        return {rng_() | 0x8000000000000000u,
                static_cast<std::uint16_t>((rng_() & 0x8000) | clamp_exponent(static_cast<long>(biased)))};
    }
    soft::Float80 short_significand(soft::Float80 x) {
        if ((x.sign_exponent & 0x7FFF) == 0 || (x.sign_exponent & 0x7FFF) == 0x7FFF) return x;
        const int keep = 1 + static_cast<int>(rng_() % 40);
        x.significand = (x.significand >> (64 - keep)) << (64 - keep);
        return x;
    }
    soft::Float80 special() {
        const std::uint16_t sign = static_cast<std::uint16_t>(rng_() & 0x8000);
        switch (rng_() % 4) {
            case 0: return {0x8000000000000000u, static_cast<std::uint16_t>(sign | 0x7FFF)};  // infinity
            case 1: return {0xC000000000000000u | (rng_() >> 2), static_cast<std::uint16_t>(sign | 0x7FFF)};  // quiet NaN
            case 2: return {0x8000000000000000u, static_cast<std::uint16_t>(sign | 0x0001)};  // smallest normal
            default: return {~0ull, static_cast<std::uint16_t>(sign | 0x7FFE)};                // largest finite
        }
    }
    static std::uint16_t clamp_exponent(long biased) {
        return static_cast<std::uint16_t>(biased < 1 ? 1 : biased > 0x7FFE ? 0x7FFE : biased);
    }

    std::mt19937_64 rng_;
};

bool same(soft::Float80 a, soft::Float80 b) { return a.significand == b.significand && a.sign_exponent == b.sign_exponent; }

std::string describe(soft::Float80 x) {
    char text[48];
    std::snprintf(text, sizeof text, "%04X:%016llX", x.sign_exponent, static_cast<unsigned long long>(x.significand));
    return text;
}

using SoftOperation = soft::Float80 (*)(soft::Float80, soft::Float80, soft::Flags&);
using HardOperation = long double (*)(long double, long double);

// Out of line and through volatile, so that nothing is folded at build time.
long double hard_add(long double a, long double b) { volatile long double r = a + b; return r; }
long double hard_sub(long double a, long double b) { volatile long double r = a - b; return r; }
long double hard_mul(long double a, long double b) { volatile long double r = a * b; return r; }
long double hard_div(long double a, long double b) { volatile long double r = a / b; return r; }

// How often the hard classes came up, so that a generator that stopped
// reaching them would show.
struct Classes {
    long denormal_results = 0, zero_results = 0, overflows = 0, invalids = 0, zero_divides = 0, ties = 0,
         cancellations = 0;
};

// Whether a + b, rounded to r, was exactly halfway between two neighbours
// (the error of the sum, exact by the two-sum steps, is half an ulp of r).
bool add_was_a_tie(long double a, long double b, long double r) {
    if (!std::isfinite(r) || r == 0 || std::fpclassify(r) == FP_SUBNORMAL) return false;
    volatile long double s = r, bv = s - a, av = s - bv;
    const long double error = (a - av) + (b - bv);
    int exponent;
    std::frexp(r, &exponent);
    return error != 0 && std::fabs(error) == std::ldexp(1.0L, exponent - 65);
}

void compare_operation(const char* name, SoftOperation soft_op, HardOperation hard_op, std::uint64_t seed) {
    Operands operands(seed);
    Classes seen;
    long mismatches = 0;
    const long n = pairs_per_operation();
    for (long i = 0; i < n; ++i) {
        const auto [a, b] = operands.pair();
        std::feclearexcept(FE_ALL_EXCEPT);
        const long double hard_value = hard_op(to_hardware(a), to_hardware(b));
        const soft::Float80 hard = from_hardware(hard_value);
        const HardwareFlags hard_flags = HardwareFlags::read();
        seen.denormal_results += std::fpclassify(hard_value) == FP_SUBNORMAL;
        seen.zero_results += hard_value == 0;
        seen.overflows += hard_flags.overflow;
        seen.invalids += hard_flags.invalid;
        seen.zero_divides += hard_flags.zero_divide;
        if (hard_op == hard_add) {
            seen.ties += add_was_a_tie(to_hardware(a), to_hardware(b), hard_value);
            const long double first = to_hardware(a);
            seen.cancellations += hard_value != 0 && std::isfinite(hard_value) && first != 0 && std::isfinite(first) &&
                                  std::ilogb(hard_value) < std::ilogb(first) - 32;
        }
        soft::Flags flags;
        const soft::Float80 mine = soft_op(a, b, flags);
        const bool ok = same(mine, hard) && flags.invalid == hard_flags.invalid &&
                        flags.zero_divide == hard_flags.zero_divide && flags.overflow == hard_flags.overflow;
        if (!ok && ++mismatches <= 5)
            ADD_FAILURE() << name << "(" << describe(a) << ", " << describe(b) << "): software " << describe(mine)
                          << " " << flags.invalid << flags.zero_divide << flags.overflow << ", x87 " << describe(hard)
                          << " " << hard_flags.invalid << hard_flags.zero_divide << hard_flags.overflow;
    }
    EXPECT_EQ(mismatches, 0) << name << " over " << n << " pairs";
    std::printf("%s: %ld pairs, %ld denormal results, %ld zeros, %ld overflows, %ld invalid, %ld divisions by zero, "
                "%ld ties, %ld cancellations\n",
                name, n, seen.denormal_results, seen.zero_results, seen.overflows, seen.invalids, seen.zero_divides,
                seen.ties, seen.cancellations);
    if (n >= 1000000) {
        EXPECT_GT(seen.denormal_results, 1000) << name;
        EXPECT_GT(seen.zero_results, 1000) << name;
        EXPECT_GT(seen.invalids, 50) << name;  // inf - inf is rarer than 0 * inf
        EXPECT_GT(seen.overflows, 1000) << name;
        if (hard_op == hard_div) {
            EXPECT_GT(seen.zero_divides, 1000) << name;
        }
        if (hard_op == hard_add) {
            EXPECT_GT(seen.ties, 1000) << name;
            EXPECT_GT(seen.cancellations, 1000) << name;
        }
    }
}


}  // namespace

TEST(SoftFloat80, AddMatchesTheX87) { compare_operation("add", soft::add, hard_add, 1); }
TEST(SoftFloat80, SubMatchesTheX87) { compare_operation("sub", soft::sub, hard_sub, 2); }
TEST(SoftFloat80, MulMatchesTheX87) { compare_operation("mul", soft::mul, hard_mul, 3); }
TEST(SoftFloat80, DivMatchesTheX87) { compare_operation("div", soft::div, hard_div, 4); }

TEST(SoftFloat80, CompareAndConversionsMatchTheX87) {
    Operands operands(5);
    std::mt19937_64 rng(6);
    long mismatches = 0;
    const long n = pairs_per_operation();
    for (long i = 0; i < n; ++i) {
        const auto [a, b] = operands.pair();
        const long double ha = to_hardware(a), hb = to_hardware(b);

        const int expected = std::isnan(ha) || std::isnan(hb) ? 2 : ha < hb ? -1 : ha == hb ? 0 : 1;
        mismatches += soft::compare(a, b) != expected;

        std::feclearexcept(FE_ALL_EXCEPT);
        volatile double hd = static_cast<double>(ha);
        const bool hard_overflow = std::fetestexcept(FE_OVERFLOW) != 0;
        soft::Flags flags;
        const double sd = soft::to_double(a, flags);
        mismatches += std::memcmp(&sd, (const void*)&hd, sizeof sd) != 0 && !(std::isnan(sd) && std::isnan(hd));
        mismatches += flags.overflow != hard_overflow;

        // Rounding to an integer: values scaled into the interesting range.
        soft::Float80 c = a;
        if ((c.sign_exponent & 0x7FFF) != 0x7FFF && (c.sign_exponent & 0x7FFF) != 0)
            c.sign_exponent = static_cast<std::uint16_t>((c.sign_exponent & 0x8000) | (16383 - 2 + rng() % 67));
        if (rng() % 4 == 0) c.significand &= ~0ull << (rng() % 64);  // halves and whole numbers
        if ((c.sign_exponent & 0x7FFF) != 0 && (c.sign_exponent & 0x7FFF) != 0x7FFF) c.significand |= 1ull << 63;
        std::feclearexcept(FE_ALL_EXCEPT);
        volatile long long hn = std::llrint(to_hardware(c));
        const bool hard_invalid = std::fetestexcept(FE_INVALID) != 0;
        soft::Flags int_flags;
        const std::int64_t sn = soft::round_to_int64(c, int_flags);
        mismatches += int_flags.invalid != hard_invalid || (!hard_invalid && sn != hn);

        const double d = std::bit_cast<double>(rng());
        mismatches += !same(soft::from_double(d), from_hardware(static_cast<long double>(d))) && !std::isnan(d);
        const auto k = static_cast<std::int64_t>(rng()) >> (rng() % 64);
        mismatches += !same(soft::from_int64(k), from_hardware(static_cast<long double>(k)));
        if (mismatches > 0 && mismatches <= 1)
            ADD_FAILURE() << "first mismatch at " << describe(a) << " " << describe(b) << " / " << describe(c);
    }
    EXPECT_EQ(mismatches, 0);
}

// Significands where the quotient's digits are estimated too high, or sit
// at the edges of a 32-bit digit: every pair of them, at two exponents.
TEST(SoftFloat80, DivAtTheEdgesOfTheLongDivision) {
    const std::uint64_t significands[] = {
        0x8000000000000000u, 0x8000000000000001u, 0x80000000FFFFFFFFu, 0x8000000100000000u, 0xFFFFFFFFFFFFFFFFu,
        0xFFFFFFFF00000000u, 0xFFFFFFFEFFFFFFFFu, 0xC000000000000000u, 0xBFFFFFFFFFFFFFFFu, 0x800000007FFFFFFFu,
        0xAAAAAAAAAAAAAAAAu, 0x9999999999999999u, 0xFFFFFFFF80000000u, 0x8000000080000000u,
    };
    long mismatches = 0;
    for (const std::uint64_t x : significands) {
        for (const std::uint64_t y : significands) {
            for (const std::uint16_t exponent : {std::uint16_t{16383}, std::uint16_t{16383 + 70}}) {
                const soft::Float80 a{x, exponent}, b{y, 16383};
                soft::Flags flags;
                const soft::Float80 mine = soft::div(a, b, flags);
                const soft::Float80 hard = from_hardware(hard_div(to_hardware(a), to_hardware(b)));
                if (!same(mine, hard) && ++mismatches <= 5)
                    ADD_FAILURE() << "div(" << describe(a) << ", " << describe(b) << "): software " << describe(mine)
                                  << ", x87 " << describe(hard);
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

#include "calc/arith/extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/arith/errors.h"
#include "calc/arith/pow10.h"
#include "calc/rules/constants.h"

using calc::Extended;
namespace k = calc::constants;

namespace {

// Mirrors the x87 value in memory: eight bytes of significand, two of sign and exponent, then
// filler up to sizeof(long double). With a 16-byte long double the filler is three 16-bit words.
// std::bit_cast compiles only while the two sizes are equal.
struct RawBits {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    std::uint16_t padding[(sizeof(long double) - 10) / 2];
};

// The bits of a long double the compiler folded at build time.
constexpr RawBits folded_bits(long double v) {
    RawBits r = std::bit_cast<RawBits>(v);
    for (auto& p : r.padding) p = 0;
    return r;
}

// Operands the compiler cannot see, so the division happens at run time.
Extended runtime_quotient(int n, int d) {
    volatile int vn = n, vd = d;
    // Small integers convert exactly, so the division is the one step that rounds.
    return Extended(vn) / Extended(vd);
}

struct ConstantCase {
    const char* name;
    Extended constant;
    int numerator, denominator;
    RawBits folded;  // numerator / denominator folded by the compiler
};

// The cast comes before the division, because 211 / 10 in integers would give 21 and not 21.1. #c
// keeps the constant's spelling for the failure trace.
#define QUOTIENT(c, n, d) ConstantCase{#c, c, n, d, folded_bits(static_cast<long double>(n) / (d))}

// The compiler's long double is the x87 format: folding and the C library's
// reader can serve as references.
bool host_has_x87_long_double() { return std::numeric_limits<long double>::digits == 64; }

}  // namespace

TEST(ExtendedConstants, RawBitsEqualRunTimeAndBuildTimeQuotients) {
    if (!host_has_x87_long_double()) GTEST_SKIP() << "no x87 long double to fold with";
    const ConstantCase cases[] = {
        QUOTIENT(k::k21_1, 211, 10),     QUOTIENT(k::k16_1, 161, 10),
        QUOTIENT(k::k0_8, 8, 10),        QUOTIENT(k::k9_7, 97, 10),
        QUOTIENT(k::k0_4, 4, 10),        QUOTIENT(k::k0_3, 3, 10),
        QUOTIENT(k::k0_2, 2, 10),        QUOTIENT(k::k0_1, 1, 10),
        QUOTIENT(k::kSpeedHullFactor, 10000, 1985),
        QUOTIENT(k::kManoeuvreHullFactor, 10000, 2693),
        QUOTIENT(k::kTwoThirds, 2, 3),   QUOTIENT(k::kOneThird, 1, 3),
        QUOTIENT(k::k0_07, 7, 100),      QUOTIENT(k::k0_567, 567, 1000),
        QUOTIENT(k::k0_497, 497, 1000),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Extended run_time = runtime_quotient(c.numerator, c.denominator);
        // Bits are compared, not values, so a difference in the last place fails.
        EXPECT_TRUE(c.constant.same_bits(run_time));
        EXPECT_EQ(c.constant.raw_significand(), c.folded.significand);
        EXPECT_EQ(c.constant.raw_sign_exponent(), c.folded.sign_exponent);
    }
}

// A quotient of two integers rounds once. Going through 0.2693 rounds twice, first to store the
// decimal and again for its reciprocal, and here that moves the last bit.
TEST(ExtendedConstants, ManoeuvreFactorIsTheQuotientNotOneOverADecimal) {
    // 1 / 0.2693 comes out one unit in the last place larger.
    const Extended via_decimal = Extended(1) / runtime_quotient(2693, 10000);
    EXPECT_EQ(via_decimal.raw_significand(), 0xEDA7367858FA3387u);
    EXPECT_EQ(k::kManoeuvreHullFactor.raw_significand(), 0xEDA7367858FA3386u);
}

// The tables step by 1, 32 and 512, so one entry from each can form any exponent up to 5119: 1000
// is 8 + 480 + 512. Powers up to 10^27 fit a 64-bit significand exactly; larger ones in these
// tables are rounded, and that is where an entry could be off by one bit.
TEST(ExtendedConstants, PowersOfTenAreTheNearestExtendedValues) {
    if (!host_has_x87_long_double()) GTEST_SKIP() << "no x87 long double reader to compare with";
    // Independent reference: the C library's correctly rounded decimal reader.
    auto check = [](const Extended& table_value, int power) {
        const std::string text = "1e" + std::to_string(power);
        const long double ref = std::strtold(text.c_str(), nullptr);
        const RawBits bits = folded_bits(ref);
        EXPECT_EQ(table_value.raw_significand(), bits.significand) << text;
        EXPECT_EQ(table_value.raw_sign_exponent(), bits.sign_exponent) << text;
    };
    for (int k = 0; k < 32; ++k) check(calc::kPow10_k[k], k);
    for (int k = 0; k < 16; ++k) check(calc::kPow10_32k[k], 32 * k);
    for (int k = 0; k < 10; ++k) check(calc::kPow10_512k[k], 512 * k);
}

TEST(ExtendedArithmetic, RoundsToA64BitSignificandAtRunTime) {
    // Some platforms start with the x87 at 53-bit precision; this must not be one.
    volatile int one = 1;
    const Extended tiny = Extended(one) / Extended::from_raw(0x403E, 0x8000000000000000);  // 2^-63
    // 1 + 2^-63 needs all 64 significand bits; at 53-bit precision the sum would fall back to 1.
    EXPECT_FALSE((Extended(one) + tiny) == Extended(1));
    // Halfway between 1 and its successor goes to the even neighbour, 1.
    EXPECT_TRUE((Extended(one) + tiny / 2) == Extended(1));
}

TEST(ExtendedArithmetic, FaultsRaiseTheirErrors) {
    volatile int zero_i = 0;
    const Extended zero(zero_i), one(1);
    // The largest finite value: the highest exponent below infinity's, with every significand bit
    // set.
    const Extended max = Extended::from_raw(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    const Extended inf = Extended::from_double(std::numeric_limits<double>::infinity());

    EXPECT_THROW(one / zero, calc::EZeroDivide);
    EXPECT_THROW(zero / zero, calc::EInvalidOp);
    EXPECT_THROW(max * 2, calc::EOverflow);
    EXPECT_THROW(max + max, calc::EOverflow);
    EXPECT_THROW(-max - max, calc::EOverflow);
    EXPECT_THROW(inf - inf, calc::EInvalidOp);
    EXPECT_THROW(zero * inf, calc::EInvalidOp);
    // Infinite operands are not an overflow.
    EXPECT_TRUE((inf + one).is_inf());

    // Catching by the base class checks that the specific error can be handled as a
    // calc::Exception. That something is thrown at all is already required above.
    try {
        (void)(one / zero);
    } catch (const calc::Exception& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
    EXPECT_STREQ(calc::EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(calc::EOverflow().what(), "Floating point overflow");
}

// Halving the smallest normal number shifts its significand right by one, since the exponent can
// go no lower, which leaves the top bit clear. The square, about 2^-32764, lies far below the
// smallest denormal and becomes zero. An exception from either step would fail the test.
TEST(ExtendedArithmetic, UnderflowIsSilentAndGradual) {
    const Extended min_normal = Extended::from_raw(0x0001, 0x8000000000000000);
    const Extended half = min_normal / 2;
    EXPECT_TRUE(half.is_denormal());
    EXPECT_EQ(half.raw_significand(), 0x4000000000000000u);
    EXPECT_TRUE((min_normal * min_normal).is_zero());
}

TEST(ExtendedConversions, RoundToInt64TiesToEvenAndRange) {
    struct Case { Extended value; std::int64_t expected; };
    const Case cases[] = {
        {Extended(5) / 2, 2}, {Extended(7) / 2, 4}, {Extended(-5) / 2, -2},
        {Extended(1) / 2, 0}, {Extended(3) / 2, 2}, {Extended(-3) / 2, -2},
        {Extended::from_raw(0xC03E, 0x8000000000000000), INT64_MIN},  // -2^63
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.round_to_int64(), c.expected);

    EXPECT_THROW(Extended::from_raw(0x403E, 0x8000000000000000).round_to_int64(), calc::EInvalidOp);  // 2^63
    // At this exponent the last significand bit is worth 1, so this is -(2^63 + 1), the first
    // integer below the range.
    EXPECT_THROW(Extended::from_raw(0xC03E, 0x8000000000000001).round_to_int64(), calc::EInvalidOp);
    EXPECT_THROW(Extended::from_double(std::nan("")).round_to_int64(), calc::EInvalidOp);
}

TEST(ExtendedConversions, ToDoubleRoundsToNearestEven) {
    // 1 + 2^-53 is halfway between two doubles: goes to 1; 1 + 3 * 2^-53 goes up.
    const Extended half_ulp = Extended::from_raw(0x3FCA, 0x8000000000000000);  // 2^-53
    // The extended sum holds 1 + 2^-53 exactly, so to_double does the only rounding.
    EXPECT_EQ((Extended(1) + half_ulp).to_double(), 1.0);
    // 1 + 3 * 2^-53 lies midway between 1 + 2^-52, whose last bit is odd, and 1 + 2^-51, which is
    // even and wins.
    EXPECT_EQ((Extended(1) + half_ulp * 3).to_double(), 1.0 + 0x1p-51);
    // 2^16383 is finite here but far beyond a double's range, and the conversion must throw
    // instead of returning infinity.
    EXPECT_THROW(Extended::from_raw(0x7FFE, 0x8000000000000000).to_double(), calc::EOverflow);
}

TEST(ErrorMessages, BoxTextAppendsAFullStopAfterLaterCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Invalid floating point operation", "Invalid floating point operation."},
        {"'4.73' is not a valid floating point value", "'4.73' is not a valid floating point value."},
        {"ends with a stop.", "ends with a stop."},
        {"ends with a comma,", "ends with a comma,"},
        {"ends with a slash/", "ends with a slash/."},
        {"", ""},
    };
    // The expected texts follow character order around the full stop: a comma (0x2C) sorts before
    // it (0x2E) and gets nothing, while a slash (0x2F) or a letter sorts after it and gets one.
    for (const auto& [message, shown] : cases) EXPECT_EQ(calc::message_box_text(message), shown);
}

TEST(ExtendedOrderKey, RanksAsTheValuesCompare) {
    // Every kind of value but a NaN, then random bit patterns (a fixed seed):
    // the keys compare as the values do, and are equal exactly where they are.
    std::vector<Extended> values = {
        Extended(0), -Extended(0), Extended(1), Extended(-1), Extended(2), Extended(-2),
        Extended::from_raw(0x0000, 1), Extended::from_raw(0x8000, 1),                                    // smallest denormals
        Extended::from_raw(0x0000, 0x7FFFFFFFFFFFFFFF), Extended::from_raw(0x8000, 0x7FFFFFFFFFFFFFFF),  // largest
        Extended::from_raw(0x0001, 0x8000000000000000), Extended::from_raw(0x8001, 0x8000000000000000),  // smallest normals
        Extended::from_raw(0x7FFE, 0xFFFFFFFFFFFFFFFF), Extended::from_raw(0xFFFE, 0xFFFFFFFFFFFFFFFF),  // largest finite
        Extended::from_raw(0x7FFF, 0x8000000000000000), Extended::from_raw(0xFFFF, 0x8000000000000000),  // infinities
        Extended(1) / 3, Extended(-1) / 3, Extended(22500), k::k21_1, k::k0_8,
    };
    std::mt19937_64 rng(20261230);
    while (values.size() < 600) {
        const auto exponent = static_cast<std::uint16_t>(rng() % 4 == 0 ? rng() % 3 : 0x3FF0 + rng() % 32);
        const auto sign = static_cast<std::uint16_t>(rng() % 2 ? 0x8000 : 0);
        std::uint64_t significand = rng();
        significand = exponent == 0 ? significand >> (1 + rng() % 63) : significand | 0x8000000000000000;
        values.push_back(Extended::from_raw(sign | exponent, significand));
    }
    for (const Extended& a : values) {
        for (const Extended& b : values) {
            const auto ka = calc::order_key(a), kb = calc::order_key(b);
            ASSERT_EQ(ka < kb, a < b) << std::hex << a.raw_sign_exponent() << ":" << a.raw_significand() << " vs "
                                      << b.raw_sign_exponent() << ":" << b.raw_significand();
            ASSERT_EQ(ka == kb, a == b);
        }
    }
}

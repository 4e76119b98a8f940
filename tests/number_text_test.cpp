#include "calc/text/number_text.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <cstdint>
#include <optional>
#include <vector>

#include "calc/arith/errors.h"

using calc::Extended;
using calc::RoundTo;

namespace {

// The full stop is the separator unless a test gives another.
Extended StrToFloat(std::string_view text) { return calc::StrToFloat(text, '.'); }
std::string FloatToStr(Extended value) { return calc::FloatToStr(value, '.'); }

// Exact extended values written as quotients of small integers, computed
// through the type's own correctly rounded division.
Extended q(std::int64_t n, std::int64_t d) { return Extended::from_int64(n) / Extended::from_int64(d); }

void expect_bits(Extended actual, Extended expected, const std::string& what) {
    EXPECT_TRUE(actual.same_bits(expected))
        << what << ": got " << std::hex << actual.raw_sign_exponent() << ":" << actual.raw_significand()
        << ", want " << expected.raw_sign_exponent() << ":" << expected.raw_significand();
}

}  // namespace

TEST(NumberText, ParsesNumbers) {
    struct Case { const char* text; Extended value; };
    const Extended negative_zero = -Extended(0);
    const Case cases[] = {
        {" 12.5 ", q(25, 2)},  {"00012", 12},           {"+7", 7},          {" -3", -3},
        {".5", q(1, 2)},       {"5.", 5},               {".", 0},           {"-.", negative_zero},
        {"1e3", 1000},         {"1E+3", 1000},          {"2.5e-1", q(1, 4)}, {"5.e2", 500},
        {"1e", 1},             {"1e-", 1},              {"1e+", 1},         {"1e-4999", 0},
        {"21.1", q(211, 10)},  {"0.8", q(8, 10)},       {"0", 0},           {"-0", negative_zero},
        {"123456789012345678", Extended::from_int64(123456789012345678)},
        {"0.000000000000000000000000001", Extended(1) / Extended::from_raw(0x4058, 0xCECB8F27F4200F3A)},
    };
    for (const auto& c : cases) expect_bits(StrToFloat(c.text), c.value, c.text);
}

TEST(NumberText, NearestValueForShortDecimals) {
    // Up to 19 digits and a scale within +-27: one rounding of an exact
    // quotient or product, so the nearest extended value.
    expect_bits(StrToFloat("0.1"), q(1, 10), "0.1");
    expect_bits(StrToFloat("0.567"), q(567, 1000), "0.567");
    expect_bits(StrToFloat("1234567890123456789e-27"),
                Extended::from_int64(1234567890123456789) / Extended::from_raw(0x4058, 0xCECB8F27F4200F3A), "e-27");
}

TEST(NumberText, RejectsTextsThatAreNotNumbers) {
    const char* texts[] = {"",    " ",   "   ",   "-",    "+",     "- 5",   "--5",   "e3",
                           "12,5", "1,000", "1 000", "1.2.3", "1.5e2.5", "12abc", "0x10", "\t12",
                           "12\t", "1e5000", "1e4933", "1e1e1", "+-1", "1e--1", "1e-5070"};
    for (const char* t : texts) EXPECT_THROW(StrToFloat(t), calc::EConvertError) << "'" << t << "'";
    // A NUL byte inside the text is a character like any other.
    EXPECT_THROW(StrToFloat(std::string("1\0" "2", 3)), calc::EConvertError);
}

TEST(NumberText, ConvertErrorQuotesTheTextAsPassed) {
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"", "'' is not a valid floating point value"},
        {" abc ", "' abc ' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        try {
            StrToFloat(c.text);
            ADD_FAILURE() << c.text;
        } catch (const calc::EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(NumberText, ExponentLimits) {
    // 1e0500: the exponent reaches 500 with its last digit; about 10^500.
    const Extended big = StrToFloat("1e0500");
    EXPECT_EQ(big.binary_exponent(), 1660);  // floor(500 log2 10)
    EXPECT_NO_THROW(StrToFloat("1e4932"));
    EXPECT_TRUE(StrToFloat("1e-4950").is_denormal());
    EXPECT_TRUE(StrToFloat("0.0001e-4999").is_zero());
    // A very long mantissa is accumulated digit by digit, and overflows.
    EXPECT_THROW(StrToFloat(std::string(5000, '9')), calc::EConvertError);
    // Many fraction digits make the scale so small that the value is 0.
    EXPECT_TRUE(StrToFloat("0." + std::string(6000, '0') + "1").is_zero());
}

TEST(NumberText, CommaSeparator) {
    expect_bits(calc::StrToFloat("12,5", ','), q(25, 2), "12,5");
    EXPECT_THROW(calc::StrToFloat("12.5", ','), calc::EConvertError);
    EXPECT_EQ(calc::FloatToStr(q(25, 2), ','), "12,5");
    EXPECT_EQ(calc::FloatToStr(q(25, 2), '.'), "12.5");
}

TEST(NumberText, FormatsNumbers) {
    struct Case { Extended value; const char* text; };
    const Extended max = Extended::from_raw(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    const Case cases[] = {
        {0, "0"},
        {-Extended(0), "0"},
        {100, "100"},
        {q(25, 2), "12.5"},
        {q(-13, 4), "-3.25"},
        {q(5, 100), "0.05"},
        {q(1, 10000), "0.0001"},
        {q(1, 100000), "1E-5"},
        {q(15, 1000000), "1.5E-5"},
        {q(1, 3), "0.333333333333333"},
        {q(2, 3), "0.666666666666667"},
        {Extended::from_int64(999999999999999), "999999999999999"},
        {Extended::from_int64(1000000000000000), "1E15"},
        {q(19999999999999999, 20), "1E15"},  // 999999999999999.95
        {Extended::from_int64(123456789012345678), "1.23456789012346E17"},
        {q(1, 2), "0.5"},
        {Extended::from_raw(0x0000, 0x0000000000000001), "0"},  // a denormal
        {Extended::from_raw(0x0001, 0x8000000000000000), "3.36210314311209E-4932"},
        {max, "1.18973149535723E4932"},
        {-max, "-1.18973149535723E4932"},
        {Extended::from_double(INFINITY), "INF"},
        {Extended::from_double(-INFINITY), "-INF"},
        {Extended::from_double(NAN), "NAN"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text);
}

TEST(NumberText, SumOfParsedTenthsFormatsExactly) {
    EXPECT_EQ(FloatToStr(StrToFloat("0.1") + StrToFloat("0.2")), "0.3");
}

TEST(NumberText, RoundToWholeNumbersTiesToEven) {
    struct Case { double value; double rounded; };
    const Case cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2}, {-0.4, 0}};
    for (const auto& c : cases) EXPECT_EQ(RoundTo(c.value, 0), c.rounded) << c.value;
    EXPECT_FALSE(std::signbit(RoundTo(-0.4, 0)));
}

TEST(NumberText, RoundToHundredthsByTheFactor) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.375, "0.37"}, {0.125, "0.12"}, {0.015, "0.01"}, {0.045, "0.04"},
        {0.025, "0.03"}, {0.035, "0.04"}, {-0.004, "0"},   {12.3, "12.3"},
        {2.6017946520268748, "2.6"}, {-3.255, "-3.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(Extended::from_double(RoundTo(c.value, -2))), c.text) << c.value;
    EXPECT_FALSE(std::signbit(RoundTo(-0.004, -2)));
}

TEST(NumberText, RoundToOutOfRangeIsInvalid) {
    EXPECT_THROW(RoundTo(1e17, -2), calc::EInvalidOp);
    EXPECT_THROW(RoundTo(NAN, -2), calc::EInvalidOp);
    EXPECT_NO_THROW(RoundTo(9e16, -2));
}

// Digits outside the domain are refused before any power is looked up (the
// sanitizer build checks that nothing is read out of bounds on the way).
TEST(NumberText, RoundToDigitDomain) {
    for (int digit : {-6000, -5120, -309, 309, 400, 5120, 6000, INT32_MIN, INT32_MAX})
        EXPECT_THROW(RoundTo(1.0, digit), calc::EInvalidOp) << digit;
    EXPECT_EQ(RoundTo(1.0, calc::kMaxRoundToDigit), 0.0);
    EXPECT_EQ(RoundTo(0.0, -calc::kMaxRoundToDigit), 0.0);
    EXPECT_THROW(RoundTo(1.0, -calc::kMaxRoundToDigit), calc::EInvalidOp);  // the quotient, not the digit
    EXPECT_EQ(RoundTo(1234.5, 2), 1200.0);
    EXPECT_EQ(RoundTo(1e300, 300), 1e300);
}

// For any double v with |v| < 1e13, the text of RoundTo(v, -2) is the number of
// hundredths it stands for, and reads back to a value with the same text.
// Reference: the count of hundredths from long double arithmetic and printf.
TEST(NumberText, RoundedHundredthsRoundTrip) {
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> exponent(-4, 13);
    for (int i = 0; i < 200000; ++i) {
        double v = std::pow(10.0, exponent(rng));
        if (rng() & 1) v = -v;
        if (i % 4 == 0) v = std::round(v * 1000) / 1000;  // many near-halves of hundredths
        const double r = RoundTo(v, -2);
        const std::string text = FloatToStr(Extended::from_double(r));

        const long long hundredths = std::llround(static_cast<long double>(r) * 100.0L);
        char ref[40];
        std::snprintf(ref, sizeof ref, "%s%lld.%02lld", hundredths < 0 ? "-" : "", std::llabs(hundredths) / 100,
                      std::llabs(hundredths) % 100);
        std::string expected(ref);
        while (expected.back() == '0') expected.pop_back();
        if (expected.back() == '.') expected.pop_back();
        if (expected == "-0") expected = "0";
        ASSERT_EQ(text, expected) << "v = " << v;
        ASSERT_EQ(FloatToStr(StrToFloat(text)), text) << "v = " << v;
    }
}

// Any finite extended value formats without failing, and its text reads back
// within the 15 digits it keeps. Random bit patterns over the whole range.
TEST(NumberText, FormatsEveryFiniteValue) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 100000; ++i) {
        const auto exponent = static_cast<std::uint16_t>(1 + rng() % 0x7FFE);
        const std::uint64_t significand = rng() | 0x8000000000000000u;
        const Extended v = Extended::from_raw(exponent | (rng() & 1 ? 0x8000 : 0), significand);
        std::string text;
        ASSERT_NO_THROW(text = FloatToStr(v));
        const Extended back = StrToFloat(text);
        ASSERT_EQ(back.is_negative(), v.is_negative()) << text;
        if (back.is_zero() || back.is_inf()) continue;
        const int shift = v.binary_exponent();
        const double ratio = (back / v).to_double();
        ASSERT_NEAR(ratio, 1.0, 1e-13) << text << " exp " << shift;
    }
}

TEST(DecimalSeparator, OnlyCharactersOutsideTheNumberSyntaxAreUsable) {
    for (char c : std::string("0123456789+-eE ")) EXPECT_FALSE(calc::usable_decimal_separator(c)) << c;
    for (char c : std::string(".,'/;:_")) EXPECT_TRUE(calc::usable_decimal_separator(c)) << c;
}

// Regression from fuzzing: with a digit as separator, 0.05 is written "0205",
// which reads back as 205. Such a separator is refused where one is chosen.
TEST(DecimalSeparator, DigitSeparatorWouldNotReadBack) {
    EXPECT_EQ(calc::FloatToStr(calc::StrToFloat("5e-2 ", '2'), '2'), "0205");
    EXPECT_FALSE(calc::usable_decimal_separator('2'));
}

// A number text carried to another separator reads to the same bits there;
// any other text crosses unchanged.
TEST(NumberText, WithSeparatorKeepsTheValue) {
    struct Case {
        std::string_view text;
        char from, to;
        std::string_view carried;
    };
    const Case cases[] = {
        {"13,5", ',', '.', "13.5"},  {" -,5e3 ", ',', '.', " -.5e3 "}, {"900", ',', '.', "900"},
        {"13.5", ',', '.', "13.5"},  {"9OO", '.', ',', "9OO"},         {"", '.', ',', ""},
        {"1,5", '.', ',', "1,5"},    {"12.5", '.', '/', "12/5"},       {"1.2.3", '.', ',', "1.2.3"},
        {"5.", '.', ',', "5,"},      {"1e3", '.', ',', "1e3"},         {"13.5", '.', '.', "13.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(calc::WithSeparator(c.text, c.from, c.to), c.carried) << c.text;

    // Texts drawn from the number syntax and both separators, fixed seed.
    std::mt19937_64 rng(2610);
    const std::string alphabet = "0123456789 +-eE.,";
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        for (std::size_t n = rng() % 9; n > 0; --n) text += alphabet[rng() % alphabet.size()];
        const char from = i % 2 ? '.' : ',', to = i % 2 ? ',' : '.';
        const std::string carried = calc::WithSeparator(text, from, to);
        Extended before, after;
        if (calc::TryStrToFloat(text, from, before)) {
            ASSERT_TRUE(calc::TryStrToFloat(carried, to, after)) << text;
            expect_bits(after, before, text);
        } else {
            ASSERT_EQ(carried, text);
        }
    }
}

// Regression from fuzzing: the quick reading of short texts accumulated a
// twentieth digit past the 64-bit range before giving up on the text.
TEST(NumberText, TwentyDigitsLeaveTheQuickReadingSafely) {
    expect_bits(StrToFloat("10051000100000500100"), Extended::from_int64(1005100010000050010) * 10, "20 digits");
    expect_bits(StrToFloat("99999999999999999999"),
                StrToFloat("99999999999999999999 "), "20 nines");
}

// Short texts are read by a quicker path; a trailing blank sends the same
// number through the general reading, which must give the same bits.
TEST(NumberText, ShortAndGeneralReadingsAgree) {
    std::mt19937_64 rng(99);
    for (int i = 0; i < 200000; ++i) {
        std::string text = (rng() % 4 == 0) ? "-" : "";
        const int digits = 1 + static_cast<int>(rng() % 18);
        const int point = static_cast<int>(rng() % (digits + 2)) - 1;  // -1: no separator
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + rng() % 10);
        }
        if (point == digits) text += '.';
        const Extended quick = StrToFloat(text);
        const Extended general = StrToFloat(text + " ");
        ASSERT_TRUE(quick.same_bits(general)) << text;
        ASSERT_TRUE(calc::IsNumberText(text, '.')) << text;
        ASSERT_FALSE(calc::IsNumberText(text + "x", '.')) << text;
    }
}

// FloatToStr against an independent reference: the C library's exact
// decimal expansion of the same value (as a long double built from its sign,
// exponent and significand, which every platform's long double holds
// exactly), rounded to 15 digits and laid out by the rules of the format.
// Values within a hair of a 15-digit tie are left out: there the
// description's own rounding steps decide, which the tables above check; so
// are magnitudes below 1e-200, where its exponent estimate may be one too
// high and the text keeps 14 digits.
namespace {

// The text FloatToStr should give, or "" where the value is too close to a tie.
std::string reference_text(Extended v, char separator) {
    if (v.is_zero() || v.is_denormal()) return "0";
    const int exponent = v.binary_exponent();
    if (exponent < -664) return "";  // 2^-664 < 1e-200
    long double x = std::ldexp(static_cast<long double>(v.raw_significand()), exponent - 63);
    if (v.is_negative()) x = -x;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.20Le", std::fabs(x));  // d.dddddddddddddddddddde+XX
    std::string mantissa = std::string(digits, 1) + std::string(digits + 2, 20);
    int e10 = std::atoi(std::strchr(digits, 'e') + 1) + 1;  // the value is 0.mantissa * 10^e10
    const std::string rest = mantissa.substr(15);            // digits 16 to 21
    const long rest_value = std::stol(rest);
    if (std::labs(rest_value - 500000) < 2000) return "";  // too close to a tie
    std::string first = mantissa.substr(0, 15);
    if (rest_value >= 500000) {
        int k = 14;
        while (k >= 0 && first[k] == '9') first[k--] = '0';
        if (k < 0) {
            first = "1" + first.substr(0, 14);
            ++e10;
        } else {
            ++first[k];
        }
    }
    while (first.size() > 1 && first.back() == '0') first.pop_back();
    const int n = static_cast<int>(first.size());
    std::string text = v.is_negative() ? "-" : "";
    if (e10 >= 1 && e10 <= 15) {
        text += first.substr(0, std::min(n, e10)) + std::string(std::max(0, e10 - n), '0');
        if (n > e10) text += separator + first.substr(e10);
    } else if (e10 >= -3 && e10 <= 0) {
        text += std::string("0") + separator + std::string(-e10, '0') + first;
    } else {
        text += first.substr(0, 1);
        if (n > 1) text += separator + first.substr(1);
        text += "E" + std::to_string(e10 - 1);
    }
    return text;
}

}  // namespace

TEST(NumberText, FloatToStrAgainstTheExactDecimalExpansion) {
    std::mt19937_64 rng(1215);
    std::vector<Extended> values;
    for (int i = 0; i < 200000; ++i) {
        // Counts of hundredths of every size, as read, as RoundTo gives them,
        // and a few units of the last place off; sums of two of them.
        const int digits = 1 + static_cast<int>(rng() % 15);
        std::int64_t limit = 1;
        for (int d = 0; d < digits; ++d) limit *= 10;
        const auto count = static_cast<std::int64_t>(1 + rng() % static_cast<std::uint64_t>(limit - 1));
        const Extended read = q(count, 100);
        values.push_back(read);
        values.push_back(Extended::from_double(RoundTo((read).to_double(), -2)));
        values.push_back(read * (Extended(1) + Extended::from_raw(0x3FFF - 60 + static_cast<int>(rng() % 8), 0x8000000000000000u)));
        values.push_back(read + q(static_cast<std::int64_t>(1 + rng() % 99999), 100));
        // Any finite value.
        const auto exponent = static_cast<std::uint16_t>(1 + rng() % 0x7FFE);
        values.push_back(Extended::from_raw(exponent, rng() | 0x8000000000000000u));
    }
    int compared = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Extended v = (i % 3 == 0) ? -values[i] : values[i];
        for (char separator : {'.', ','}) {
            const std::string expected = reference_text(v, separator);
            if (expected.empty()) continue;
            ASSERT_EQ(calc::FloatToStr(v, separator), expected) << std::hex << v.raw_sign_exponent() << " " << v.raw_significand();
            ++compared;
        }
    }
    EXPECT_GT(compared, 1750000);
}

// The two composite steps against the calls they stand for, errors
// included: seeded values over the whole double range, with many halves of
// hundredths; texts of counts, of other numbers and of no number, with
// near-cancellations and the 15-digit edge.
TEST(NumberText, RoundToHundredthsTextIsRoundToThenFloatToStr) {
    std::vector<double> values = {0.0, -0.0, 0.004, -0.004, 0.005, 0.015, 0.025, 0.375, 0.125, 2.6017946520268748,
                                  99.995, 1e13, -1e13, 9999999999999.99, 9999999999999.994, 9999999999999.996,
                                  1e15, 9.2e16, 9.3e16, -9.3e16, 1e300, 5e-324, NAN, INFINITY};
    std::mt19937_64 rng(1216);
    std::uniform_real_distribution<double> exponent(-6, 18);
    for (int i = 0; i < 300000; ++i) {
        double v = std::pow(10.0, exponent(rng));
        if (i % 3 == 0) v = std::round(v * 1000) / 1000;  // near-halves of hundredths
        if (i % 7 == 0) v = static_cast<double>(rng()) / 100.0;
        if (rng() & 1) v = -v;
        values.push_back(v);
    }
    for (double v : values) {
        for (char separator : {'.', ','}) {
            std::string expected, actual, expected_error, actual_error;
            try {
                expected = calc::FloatToStr(Extended::from_double(RoundTo(v, -2)), separator);
            } catch (const calc::Exception& e) {
                expected_error = e.what();
            }
            try {
                actual = std::string(calc::RoundToHundredthsText(v, separator).view());
            } catch (const calc::Exception& e) {
                actual_error = e.what();
            }
            ASSERT_EQ(actual, expected) << std::hexfloat << v;
            ASSERT_EQ(actual_error, expected_error) << std::hexfloat << v;
        }
    }
}

TEST(NumberText, SumTextIsFloatToStrOfTheTwoReadings) {
    std::mt19937_64 rng(1217);
    auto count_text = [&](std::int64_t count, char separator) {
        // Written as counts usually are, or with a sign, leading zeros or a
        // separator without digits after it.
        std::string text = calc::FloatToStr(q(count, 100), separator);
        switch (rng() % 8) {
            case 0: if (count > 0) text = "+" + text; break;
            case 1: text = "00" + text; break;
            case 2: if (text.find(separator) == std::string::npos) text += separator; break;
            default: break;
        }
        return text;
    };
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"0", "0"}, {"0", "-0"}, {"-0", "-0"}, {"5.11", "-5.1"}, {"5.12", "-5.11"}, {"999999999999999", "0"},
        {"9999999999999.99", "0.01"}, {"9999999999999.99", "-0.01"}, {"1000000000000", "-999999999999.99"},
        {"0.005", "1"}, {"1e3", "2"}, {" 1", "2"}, {"1", "2 "}, {"abc", "1"}, {"1", "abc"}, {"x", "y"}, {"", "1"},
        {".", "1"}, {"-", "1"}, {"1.5", "2,5"}, {"1e4932", "1e4932"}, {"-1e4932", "-1e4932"}};
    for (int i = 0; i < 400000; ++i) {
        const int digits = 1 + static_cast<int>(rng() % 15);
        std::int64_t limit = 1;
        for (int d = 0; d < digits; ++d) limit *= 10;
        std::int64_t a = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(limit));
        std::int64_t b = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(limit));
        if (rng() & 1) a = -a;
        if (rng() & 1) b = -b;
        if (i % 5 == 0) b = -a + static_cast<std::int64_t>(rng() % 2000) - 1000;  // near cancellation
        const char separator = i % 2 ? '.' : ',';
        pairs.emplace_back(count_text(a, separator), count_text(b, separator));
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const auto& [a, b] = pairs[i];
        const char separator = i < 22 || i % 2 == 1 ? '.' : ',';
        std::string expected, actual, expected_error, actual_error;
        try {
            const Extended x = calc::StrToFloat(a, separator);
            const Extended y = calc::StrToFloat(b, separator);
            expected = calc::FloatToStr(x + y, separator);
        } catch (const calc::Exception& e) {
            expected_error = e.what();
        }
        try {
            actual = calc::SumText(a, b, separator);
        } catch (const calc::Exception& e) {
            actual_error = e.what();
        }
        ASSERT_EQ(actual, expected) << '"' << a << "\" + \"" << b << '"';
        ASSERT_EQ(actual_error, expected_error) << '"' << a << "\" + \"" << b << '"';
    }
}

// Texts of 18 digits, the longest the counted sum takes, whose count of
// hundredths is beyond 64 bits: m * 100 lies just above k 2^64 for k = 1..5,
// so a count scaled before its range check would wrap to a few hundredths.
// Both sums give the general reading's text.
TEST(NumberText, SumsOfEighteenDigitTextsAreNotWrappedCounts) {
    const char* const texts[] = {"184467440737095517", "184467440737095518", "368934881474191033",
                                 "553402322211286549", "737869762948382065", "922337203685477581",
                                 "999999999999999999", "100000000000000000"};
    for (const char* text : texts) {
        for (const char* other : {"0", "1", "-0.01"}) {
            const std::string expected =
                calc::FloatToStr(calc::StrToFloat(text, '.') + calc::StrToFloat(other, '.'), '.');
            EXPECT_EQ(calc::SumText(text, other, '.'), expected) << text << " + " << other;
            EXPECT_EQ(calc::SumText(other, text, '.'), expected) << other << " + " << text;
            calc::RunningSum running('.');
            running.add(other);
            running.add(text);
            EXPECT_EQ(running.text(), expected) << other << " + " << text;
        }
    }
    EXPECT_EQ(calc::SumText("184467440737095517", "0", '.'), "1.84467440737096E17");
}

// The running sum is the sums step by step, each step's text, a failing
// step's error and the sum left as it was included: random marks (counts of
// every size and sign, near cancellations, texts that are not numbers),
// fixed seed.
TEST(NumberText, RunningSumIsSumTextStepByStep) {
    std::mt19937_64 rng(2912);
    const std::string odd[] = {"x", "1e3", "0.005", " 1", "-", "1e4932", "-1e4932", "12,5", "999999999999999", ".5", "5.",
                               "1e-3", "5.10"};
    for (int i = 0; i < 200000; ++i) {
        const char separator = i % 3 == 0 ? ',' : '.';
        calc::RunningSum running(separator);
        std::string expected = "0";
        ASSERT_EQ(running.text(), expected);
        for (std::size_t n = rng() % 7; n > 0; --n) {
            std::string text;
            if (rng() % 13 == 0) {
                text = odd[rng() % std::size(odd)];
            } else {
                std::int64_t limit = 1;
                for (int d = 1 + static_cast<int>(rng() % 15); d > 0; --d) limit *= 10;
                std::int64_t c = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(limit));
                if (rng() % 3 == 0) c = -c;
                if (rng() % 5 == 0) c = -c + static_cast<std::int64_t>(rng() % 200) - 100;  // near cancellation
                text = calc::FloatToStr(q(c, 100), separator);
            }
            std::string expected_error, actual_error;
            try {
                expected = calc::SumText(expected, text, separator);
            } catch (const calc::Exception& e) {
                expected_error = e.what();
            }
            try {
                running.add(text);
            } catch (const calc::Exception& e) {
                actual_error = e.what();
            }
            ASSERT_EQ(actual_error, expected_error) << i;
            ASSERT_EQ(running.text(), expected) << i;
        }
    }
}

// The factor RoundTo uses for hundredths is 1 / 10^2 formed in extended and
// rounded to double, which is the double nearest to 0.01.
TEST(NumberText, TheHundredthsFactorIsTheDoubleNearestToAHundredth) {
    EXPECT_EQ((Extended(1) / Extended(100)).to_double(), 0x1.47ae147ae147bp-7);
    EXPECT_EQ(0.01, 0x1.47ae147ae147bp-7);
}

TEST(NumberText, DrawingValueIsTheNumberAsADouble) {
    struct Case { const char* text; char separator; double expected; };
    const Case cases[] = {
        {"31.58", '.', 31.58}, {"0", '.', 0}, {"100", '.', 100}, {"0.05", '.', 0.05}, {"1E3", '.', 1000},
        {"-2,5", ',', -2.5}, {"2,5", ',', 2.5}, {"999999999999999", '.', 999999999999999.0}, {" 7 ", '.', 7},
        {"", '.', 0}, {"abc", '.', 0}, {".", '.', 0}, {"2.5", ',', 0}, {"1e400", '.', 0}, {"-1e400", '.', 0},
        {"1e-400", '.', 0}, {"1.5.", '.', 0},
    };
    for (const Case& c : cases) EXPECT_EQ(calc::DrawingValue(c.text, c.separator), c.expected) << c.text;

    // Any other number: the double nearest to the value StrToFloat reads,
    // or its neighbour (the short form is rounded from the decimal itself).
    std::mt19937_64 rng(31);
    for (int i = 0; i < 100000; ++i) {
        const std::string text = std::to_string(rng() % 100000000) + "." + std::to_string(rng() % 1000) +
                                 (i % 3 == 0 ? "e" + std::to_string(static_cast<int>(rng() % 40) - 20) : "");
        const double drawn = calc::DrawingValue(text, '.');
        const double read = StrToFloat(text).to_double();
        ASSERT_TRUE(drawn == read || drawn == std::nextafter(read, 0.0) || drawn == std::nextafter(read, 1e300)) << text;
        ASSERT_EQ(drawn, calc::DrawingValue(text, '.')) << text;  // the same double every time
    }
}

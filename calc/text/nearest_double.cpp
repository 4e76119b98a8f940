#include "calc/text/nearest_double.h"

#include <cstdint>

namespace calc {

namespace {

constexpr std::uint64_t kTwoPow53 = std::uint64_t{1} << 53;
constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadNearestDouble(std::string_view text, char separator, NearestDouble& read) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Every mantissa digit, as StrToFloat accumulates them: refused from
    // 2^64 on, where its guarantee ends.
    std::uint64_t m = 0;
    int digits = 0, fraction_digits = 0;
    auto take = [&](char c) {
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (m > (UINT64_MAX - digit) / 10) return false;
        m = m * 10 + digit;
        ++digits;
        return true;
    };
    while (i < n && is_digit(text[i]))
        if (!take(text[i++])) return false;
    if (i < n && text[i] == separator) {
        ++i;
        while (i < n && is_digit(text[i])) {
            if (!take(text[i++])) return false;
            ++fraction_digits;
        }
    }
    if (digits == 0) return false;  // "." and "-." are numbers, left to the reader

    // The exponent as StrToFloat takes it: digits while it is below 500; one
    // left over makes the text no number, which the reader reports.
    int exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        while (i < n && is_digit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
        if (exponent_negative) exponent = -exponent;
    }
    while (i < n && text[i] == ' ') ++i;
    if (i != n) return false;

    int s = exponent - fraction_digits;
    if (m == 0) {
        read = {negative ? -0.0 : 0.0, true, 0, 0};
        return true;
    }
    if (s < -27 || s > 27) return false;
    while (m % 10 == 0) {
        m /= 10;
        ++s;
    }
    if (m > kTwoPow53 || s < -22 || s > 22) return false;
    const double mantissa = static_cast<double>(m);  // exact
    double magnitude;
    bool exact;
    if (s >= 0) {
        magnitude = mantissa * kPow10[s];
        // A rounded product below 2^53 is a product below 2^53, which is exact.
        exact = magnitude < static_cast<double>(kTwoPow53);
    } else {
        magnitude = mantissa / kPow10[-s];
        // m / 10^k is the double (m / 5^k) / 2^k where 5^k divides m, and then
        // the division, rounded once, gives it exactly.
        std::uint64_t five_pow = 1;
        for (int k = 0; k < -s; ++k) five_pow *= 5;  // 5^22 < 2^64
        exact = m % five_pow == 0;
    }
    read = {negative ? -magnitude : magnitude, exact, m, s};
    return true;
}

}  // namespace calc

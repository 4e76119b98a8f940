#include "calc/advice/decimal_math.h"

#include <algorithm>

namespace calc::advice {

namespace {

// The digits of a non-negative decimal written from 10^top down to
// 10^bottom (padded with zeros; precondition: they cover every digit).
std::string aligned(const DecimalDigits& d, std::int64_t top, std::int64_t bottom) {
    std::string digits(static_cast<std::size_t>(top - bottom + 1), '0');
    const std::int64_t lead = d.exponent + static_cast<std::int64_t>(d.digits.size()) - 1;
    for (std::size_t i = 0; i < d.digits.size(); ++i)
        digits[static_cast<std::size_t>(top - (lead - static_cast<std::int64_t>(i)))] = d.digits[i];
    return digits;
}

// The place of the leading digit (10^lead); meaningless for zero.
std::int64_t lead_of(const DecimalDigits& d) { return d.exponent + static_cast<std::int64_t>(d.digits.size()) - 1; }

int compare_magnitude(const DecimalDigits& a, const DecimalDigits& b) {
    if (a.digits.empty() || b.digits.empty()) return a.digits.empty() ? (b.digits.empty() ? 0 : -1) : 1;
    if (lead_of(a) != lead_of(b)) return lead_of(a) < lead_of(b) ? -1 : 1;
    // Same leading place: digit by digit, a missing digit a zero.
    const std::size_t n = std::max(a.digits.size(), b.digits.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = i < a.digits.size() ? a.digits[i] : '0', y = i < b.digits.size() ? b.digits[i] : '0';
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

DecimalDigits normalized(bool negative, std::string digits, std::int64_t exponent) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return {};
    digits.erase(0, first);
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return {negative, std::move(digits), exponent};
}

// |a| - |b| for |a| >= |b|.
DecimalDigits magnitude_difference(const DecimalDigits& a, const DecimalDigits& b, bool negative) {
    const std::int64_t bottom = std::min(a.exponent, b.digits.empty() ? a.exponent : b.exponent);
    const std::int64_t top = lead_of(a);
    std::string x = aligned(a, top, bottom);
    const std::string y = b.digits.empty() ? std::string(x.size(), '0') : aligned(b, top, bottom);
    int borrow = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        int digit = (x[i] - '0') - (y[i] - '0') - borrow;
        borrow = digit < 0;
        x[i] = static_cast<char>('0' + digit + (borrow ? 10 : 0));
    }
    return normalized(negative, std::move(x), bottom);
}

DecimalDigits magnitude_sum(const DecimalDigits& a, const DecimalDigits& b, bool negative) {
    const std::int64_t bottom = std::min(a.exponent, b.exponent);
    const std::int64_t top = std::max(lead_of(a), lead_of(b)) + 1;
    std::string x = aligned(a, top, bottom);
    const std::string y = aligned(b, top, bottom);
    int carry = 0;
    for (std::size_t i = x.size(); i-- > 0;) {
        const int digit = (x[i] - '0') + (y[i] - '0') + carry;
        carry = digit >= 10;
        x[i] = static_cast<char>('0' + digit % 10);
    }
    return normalized(negative, std::move(x), bottom);
}

}  // namespace

int compare(const DecimalDigits& a, const DecimalDigits& b) {
    const bool a_negative = a.negative && !a.digits.empty(), b_negative = b.negative && !b.digits.empty();
    if (a_negative != b_negative) return a_negative ? -1 : 1;
    const int magnitude = compare_magnitude(a, b);
    return a_negative ? -magnitude : magnitude;
}

DecimalDigits difference(const DecimalDigits& a, const DecimalDigits& b) {
    if (b.digits.empty()) return a;
    if (a.digits.empty()) return {!b.negative, b.digits, b.exponent};
    if (a.negative != b.negative) return magnitude_sum(a, b, a.negative);  // a - (-|b|) or -|a| - |b|
    const int magnitude = compare_magnitude(a, b);
    if (magnitude == 0) return {};
    return magnitude > 0 ? magnitude_difference(a, b, a.negative) : magnitude_difference(b, a, !a.negative);
}

std::string signed_text(const DecimalDigits& change, char separator) {
    if (change.digits.empty()) return "0";
    std::string text(1, change.negative ? '-' : '+');
    const std::int64_t size = static_cast<std::int64_t>(change.digits.size());
    if (change.exponent >= 0) {
        text += change.digits;
        text.append(static_cast<std::size_t>(change.exponent), '0');
    } else if (-change.exponent < size) {
        text += change.digits.substr(0, static_cast<std::size_t>(size + change.exponent));
        text += separator;
        text += change.digits.substr(static_cast<std::size_t>(size + change.exponent));
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-change.exponent - size), '0');
        text += change.digits;
    }
    return text;
}

// Counts of steps have at most 15 digits.
constexpr std::int64_t kStepsLimit = 1'000'000'000'000'000;

std::optional<std::int64_t> nearest_step(const DecimalDigits& value, int tenths, int decimals) {
    if (value.digits.empty()) return 0;
    // value * tenths / 10 in steps: digits * tenths * 10^(exponent - 1 + decimals).
    std::string product;
    int carry = 0;
    for (std::size_t i = value.digits.size(); i-- > 0;) {
        const int digit = (value.digits[i] - '0') * tenths + carry;
        product.insert(product.begin(), static_cast<char>('0' + digit % 10));
        carry = digit / 10;
    }
    while (carry) {
        product.insert(product.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    const std::int64_t shift = value.exponent - 1 + decimals;
    const std::int64_t whole_digits = static_cast<std::int64_t>(product.size()) + shift;
    if (whole_digits > 15) return std::nullopt;
    std::int64_t steps = 0;
    for (std::int64_t i = 0; i < whole_digits; ++i)
        steps = steps * 10 + (i < static_cast<std::int64_t>(product.size()) ? product[static_cast<std::size_t>(i)] - '0' : 0);
    // The first digit dropped decides: a half or more goes up.
    const std::int64_t dropped = whole_digits < 0 ? -1 : whole_digits;
    if (dropped >= 0 && dropped < static_cast<std::int64_t>(product.size()) && product[static_cast<std::size_t>(dropped)] >= '5')
        ++steps;
    if (steps >= kStepsLimit) return std::nullopt;  // 999...9.5 rounded up to 16 digits
    return value.negative ? -steps : steps;
}

std::string steps_text(std::int64_t steps, int decimals, char separator) {
    const bool negative = steps < 0;
    std::string digits = std::to_string(negative ? -steps : steps);
    if (decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, separator);
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == separator) digits.pop_back();
    }
    return negative ? "-" + digits : digits;
}

std::int64_t decimals_needed(const DecimalDigits& value) {
    return value.digits.empty() || value.exponent >= 0 ? 0 : -value.exponent;
}

}  // namespace calc::advice

#include "number_text.h"

#include <cstdint>

#include "errors.h"
#include "pow10.h"

namespace calc {

Extended scale_by_pow10(Extended value, int s) {
    const bool up = s > 0;
    const int k = up ? s : -s;
    auto apply = [&](const Extended& factor) { value = up ? value * factor : value / factor; };
    if (k % 32 != 0) apply(kPow10Units[k % 32]);
    if ((k / 32) % 16 != 0) apply(kPow10Tens[(k / 32) % 16]);
    if (k / 512 != 0) apply(kPow10Hundreds[k / 512]);
    return value;
}

// ---- StrToFloat ----------------------------------------------------------

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Scale limits: at or below this the value is 0; the exponent cannot exceed
// 4999, so neither can the scale.
constexpr std::int64_t kScaleUnderflow = -5120;

}  // namespace

Extended StrToFloat(std::string_view text, char separator) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    // Mantissa: M * 10 + digit, each step rounded to extended. While M stays
    // below 2^63 every step is exact in extended, so a 64-bit integer gives
    // the same value faster; from there on the steps round in extended. An
    // overflow makes the text no number, whatever follows.
    std::int64_t small = 0;
    Extended m = 0;
    bool in_extended = false;
    bool overflowed = false;
    std::int64_t fraction_digits = 0;
    bool took_any = false;
    auto take_digit = [&](char c) {
        const int digit = c - '0';
        if (!in_extended) {
            if (small <= (INT64_MAX - 9) / 10) {
                small = small * 10 + digit;
                return;
            }
            m = Extended::from_int64(small);
            in_extended = true;
        }
        if (overflowed) return;
        try {
            m = m * 10 + Extended(digit);
        } catch (const EOverflow&) {
            overflowed = true;
        }
    };
    while (i < n && is_digit(text[i])) {
        take_digit(text[i++]);
        took_any = true;
    }
    if (i < n && text[i] == separator) {
        ++i;
        took_any = true;
        while (i < n && is_digit(text[i])) {
            take_digit(text[i++]);
            ++fraction_digits;
        }
    }
    if (!in_extended) m = Extended::from_int64(small);
    if (!took_any) throw EConvertError(text);

    // Exponent: digits are taken while the value so far is below 500.
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponent_negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) exponent_negative = text[i++] == '-';
        while (i < n && is_digit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
        if (exponent_negative) exponent = -exponent;
    }

    while (i < n && text[i] == ' ') ++i;
    if (i != n || overflowed) throw EConvertError(text);

    const std::int64_t s = exponent - fraction_digits;
    Extended value = 0;
    if (s > kScaleUnderflow) {
        try {
            value = scale_by_pow10(m, static_cast<int>(s));
        } catch (const EOverflow&) {
            throw EConvertError(text);
        }
    }
    return negative ? -value : value;
}

Extended StrToFloat(std::string_view text) { return StrToFloat(text, decimal_separator()); }

// ---- FloatToStr ----------------------------------------------------------

namespace {

constexpr std::int64_t kTenPow18 = 1'000'000'000'000'000'000;
constexpr Extended kTwoPow63 = Extended::from_raw(0x403E, 0x8000000000000000);

// x rounded to a whole number, ties to even. From 2^63 on every extended
// value is whole already (its unit in the last place is at least 1), which
// keeps the 64-bit signed conversion in range.
Extended round_whole(Extended x) { return x >= kTwoPow63 ? x : Extended::from_int64(x.round_to_int64()); }

// floor(a / b) for b > 0.
int floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<int>(q);
}

}  // namespace

std::string FloatToStr(Extended value, char separator) {
    if (value.is_nan()) return "NAN";
    if (value.is_inf()) return value.is_negative() ? "-INF" : "INF";
    if (value.is_zero() || value.is_denormal()) return "0";

    // Decimal exponent estimate; 19728/65536 is just below log10(2).
    const Extended a = value.abs();
    int E = floor_div(static_cast<std::int64_t>(a.binary_exponent()) * 19728, 65536) + 1;

    // 18 digits: N ~ a * 10^(18 - E), 10^17 <= N < 10^18 except for the
    // tiniest values, where the estimate can be one too high (17 digits).
    Extended whole = round_whole(scale_by_pow10(a, 18 - E));
    // A second pass only when the division itself rounds up to 10^18.
    while (whole >= Extended::from_int64(kTenPow18)) {
        whole = round_whole(whole / 10);
        ++E;
    }
    std::int64_t N = whole.round_to_int64();
    char digits[18];
    // Two halves of nine digits each, in 32-bit arithmetic.
    auto nine_digits = [](std::uint32_t part, char* to) {
        for (int k = 8; k >= 0; --k) {
            to[k] = static_cast<char>('0' + part % 10);
            part /= 10;
        }
    };
    nine_digits(static_cast<std::uint32_t>(N / 1'000'000'000), digits);
    nine_digits(static_cast<std::uint32_t>(N % 1'000'000'000), digits + 9);

    // Round to 15 digits on the 16th; a carry out of the first digit leaves "1".
    int count = 15;
    if (digits[15] >= '5') {
        int k = 14;
        while (k >= 0 && digits[k] == '9') digits[k--] = '0';
        if (k >= 0) {
            ++digits[k];
        } else {
            digits[0] = '1';
            count = 1;
            ++E;
        }
    }
    while (count > 1 && digits[count - 1] == '0') --count;

    // Built in place: the longest text is "-d.ddddddddddddddE-4951".
    char buffer[32];
    char* out = buffer;
    if (value.is_negative()) *out++ = '-';
    auto append = [&out](const char* from, const char* to) {
        while (from != to) *out++ = *from++;
    };
    if (E >= 1 && E <= 15) {
        for (int k = 0; k < E; ++k) *out++ = k < count ? digits[k] : '0';
        if (count > E) {
            *out++ = separator;
            append(digits + E, digits + count);
        }
    } else if (E >= -3 && E <= 0) {
        *out++ = '0';
        *out++ = separator;
        for (int k = 0; k < -E; ++k) *out++ = '0';
        append(digits, digits + count);
    } else {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = separator;
            append(digits + 1, digits + count);
        }
        *out++ = 'E';
        const std::string exponent = std::to_string(E - 1);
        append(exponent.data(), exponent.data() + exponent.size());
    }
    return std::string(buffer, out);
}

std::string FloatToStr(Extended value) { return FloatToStr(value, decimal_separator()); }

// ---- RoundTo -------------------------------------------------------------

double RoundTo(double value, int digit) {
    const int k = digit < 0 ? -digit : digit;
    const Extended power = scale_by_pow10(1, k);
    const Extended factor = Extended::from_double((digit < 0 ? Extended(1) / power : power).to_double());
    const std::int64_t n = (Extended::from_double(value) / factor).round_to_int64();
    return (Extended::from_int64(n) * factor).to_double();
}

}  // namespace calc

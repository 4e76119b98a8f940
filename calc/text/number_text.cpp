#include "calc/text/number_text.h"

#include <cassert>
#include <cstdint>

#include "calc/arith/errors.h"
#include "calc/arith/float80_layout.h"
#include "calc/arith/pow10.h"

namespace calc {

// ---- StrToFloat ----------------------------------------------------------

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Scale limits: at or below this the value is 0; the exponent cannot exceed
// 4999, so neither can the scale. Both keep the scale within the power tables.
constexpr std::int64_t kScaleUnderflow = -(kMaxPow10Scale + 1);
static_assert(4999 <= kMaxPow10Scale);

// The texts the cells usually hold: an optional sign, then at most 18 digits
// with at most one separator among them, and nothing else. M is then exact
// and the scale needs only the first factor, so the value is the one the
// general reading below computes, in one conversion and at most one division.
// Returns false, touching nothing, for any other text.
bool read_short_number(std::string_view text, char separator, Extended& result) {
    const std::size_t n = text.size();
    if (n == 0 || n > 20) return false;
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    if (negative || text[0] == '+') ++i;
    std::int64_t m = 0;
    int digits = 0;
    int fraction_digits = -1;  // -1: no separator yet
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 18) return false;  // before M could leave the 64-bit range
            m = m * 10 + (c - '0');
            if (fraction_digits >= 0) ++fraction_digits;
        } else if (c == separator && fraction_digits < 0) {
            fraction_digits = 0;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    Extended value = Extended::from_int64(m);
    if (fraction_digits > 0) value = value / kPow10_k[fraction_digits];
    result = negative ? -value : value;
    return true;
}

}  // namespace

bool TryStrToFloat(std::string_view text, char separator, Extended& result) {
    if (read_short_number(text, separator, result)) return true;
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
    if (!took_any) return false;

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
    if (i != n || overflowed) return false;

    const std::int64_t s = exponent - fraction_digits;
    Extended value = 0;
    if (s > kScaleUnderflow) {
        try {
            value = scale_by_pow10(m, static_cast<int>(s));
        } catch (const EOverflow&) {
            return false;
        }
    }
    result = negative ? -value : value;
    return true;
}

Extended StrToFloat(std::string_view text, char separator) {
    Extended value;
    if (!TryStrToFloat(text, separator, value)) throw EConvertError(std::string(text));
    return value;
}

Extended StrToFloat(const char* text, char separator) { return StrToFloat(std::string_view(text), separator); }

Extended StrToFloat(std::string&& text, char separator) {
    Extended value;
    if (!TryStrToFloat(text, separator, value)) throw EConvertError(std::move(text));
    return value;
}

// ---- FloatToStr ----------------------------------------------------------

namespace {

constexpr std::int64_t kTenPow18 = 1'000'000'000'000'000'000;
constexpr std::int64_t kTenPow15 = 1'000'000'000'000'000;
constexpr Extended kTwoPow63 =
    Extended::from_raw(float80::sign_exponent(false, float80::kExponentBias + 63), float80::kSignificandTopBit);
constexpr Extended kTenPow18Extended = kPow10_k[18];  // exact

// v < 10^15 as 15 digits with leading zeros: two 32-bit halves, two digits a
// step, so the divisions do not form one long chain.
void write_15_digits(std::uint64_t v, char* out) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    auto pairs = [](std::uint32_t part, char* end, int count) {  // count pairs ending at end
        for (int k = 0; k < count; ++k) {
            const std::uint32_t pair = part % 100;
            part /= 100;
            end -= 2;
            end[0] = kPairs[2 * pair];
            end[1] = kPairs[2 * pair + 1];
        }
        return part;
    };
    const auto high = static_cast<std::uint32_t>(v / 100'000'000);  // 7 digits
    const auto low = static_cast<std::uint32_t>(v % 100'000'000);   // 8 digits
    pairs(low, out + 15, 4);
    out[0] = static_cast<char>('0' + pairs(high, out + 7, 3));
}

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
    // Classified by the exponent field alone: all ones is an infinity or a
    // NaN, zero is a zero or a denormal.
    const int biased_exponent = float80::biased_exponent_of(value.raw_sign_exponent());
    const bool negative = value.is_negative();
    if (biased_exponent == float80::kMaxBiasedExponent) {
        if ((value.raw_significand() << 1) != 0) return "NAN";
        return negative ? "-INF" : "INF";
    }
    if (biased_exponent == 0) return "0";

    // Decimal exponent estimate; 19728/65536 is just below log10(2).
    const Extended a = value.abs();
    int E = floor_div(static_cast<std::int64_t>(biased_exponent - float80::kExponentBias) * 19728, 65536) + 1;

    // 18 digits: N ~ a * 10^(18 - E), 10^17 <= N < 10^18 except for the
    // tiniest values, where the estimate can be one too high (17 digits).
    const Extended product = scale_by_pow10(a, 18 - E);
    std::int64_t N = product < kTenPow18Extended ? product.round_to_int64() : kTenPow18;
    if (N >= kTenPow18) {
        // The estimate was one too low: N / 10, rounded the same way. A second
        // pass only when that division itself rounds up to 10^18.
        Extended whole = round_whole(product);
        do {
            whole = round_whole(whole / 10);
            ++E;
        } while (whole >= kTenPow18Extended);
        N = whole.round_to_int64();
    }

    // The first 15 of the 18 digits, rounded on the 16th (digits 17 and 18
    // play no part); a carry out of the first digit leaves the single digit 1.
    std::int64_t first15 = N / 1000 + (N % 1000 >= 500 ? 1 : 0);
    if (first15 == kTenPow15) {
        first15 = kTenPow15 / 10;
        ++E;
    }
    char digits[15];
    write_15_digits(static_cast<std::uint64_t>(first15), digits);
    int count = 15;
    while (count > 1 && digits[count - 1] == '0') --count;

    // Built in place: the longest text is "-d.ddddddddddddddE-4951".
    char buffer[32];
    char* out = buffer;
    if (negative) *out++ = '-';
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

// ---- RoundTo -------------------------------------------------------------

namespace {

// The factor of RoundTo: 10^digit as a double, the power formed in extended;
// for a negative digit the reciprocal of 10^-digit, also formed in extended.
double round_factor(int digit) {
    const int k = digit < 0 ? -digit : digit;
    const Extended power = scale_by_pow10(1, k);
    return (digit < 0 ? Extended(1) / power : power).to_double();
}

// The double nearest to 0.01, worked out once.
double hundredths_factor() {
    static const double factor = round_factor(-2);
    return factor;
}

}  // namespace

double RoundTo(double value, int digit) {
    if (digit < -kMaxRoundToDigit || digit > kMaxRoundToDigit) throw EInvalidOp();
    const double factor_double = digit == -2 ? hundredths_factor() : digit == 0 ? 1.0 : round_factor(digit);
    const Extended factor = Extended::from_double(factor_double);
    const std::int64_t n = (Extended::from_double(value) / factor).round_to_int64();
    return (Extended::from_int64(n) * factor).to_double();
}

std::string HundredthsCountText(std::int64_t count, char separator) {
    std::string text;
    AppendHundredthsCountText(text, count, separator);
    return text;
}

void AppendHundredthsCountText(std::string& text, std::int64_t count, char separator) {
    assert(count >= -kMaxHundredthsCount && count <= kMaxHundredthsCount);
    std::uint64_t rest = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const auto cents = static_cast<unsigned>(rest % 100);
    rest /= 100;
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* out = end;
    if (cents != 0) {  // the fraction, without a trailing zero
        if (cents % 10 != 0) *--out = static_cast<char>('0' + cents % 10);
        *--out = static_cast<char>('0' + cents / 10);
        *--out = separator;
    }
    do {
        *--out = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (count < 0) *--out = '-';
    text.append(out, end);
}

Extended HundredthsCountValue(std::int64_t count) {
    assert(count >= -kMaxHundredthsCount && count <= kMaxHundredthsCount);
    // As read_short_number reads the text: the digits as an integer (exact),
    // one division by 10^(digits after the separator), then the sign.
    const std::uint64_t magnitude = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    const int fraction_digits = magnitude % 100 == 0 ? 0 : magnitude % 10 == 0 ? 1 : 2;
    const std::uint64_t digits = fraction_digits == 2 ? magnitude : fraction_digits == 1 ? magnitude / 10 : magnitude / 100;
    Extended value = Extended::from_int64(static_cast<std::int64_t>(digits));
    if (fraction_digits > 0) value = value / kPow10_k[fraction_digits];
    return count < 0 ? -value : value;
}

Hundredths RoundToHundredths(double value, char separator) {
    const Extended factor = Extended::from_double(hundredths_factor());
    const std::int64_t n = (Extended::from_double(value) / factor).round_to_int64();
    // The rounded value is n hundredths to within a few units in the 17th
    // digit, far inside the 15 digits FloatToStr keeps, and between 0.01 and
    // 1e13, where it writes no exponent: its text is n's.
    if (n >= -kMaxHundredthsCount && n <= kMaxHundredthsCount) return {n, {}};
    return {std::nullopt, FloatToStr(Extended::from_double((Extended::from_int64(n) * factor).to_double()), separator)};
}

std::optional<std::int64_t> HundredthsCountSum(std::int64_t a, std::int64_t b) {
    // The texts read as the values nearest to x = a/100 and y = b/100 (at
    // most 15 digits, two after the separator: read exactly rounded), and
    // their sum is rounded once more: it lies within (|x| + |y|) 2^-63 of
    // x + y. Where x + y = 0 the two values are each other's negation and
    // their sum is exactly 0, written "0". Otherwise x + y has at most 15
    // significant digits (|a + b| <= kMaxHundredthsCount), one unit of the
    // 15th being more than |x + y| 10^-15; with |x| + |y| < 512 |x + y| the
    // error is below |x + y| 2^-54, under a tenth of that unit: FloatToStr's
    // 18 digits lie within 56 units of x + y's in their last three, which
    // its rounding on the 16th digit takes back to x + y's 15.
    if (a < -kMaxHundredthsCount || a > kMaxHundredthsCount || b < -kMaxHundredthsCount || b > kMaxHundredthsCount)
        return std::nullopt;
    const std::int64_t sum = a + b;
    if (sum == 0) return 0;
    if (sum < -kMaxHundredthsCount || sum > kMaxHundredthsCount) return std::nullopt;
    const std::uint64_t spread = (a < 0 ? 0 - static_cast<std::uint64_t>(a) : static_cast<std::uint64_t>(a)) +
                                 (b < 0 ? 0 - static_cast<std::uint64_t>(b) : static_cast<std::uint64_t>(b));
    const std::uint64_t size = sum < 0 ? 0 - static_cast<std::uint64_t>(sum) : static_cast<std::uint64_t>(sum);
    if (spread >= 512 * size) return std::nullopt;
    return sum;
}

}  // namespace calc

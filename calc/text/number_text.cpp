#include "calc/text/number_text.h"

#include <cassert>
#include <cfloat>
#include <cstdint>
#include <cstring>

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

// The texts the cells usually hold: an optional sign, then digits with at
// most one separator among them, and nothing else, 18 characters at most.
// Whether text has this form, with its digits as M and how many of them
// follow the separator. M then has at most 18 digits, so it is exact, and
// the scale needs only the first factor: the value is the one the general
// reading computes, in one conversion and at most one division.
[[gnu::always_inline]] inline bool short_form(std::string_view text, char separator, std::uint64_t& m,
                                              std::size_t& fraction_digits) {
    const char* const p = text.data();
    const std::size_t n = text.size();
    if (n - 1 >= 18) return false;  // empty, or longer than 18
    std::size_t i = p[0] == '-' || p[0] == '+' ? 1 : 0;
    const std::size_t first = i;
    std::uint64_t value = 0;
    // The digits before the separator, then those after it: each loop tests
    // one condition a character.
    for (unsigned digit; i < n && (digit = static_cast<unsigned char>(p[i]) - unsigned{'0'}) < 10; ++i) value = value * 10 + digit;
    std::size_t after = 0;
    if (i < n) {
        if (p[i] != separator) return false;
        const std::size_t point = ++i;
        for (unsigned digit; i < n && (digit = static_cast<unsigned char>(p[i]) - unsigned{'0'}) < 10; ++i)
            value = value * 10 + digit;
        if (i < n) return false;
        after = n - point;
        if (n - first == 1) return false;  // a separator alone
    } else if (n == first) {
        return false;  // a sign alone
    }
    m = value;
    fraction_digits = after;
    return true;
}

[[gnu::always_inline]] inline bool read_short_number(std::string_view text, char separator, Extended& result) {
    std::uint64_t m;
    std::size_t fraction_digits;
    if (!short_form(text, separator, m, fraction_digits)) return false;
    Extended value = Extended::from_int64(static_cast<std::int64_t>(m));
    if (fraction_digits > 0) value = value / kPow10_k[fraction_digits];
    result = text[0] == '-' ? -value : value;
    return true;
}

// The exponent at i ("E" or "e", at most one sign, digits taken while the
// value so far is below 500), i moved past it; 0 where there is none.
std::int64_t read_exponent(std::string_view text, std::size_t& i) {
    const std::size_t n = text.size();
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        while (i < n && is_digit(text[i]) && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
        if (negative) exponent = -exponent;
    }
    return exponent;
}

// Any text, by the steps of the reading as they stand; kept apart so the
// short form's path stays small.
[[gnu::noinline]] bool read_any_number(std::string_view text, char separator, Extended& result) {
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

    const std::int64_t exponent = read_exponent(text, i);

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

}  // namespace

bool TryStrToFloat(std::string_view text, char separator, Extended& result) {
    return read_short_number(text, separator, result) || read_any_number(text, separator, result);
}

std::optional<DecimalDigits> ExactDecimal(std::string_view text, char separator) {
    if (!IsNumberText(text, separator)) return std::nullopt;
    // The form is known good: blanks, a sign, digits around at most one
    // separator, an exponent whose digits are taken while it is below 500.
    DecimalDigits decimal;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == ' ') ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) decimal.negative = text[i++] == '-';
    std::int64_t fraction_digits = 0;
    bool in_fraction = false;
    for (; i < n && (is_digit(text[i]) || (text[i] == separator && !in_fraction)); ++i) {
        if (text[i] == separator) {
            in_fraction = true;
            continue;
        }
        if (in_fraction) ++fraction_digits;
        if (!decimal.digits.empty() || text[i] != '0') decimal.digits += text[i];
    }
    const std::int64_t exponent = read_exponent(text, i);
    decimal.exponent = exponent - fraction_digits;
    // Trailing zeros of the digits go into the exponent; zero has none.
    while (!decimal.digits.empty() && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
        ++decimal.exponent;
    }
    if (decimal.digits.empty()) decimal = DecimalDigits{};
    return decimal;
}

bool IsNumberText(std::string_view text, char separator) {
    std::uint64_t m;
    std::size_t fraction_digits;
    if (short_form(text, separator, m, fraction_digits)) return true;
    Extended value;
    return TryStrToFloat(text, separator, value);
}

std::string WithSeparator(std::string_view text, char from, char to) {
    std::string carried(text);
    if (from == to || !IsNumberText(text, from)) return carried;
    const std::size_t at = carried.find(from);
    if (at != std::string::npos) carried[at] = to;
    return carried;
}

Extended StrToFloat(std::string_view text, char separator) {
    Extended value;
    if (read_short_number(text, separator, value)) return value;
    if (!read_any_number(text, separator, value)) throw EConvertError(std::string(text));
    return value;
}

Extended StrToFloat(const char* text, char separator) { return StrToFloat(std::string_view(text), separator); }

Extended StrToFloat(std::string&& text, char separator) {
    Extended value;
    if (!TryStrToFloat(text, separator, value)) throw EConvertError(std::move(text));
    return value;
}

// ---- DrawingValue ----------------------------------------------------------

namespace {

// Where doubles are worked in wider registers (the x87 on i386), a value
// is rounded to a double only when it is stored, so the same text read twice
// could compare unequal (one rounded, one not): every value given out is stored.
double stored(double value) {
    if constexpr (FLT_EVAL_METHOD == 0) {
        return value;
    } else {
        volatile double kept = value;
        return kept;
    }
}

double read_drawing_value(std::string_view text, char separator) {
    if (!text.empty() && text.size() <= 15) {
        // Fewer than 16 digits and a power of ten up to 10^15 are exact
        // doubles, so their quotient is the correctly rounded value.
        std::uint64_t digits = 0;
        std::size_t after = 0;
        bool point = false, plain = true;
        for (const char c : text) {
            if (c >= '0' && c <= '9') {
                digits = digits * 10 + static_cast<unsigned>(c - '0');
                after += point;
            } else if (c == separator && !point) {
                point = true;
            } else {
                plain = false;
                break;
            }
        }
        static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        if (plain && text.size() > (point ? 1u : 0u)) return static_cast<double>(digits) / kTens[after];
    }
    Extended value;
    if (!TryStrToFloat(text, separator, value)) return 0;
    try {
        return value.to_double();
    } catch (const Exception&) {
        return 0;  // beyond the double range
    }
}

}  // namespace

double DrawingValue(std::string_view text, char separator) { return stored(read_drawing_value(text, separator)); }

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

// ---- The fast path: values next to a count of hundredths ----------------
//
// Most values the rules write are RoundTo(v, -2) results, or sums of them:
// n/100 for a count n of at most 15 digits, to within a few units in the
// 17th digit. Their text is n's digits with the separator before the last
// two and trailing zeros dropped, which is written here without the general
// 18-digit conversion below. The result is the same text:
//
// Let a > 0 and x = fl(100 a), n = round(x), with 1 <= n <= 10^15 - 1 and
// |x - n| <= n 2^-52 (x - n is exact, by Sterbenz's lemma). fl rounds with a
// relative error below 2^-64, so a = (n/100)(1 + d) with |d| < 2^-52 (1 + 2^-11).
// Then 10^-2 <= n/100 < 10^13, so the general path's decimal exponent E lies
// in -2 .. 13 and its scale 10^(18 - E) is one exact factor (10^k, k <= 27):
// it forms P = fl(a 10^(18 - E)) = T (1 + d)(1 + e), |e| < 2^-64, where
// T = (n/100) 10^(18 - E). Where 10^17 <= T < 10^18, T = n 10^(16 - E) is a
// multiple of 1000 (n has at most 15 digits) and |P - T| < 10^18 2.23e-16 = 223,
// so its integer N lies within 223.5 of T: its first 15 digits, rounded on
// the 16th, are T / 1000 exactly, n's digits followed by zeros. Where the
// estimate E was one too low (T >= 10^18), T / 10 takes T's place after the
// general path's division by 10 (|error| < 2230 / 10 + 1), the same argument
// holds, and E grows by one; where a lies just below a power of ten that
// n/100 reaches (T = 10^18, P < 10^18), the digits round up to 10^15 and
// carry into E. In every case the digits are n's and E is n/100's decimal
// exponent, between -1 and 13: the plain layout, which is n's text.
//
// RoundTo(v, -2) returns fl53(n f) with f the double nearest to 0.01
// (relative error 2.1e-17): within a relative 2^-53 + 2.2e-17 < 2^-52 of
// n/100, so every such result with a count of at most 15 digits takes this path.

constexpr std::int64_t kMaxHundredthsCount = kTenPow15 - 1;
constexpr Extended kTwoPow52 =
    Extended::from_raw(float80::sign_exponent(false, float80::kExponentBias + 52), float80::kSignificandTopBit);

// The count of hundredths a magnitude a > 0 stands next to, or 0 where the
// general path must write it.
std::int64_t hundredths_count_next_to(Extended a, int binary_exponent) {
    // 2^-7 < 0.01 and 10^13 < 2^44: outside, no count of 1 .. 10^15 - 1 qualifies.
    if (binary_exponent < -7 || binary_exponent > 43) return 0;
    const Extended x = a * 100;
    const std::int64_t n = x.round_to_int64();
    if (n < 1 || n > kMaxHundredthsCount) return 0;
    const Extended from_n = x - Extended::from_int64(n);
    return from_n.abs() * kTwoPow52 <= Extended::from_int64(n) ? n : 0;
}

}  // namespace

// The text of n hundredths (1 <= n <= kMaxHundredthsCount), with a sign
// when negative: "2.6", "-0.05", "100". Digits are written two at a time,
// from the last, where the text ends.
ShortNumberText hundredths_text(std::uint64_t n, bool negative, char separator) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    ShortNumberText text;
    char* const end = text.bytes_ + ShortNumberText::kCapacity;
    char* out = end;
    std::uint64_t rest = n;
    const auto cents = static_cast<unsigned>(rest % 100);
    rest /= 100;
    if (cents != 0) {  // the fraction, without a trailing zero
        if (cents % 10 != 0) *--out = kPairs[2 * cents + 1];
        *--out = kPairs[2 * cents];
        *--out = separator;
    }
    while (rest >= 100'000'000) {  // the wide part, rare
        const auto pair = static_cast<unsigned>(rest % 100);
        rest /= 100;
        *--out = kPairs[2 * pair + 1];
        *--out = kPairs[2 * pair];
    }
    auto small = static_cast<std::uint32_t>(rest);  // 32-bit steps, quicker
    while (small >= 100) {
        const auto pair = small % 100;
        small /= 100;
        *--out = kPairs[2 * pair + 1];
        *--out = kPairs[2 * pair];
    }
    rest = small;
    if (rest >= 10) {
        *--out = kPairs[2 * rest + 1];
        *--out = kPairs[2 * rest];
    } else {
        *--out = static_cast<char>('0' + rest);
    }
    if (negative) *--out = '-';
    text.start_ = static_cast<std::uint8_t>(out - text.bytes_);
    return text;
}

namespace {

std::string hundredths_count_text(std::int64_t n, bool negative, char separator) {
    return std::string(hundredths_text(static_cast<std::uint64_t>(n), negative, separator).view());
}

// Where text is the text of a count of hundredths - an optional sign, then
// digits with at most one separator and at most two digits after it, no more
// than kMaxHundredthsCount in all - that count.
bool count_of_text(std::string_view text, char separator, std::int64_t& count) {
    std::uint64_t m;
    std::size_t fraction_digits;
    if (!short_form(text, separator, m, fraction_digits) || fraction_digits > 2) return false;
    // Checked before scaling: an 18-digit m times 100 wraps around 2^64.
    const std::uint64_t scale = fraction_digits == 2 ? 1 : fraction_digits == 1 ? 10 : 100;
    if (m > static_cast<std::uint64_t>(kMaxHundredthsCount) / scale) return false;
    m *= scale;
    count = text[0] == '-' ? -static_cast<std::int64_t>(m) : static_cast<std::int64_t>(m);
    return true;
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

    const Extended a = value.abs();
    const int binary_exponent = biased_exponent - float80::kExponentBias;  // a normal value's
    if (const std::int64_t n = hundredths_count_next_to(a, binary_exponent))
        return hundredths_count_text(n, negative, separator);

    // Decimal exponent estimate; 19728/65536 is just below log10(2).
    int E = floor_div(static_cast<std::int64_t>(binary_exponent) * 19728, 65536) + 1;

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

// The factor for digit -2: 1 / 10^2 formed in extended and rounded to
// double, the double nearest to 0.01 (a test checks the two agree).
constexpr double kHundredthsFactor = 0x1.47ae147ae147bp-7;
double hundredths_factor() { return kHundredthsFactor; }

}  // namespace

double RoundTo(double value, int digit) {
    if (digit < -kMaxRoundToDigit || digit > kMaxRoundToDigit) throw EInvalidOp();
    const double factor_double = digit == -2 ? hundredths_factor() : digit == 0 ? 1.0 : round_factor(digit);
    const Extended factor = Extended::from_double(factor_double);
    const std::int64_t n = (Extended::from_double(value) / factor).round_to_int64();
    return (Extended::from_int64(n) * factor).to_double();
}

// ---- The two steps the rules take most ----------------------------------------

ShortNumberText::ShortNumberText(std::string_view text) : start_(static_cast<std::uint8_t>(kCapacity - text.size())) {
    assert(text.size() <= kCapacity);
    std::memcpy(bytes_ + start_, text.data(), text.size());
}

ShortNumberText RoundToHundredthsText(double value, char separator) {
    // RoundTo's steps, its errors included, up to the count n; RoundTo then
    // returns fl53(n f), whose text is n's (the fast path's proof) where n
    // has at most 15 digits.
    const Extended factor = Extended::from_double(hundredths_factor());
    const std::int64_t n = (Extended::from_double(value) / factor).round_to_int64();
    if (n == 0) return ShortNumberText("0");
    if (n >= -kMaxHundredthsCount && n <= kMaxHundredthsCount)
        return hundredths_text(static_cast<std::uint64_t>(n < 0 ? -n : n), n < 0, separator);
    return ShortNumberText(FloatToStr(Extended::from_double((Extended::from_int64(n) * factor).to_double()), separator));
}

bool HundredthsCount(std::string_view text, char separator, std::int64_t& count) {
    return count_of_text(text, separator, count);
}

ShortNumberText HundredthsText(std::int64_t n, char separator) {
    assert(n >= -kMaxHundredthsCount && n <= kMaxHundredthsCount);
    if (n == 0) return ShortNumberText("0");
    return hundredths_text(static_cast<std::uint64_t>(n < 0 ? -n : n), n < 0, separator);
}

namespace {

// Whether SumText adds two counts of hundredths on its fast path, and their
// sum is then the count of the text it writes (see SumText).
bool sum_of_counts(std::int64_t ca, std::int64_t cb, std::int64_t& sum) {
    sum = ca + cb;
    if (sum == 0) return true;
    const std::uint64_t spread = static_cast<std::uint64_t>(ca < 0 ? -ca : ca) + static_cast<std::uint64_t>(cb < 0 ? -cb : cb);
    const std::uint64_t size = static_cast<std::uint64_t>(sum < 0 ? -sum : sum);
    return size <= static_cast<std::uint64_t>(kMaxHundredthsCount) && spread < 512 * size;
}

std::string count_text(std::int64_t count, char separator) {
    return count == 0 ? std::string("0") : hundredths_count_text(count < 0 ? -count : count, count < 0, separator);
}

// The text a count is written as, where its text is to be told from
// another that reads as the same count ("5.10" and "5.1").
bool is_count_text(std::string_view text, std::int64_t count, char separator) { return text == count_text(count, separator); }

}  // namespace

std::string SumText(std::string_view a, std::string_view b, char separator) {
    // Counts ca and cb of at most 15 digits, two after the separator, read
    // as the extended values nearest to x = ca/100 and y = cb/100 (the
    // reading's guarantee), whose sum s is rounded once more: |s - (x + y)|
    // < (|x| + |y| + |x + y|) 2^-64. Where x + y = 0 the two readings are
    // each other's negation and s is 0, written "0". Otherwise, with
    // |ca| + |cb| < 512 |ca + cb| and ca + cb within 15 digits, s lies within
    // a relative 2^-54 of (ca + cb)/100, and FloatToStr writes that count's
    // text (the fast path's proof). Any other texts take the general way.
    std::int64_t ca = 0, cb = 0, sum = 0;
    if (count_of_text(a, separator, ca) && count_of_text(b, separator, cb) && sum_of_counts(ca, cb, sum))
        return count_text(sum, separator);
    const Extended x = StrToFloat(a, separator);
    const Extended y = StrToFloat(b, separator);
    return FloatToStr(x + y, separator);
}

void RunningSum::add(std::string_view addend) {
    std::int64_t c = 0, next = 0;
    if (counted_ && count_of_text(addend, separator_, c) && sum_of_counts(count_, c, next)) {
        // SumText's fast path: the count's text, which reads back as the same count.
        count_ = next;
        count_text_ = next == 0 ? ShortNumberText("0")
                                : hundredths_text(static_cast<std::uint64_t>(next < 0 ? -next : next), next < 0, separator_);
        return;
    }
    std::string sum = SumText(text(), addend, separator_);  // raises with the sum as it was
    counted_ = count_of_text(sum, separator_, count_) && is_count_text(sum, count_, separator_);
    if (counted_)
        count_text_ = ShortNumberText(sum);
    else
        text_ = std::move(sum);
}

}  // namespace calc

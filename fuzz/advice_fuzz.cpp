// The advice's exact decimal arithmetic on any two texts: the decimal a text
// writes exists exactly where StrToFloat takes the text; comparing and
// subtracting agree (a - b is 0, positive or negative as a is equal to,
// above or below b, and b + (a - b) compares equal to a); a grid step
// written and read again is the same step. (Whole advices are checked
// against fresh ratings in the tests: each one rates thousands of ships.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calc/advice/decimal_math.h"
#include "calc/text/decimal_separator.h"
#include "calc/text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = calc::usable_decimal_separator(static_cast<char>(data[0])) ? static_cast<char>(data[0]) : '.';
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t cut = rest.find('\n');
    const std::string_view texts[2] = {rest.substr(0, cut), cut == std::string_view::npos ? "" : rest.substr(cut + 1)};
    std::optional<calc::DecimalDigits> values[2];
    for (int i = 0; i < 2; ++i) {
        values[i] = calc::ExactDecimal(texts[i], separator);
        if (values[i].has_value() != calc::IsNumberText(texts[i], separator)) std::abort();
    }
    if (!values[0] || !values[1]) return 0;
    const calc::DecimalDigits& a = *values[0];
    const calc::DecimalDigits& b = *values[1];
    // Far-apart exponents make long aligned digit strings: bounded by the
    // texts' own lengths and the exponents they can write (below 500 each).
    const calc::DecimalDigits change = calc::advice::difference(a, b);
    const int order = calc::advice::compare(a, b);
    const int sign = change.digits.empty() ? 0 : change.negative ? -1 : 1;
    if (order != sign) std::abort();
    if (calc::advice::compare(calc::advice::difference(a, change), b) != 0) std::abort();
    // Written plainly, a change reads back as itself (a text of thousands of
    // digits, from exponents far apart, reads as no number: its digits leave
    // the extended range as they are taken).
    const std::string written = calc::advice::signed_text(change, separator);
    if (written.size() <= 300) {
        const std::optional<calc::DecimalDigits> read = calc::ExactDecimal(written, separator);
        if (!read || calc::advice::compare(*read, change) != 0) std::abort();
    }
    for (const int decimals : {0, 1, 2}) {
        const std::optional<std::int64_t> steps = calc::advice::nearest_step(a, 10, decimals);
        if (!steps) continue;
        const std::optional<calc::DecimalDigits> again =
            calc::ExactDecimal(calc::advice::steps_text(*steps, decimals, separator), separator);
        if (!again || calc::advice::nearest_step(*again, 10, decimals) != steps) std::abort();
    }
    return 0;
}

// StrToFloat on arbitrary bytes with any separator: it either raises
// EConvertError or yields a value; FloatToStr of that value never fails; the
// text written for RoundTo(value, -2) reads back to a value with the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/arith/errors.h"
#include "calc/text/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = static_cast<char>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    calc::Extended value;
    try {
        value = calc::StrToFloat(text, separator);
    } catch (const calc::EConvertError&) {
        return 0;
    }  // any other error escapes and is reported as a crash
    (void)calc::FloatToStr(value, separator);

    double rounded;
    try {
        rounded = calc::RoundTo(value.to_double(), -2);
    } catch (const calc::EInvalidOp&) {
        return 0;  // too large for hundredths
    } catch (const calc::EOverflow&) {
        return 0;  // too large for a double
    }
    // The text reads back only with a separator that is not number syntax.
    if (!(rounded < 1e13 && rounded > -1e13) || !calc::usable_decimal_separator(separator)) return 0;
    const std::string shown = calc::FloatToStr(calc::Extended::from_double(rounded), separator);
    const std::string again = calc::FloatToStr(calc::StrToFloat(shown, separator), separator);
    if (again != shown) std::abort();
    return 0;
}

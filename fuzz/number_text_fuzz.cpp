// Number text on arbitrary bytes with any separator. Properties, beyond not
// crashing: StrToFloat either raises EConvertError or yields a value, and
// IsNumberText agrees; FloatToStr of that value never fails; the text
// written for RoundTo(value, -2) reads back to a value with the same text;
// the two composite steps give what the calls they stand for give, errors
// included (the bytes split in two texts for the sum).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/arith/errors.h"
#include "calc/text/number_text.h"

namespace {

// The text, or the error's message.
template <typename Step>
std::string outcome(Step step) {
    try {
        return step();
    } catch (const calc::Exception& e) {
        return std::string("error: ") + e.what();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = static_cast<char>(data[0]);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::size_t split = text.find('\x01');
    if (split != std::string_view::npos) {
        const std::string_view a = text.substr(0, split), b = text.substr(split + 1);
        const std::string sum = outcome([&] { return calc::SumText(a, b, separator); });
        const std::string defined = outcome([&] {
            const calc::Extended x = calc::StrToFloat(a, separator);
            const calc::Extended y = calc::StrToFloat(b, separator);
            return calc::FloatToStr(x + y, separator);
        });
        if (sum != defined) std::abort();
    }

    calc::Extended value;
    try {
        value = calc::StrToFloat(text, separator);
    } catch (const calc::EConvertError&) {
        if (calc::IsNumberText(text, separator)) std::abort();
        return 0;
    }  // any other error escapes and is reported as a crash
    if (!calc::IsNumberText(text, separator)) std::abort();
    (void)calc::FloatToStr(value, separator);

    const std::string rounded_text = outcome([&] { return std::string(calc::RoundToHundredthsText(value.to_double(), separator).view()); });
    const std::string defined = outcome([&] {
        return calc::FloatToStr(calc::Extended::from_double(calc::RoundTo(value.to_double(), -2)), separator);
    });
    if (rounded_text != defined) std::abort();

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

#include "formats/dialect.h"

#include <cctype>

#include "calc/text/number_text.h"
#include "formats/json_text.h"

namespace shipmark::formats {

std::optional<char> delimiter_named(std::string_view text) {
    if (text == "tab" || text == "\\t" || text == "\t") return '\t';
    if (text.size() == 1 && std::ispunct(static_cast<unsigned char>(text[0])) && text[0] != '"') return text[0];
    return std::nullopt;
}

std::string delimiter_name(char delimiter) {
    switch (delimiter) {
        case '\t': return "tab";
        case ',': return "comma";
        case ';': return "semicolon";
        default: return json_quoted(std::string_view(&delimiter, 1));
    }
}

bool number_texts_can_hold(char delimiter, char separator) {
    // The rules write FloatToStr's texts and the fixed ones "0", "20", "70",
    // "100" and "500", whose characters FloatToStr's texts have too.
    return calc::can_appear_in_float_text(delimiter, separator);
}

}  // namespace shipmark::formats

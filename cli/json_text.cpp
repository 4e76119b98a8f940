/*
 * Turns texts and cells into JSON, with every dump going through json_line, whose replace handler
 * keeps malformed UTF-8 from throwing.
 */
#include "json_text.h"

namespace shipmark {

std::string json_line(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string json_quoted(std::string_view text) { return json_line(Json(std::string(text))); }

std::string json_quoted_excerpt(std::string_view text) {
    constexpr std::size_t kWhole = 80, kCut = 60;
    if (text.size() <= kWhole) return json_quoted(text);
    // If a two-byte character fills bytes 59 and 60, text[60] is a continuation byte, so the cut
    // moves to 59 and the character is left out whole.
    std::size_t cut = kCut;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return json_quoted(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

Json cells_json(const calc::Cells& cells) {
    Json object = Json::object();
    for (calc::Cell cell : calc::all_cells()) object[std::string(calc::cell_name(cell))] = cells.text(cell);
    object["cbo_kal"] = cells.item_index();
    return object;
}

}  // namespace shipmark

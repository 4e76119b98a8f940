#include "json_text.h"

namespace shipmark {

std::string json_line(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string json_quoted(std::string_view text) { return json_line(Json(std::string(text))); }

Json cells_json(const calc::Cells& cells) {
    Json object = Json::object();
    for (calc::Cell cell : calc::all_cells()) object[std::string(calc::cell_name(cell))] = cells.text(cell);
    object["cbo_kal"] = cells.item_index();
    return object;
}

}  // namespace shipmark

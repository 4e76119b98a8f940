// JSON output that is valid whatever bytes the texts hold.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "calc/rules/cells.h"

namespace shipmark {

using Json = nlohmann::ordered_json;

// One line of JSON. Bytes that are not valid UTF-8 are written as U+FFFD.
std::string json_line(const Json& value);

// A text as a JSON string, quotes included: one line whatever it holds, for
// naming a text in a message.
std::string json_quoted(std::string_view text);

// The same for a text that may be long: one of more than a line's worth of
// bytes is cut after its first 60, and its length given.
std::string json_quoted_excerpt(std::string_view text);

// The 26 text cells by control name, and "cbo_kal" as ItemIndex.
Json cells_json(const calc::Cells& cells);

}  // namespace shipmark

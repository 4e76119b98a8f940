// JSON output that is valid whatever bytes the texts hold.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "cells.h"

namespace shipmark {

using Json = nlohmann::ordered_json;

// One line of JSON. Bytes that are not valid UTF-8 are written as U+FFFD.
std::string json_line(const Json& value);

// The 26 text cells by control name, and "cbo_kal" as ItemIndex.
Json cells_json(const calc::Cells& cells);

}  // namespace shipmark

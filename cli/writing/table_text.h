// Texts in the tool's tables, as a terminal shows them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace shipmark {

// A text as the table shows it: control characters, DEL, a backslash and
// bytes that are not UTF-8 escaped, so that every row stays one line and the
// columns stay apart.
std::string table_text(std::string_view text);

// Characters on screen: UTF-8 continuation bytes take no column.
std::size_t columns_of(std::string_view text);

}  // namespace shipmark

// Writing CSV fields as RFC 4180 has them: a field that holds the delimiter,
// a double quote or a line break is quoted, its quotes doubled.
#pragma once

#include <string>
#include <string_view>

namespace shipmark::formats {

bool needs_quotes(std::string_view field, char delimiter);

// Appends one field, quoted where it needs to be.
void append_csv_field(std::string& out, std::string_view field, char delimiter);

// Appends a file's first field: one that starts with the bytes of the UTF-8
// byte order mark is quoted as well, or a reader would take those bytes for
// the mark and the name would come back without them.
void append_first_csv_field(std::string& out, std::string_view field, char delimiter);

}  // namespace shipmark::formats

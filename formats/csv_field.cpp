/*
 * Both append functions decide whether a field needs quotes and leave the writing to one helper,
 * which copies it unchanged or encloses it, so a delimiter inside a field cannot split it on
 * reading.
 */
#include "formats/csv_field.h"

namespace shipmark::formats {

bool needs_quotes(std::string_view field, char delimiter) {
    for (char c : field)
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

namespace {

void append_quoted_where(std::string& out, std::string_view field, bool quoted) {
    if (!quoted) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        // The field a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void append_csv_field(std::string& out, std::string_view field, char delimiter) {
    append_quoted_where(out, field, needs_quotes(field, delimiter));
}

void append_first_csv_field(std::string& out, std::string_view field, char delimiter) {
    append_quoted_where(out, field, needs_quotes(field, delimiter) || field.substr(0, 3) == "\xEF\xBB\xBF");
}

}  // namespace shipmark::formats

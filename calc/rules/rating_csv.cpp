/*
 * Builds the header and value lines in step, one column at a time, so both keep the same field
 * order.
 */
#include "calc/rules/rating_csv.h"

#include "calc/rules/ship_columns.h"

namespace calc {

void append_csv_field(std::string& out, std::string_view field, char delimiter) {
    bool plain = true;
    for (char c : field) {
        if (c == delimiter || c == '"' || c == '\r' || c == '\n') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        // A quote inside the field is doubled: a"b is written as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

std::string rating_csv(const Cells& cells) {
    const char delimiter = rating_delimiter(cells.decimal_separator());
    std::string header, values;
    auto add = [&](std::string_view name, std::string_view value) {
        // The header is tested for both lines: a first value can be empty, and testing values
        // would then lose its delimiter.
        if (!header.empty()) {
            header += delimiter;
            values += delimiter;
        }
        append_csv_field(header, name, delimiter);
        append_csv_field(values, value, delimiter);
    };
    for (const Column& column : kInputColumns) add(column.name, cells.text(column.cell));
    const int item = cells.item_index();
    // An index outside the list gives an empty field, so later values stay under their names.
    add(kCaliberColumn, item >= 0 && item < kItemCount ? kCaliberItems[item].text : std::string_view());
    for (const Column& column : kOutputColumns) add(column.name, cells.text(column.cell));
    return header + '\n' + values + '\n';
}

}  // namespace calc

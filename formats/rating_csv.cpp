/*
 * Builds the header and value lines in step, one column at a time, so each value stands under its
 * name.
 */
#include "formats/rating_csv.h"

#include "formats/columns.h"
#include "formats/csv_field.h"
#include "formats/dialect.h"

namespace shipmark::formats {

std::string rating_csv(const calc::Cells& cells) {
    const char delimiter = delimiter_for_separator(cells.decimal_separator());
    std::string header, values;
    auto add = [&](std::string_view name, std::string_view value) {
        // Tested on the header, not the values: an empty first value would leave values empty and
        // lose its delimiter.
        if (!header.empty()) {
            header += delimiter;
            values += delimiter;
        }
        append_csv_field(header, name, delimiter);
        append_csv_field(values, value, delimiter);
    };
    for (const Column& column : kInputColumns) add(column.name, cells.text(column.cell));
    const int item = cells.item_index();
    // An index outside the item list, such as -1, must not reach the array.
    add(kCaliberColumn, item >= 0 && item < calc::kItemCount ? calc::kCaliberItems[item].text : std::string_view());
    for (const Column& column : kOutputColumns) add(column.name, cells.text(column.cell));
    return header + '\n' + values + '\n';
}

}  // namespace shipmark::formats

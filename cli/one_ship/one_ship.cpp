/*
 * Rates one ship into cells held in memory and prints them as an aligned table. A rating failure
 * goes to err and changes the status, yet the table still follows with what the cells hold by
 * then. All rows are collected before the first is written, because the column widths depend on
 * the longest text. Cell texts are escaped before they are measured, so the widths fit what is
 * shown.
 */
#include "cli/one_ship/one_ship.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "calc/arith/errors.h"
#include "formats/columns.h"
#include "cli/status.h"
#include "cli/writing/output_error.h"

namespace shipmark {

namespace {

using formats::kInputColumns;
using formats::kOutputColumns;
using formats::kPercentageColumns;

// A text as the table shows it: control characters, DEL, a backslash and
// bytes that are not UTF-8 escaped, so that every row stays one line and the
// columns stay apart.
std::string table_text(std::string_view text) {
    std::string shown;
    auto escape = [&shown](unsigned char c) {
        // Room for a backslash, an x, two hex digits and the closing null.
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        shown += hex;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Doubled so that a text that really holds \x09 cannot be mistaken for an escaped tab.
        if (c == '\\') {
            shown += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else if (c < 0x80) {
            shown += static_cast<char>(c);
        } else {
            // A whole UTF-8 sequence passes; a stray byte is escaped.
            const std::size_t length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
            // The length test comes first and keeps the loop below from reading past the end. For
            // the bytes C3 41 the length is 2, but 41 is no continuation byte, so C3 alone is
            // escaped and 41 is read next as a plain A.
            bool whole = length > 0 && i + length <= text.size();
            for (std::size_t k = 1; whole && k < length; ++k)
                whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (!whole) {
                escape(c);
                continue;
            }
            shown.append(text.substr(i, length));
            // The loop's own ++i steps over the last byte of the sequence.
            i += length - 1;
        }
    }
    return shown;
}

// Characters on screen: UTF-8 continuation bytes take no column.
std::size_t columns_of(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

int print_one_ship(const ShipInputs& ship, const std::string& caliber_text, std::ostream& out, std::ostream& err) {
    calc::MemoryCells cells(ship.separator);
    int status = kAllRated;
    try {
        calc::rate_ship(cells, ship.view());
    } catch (const calc::Exception& e) {
        err << calc::message_box_text(e.what()) << '\n';
        status = kRowLeftOut;
    }

    struct Row {
        std::string label, input, value;
    };
    std::vector<Row> rows;
    for (const auto& column : kInputColumns)
        rows.push_back({std::string(calc::facts(column.cell).meaning), table_text(cells.text(column.cell)),
                        table_text(cells.text(*calc::facts(column.cell).percentage))});
    rows.push_back({std::string(calc::kCaliberListMeaning), table_text(caliber_text),
                    table_text(cells.text(calc::kCaliberFactor))});
    std::vector<Row> results;
    // Starts at kPercentageColumns because the percentages already stand beside their inputs in
    // the rows above.
    for (std::size_t i = kPercentageColumns; i < kOutputColumns.size(); ++i) {
        const calc::CellFacts& result = calc::facts(kOutputColumns[i].cell);
        results.push_back({std::string(result.meaning) + " (" + std::string(result.heading) + ")", "",
                           table_text(cells.text(kOutputColumns[i].cell))});
    }

    // At least one blank between columns, whatever the texts' lengths.
    std::size_t label_width = 26, input_width = 12;
    // An input of 15 characters widens the column from 12 to 16. The result rows have no input
    // text, so only the first table is measured here, while both share one label width and line
    // up.
    for (const Row& row : rows) input_width = std::max(input_width, columns_of(row.input) + 1);
    for (const auto* table : {&rows, &results})
        for (const Row& row : *table) label_width = std::max(label_width, columns_of(row.label) + 1);
    // The subtractions are unsigned and would wrap to a huge count if a text were wider than its
    // column. The widths above exceed each text by at least one, and the heading row fits the
    // starting widths.
    auto line = [&](const Row& row) {
        out << row.label << std::string(label_width - columns_of(row.label), ' ') << row.input
            << std::string(input_width - columns_of(row.input), ' ') << row.value << '\n';
    };
    line({"", "input", "percentage"});
    for (const Row& row : rows) line(row);
    out << '\n';
    for (const Row& row : results) line(row);
    // Flushed before returning, so that a failed write raises OutputError instead of passing as a
    // rated ship.
    flush_output(out);
    return status;
}

}  // namespace shipmark

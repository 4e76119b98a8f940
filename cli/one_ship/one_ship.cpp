#include "cli/one_ship/one_ship.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/arith/errors.h"
#include "formats/columns.h"
#include "formats/json_text.h"
#include "cli/status.h"
#include "cli/writing/output_error.h"
#include "cli/writing/table_text.h"

namespace shipmark {

namespace {

using formats::kInputColumns;
using formats::kOutputColumns;
using formats::kPercentageColumns;

}  // namespace

int print_one_ship(const ShipInputs& ship, const std::string& caliber_text, std::ostream& out, std::ostream& err,
                   bool strict) {
    calc::MemoryCells cells(ship.separator);
    int status = kAllRated;
    calc::UnreadInputs unread;
    try {
        unread = calc::rate_ship(cells, ship.view());
    } catch (const calc::Exception& e) {
        err << calc::message_box_text(e.what()) << '\n';
        status = kRowLeftOut;
        unread = calc::unread_inputs(cells);
    }
    // Named by its option, as a CSV row's warning names its column.
    for (const auto& column : kInputColumns) {
        if (!unread[static_cast<std::size_t>(column.cell)]) continue;
        std::string option = "--" + std::string(column.name);
        std::replace(option.begin(), option.end(), '_', '-');
        err << "shipmark-rate: " << (strict ? "" : "warning: ") << option << " holds "
            << formats::json_quoted_excerpt(ship.edits[static_cast<int>(column.cell)]) << ", which is not a number"
            << (strict ? " (--strict)" : "; rated as the window rates it") << '\n';
    }
    if (strict && unread.any()) return kRowLeftOut;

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
    for (std::size_t i = kPercentageColumns; i < kOutputColumns.size(); ++i) {
        const calc::CellFacts& result = calc::facts(kOutputColumns[i].cell);
        results.push_back({std::string(result.meaning) + " (" + std::string(result.heading) + ")", "",
                           table_text(cells.text(kOutputColumns[i].cell))});
    }

    // At least one blank between columns, whatever the texts' lengths.
    std::size_t label_width = 26, input_width = 12;
    for (const Row& row : rows) input_width = std::max(input_width, columns_of(row.input) + 1);
    for (const auto* table : {&rows, &results})
        for (const Row& row : *table) label_width = std::max(label_width, columns_of(row.label) + 1);
    auto line = [&](const Row& row) {
        out << row.label << std::string(label_width - columns_of(row.label), ' ') << row.input
            << std::string(input_width - columns_of(row.input), ' ') << row.value << '\n';
    };
    line({"", "input", "percentage"});
    for (const Row& row : rows) line(row);
    out << '\n';
    for (const Row& row : results) line(row);
    flush_output(out);
    return status;
}

}  // namespace shipmark

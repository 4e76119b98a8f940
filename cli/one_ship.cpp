/*
 * Rates one ship into cells held in memory and prints them as a table, inputs first and results
 * below. A rating failure goes to err and makes the status 1, but the table is still printed from
 * what the cells hold by then.
 */
#include "one_ship.h"

#include <iomanip>

#include "calc/arith/errors.h"
#include "columns.h"

namespace shipmark {

int print_one_ship(const ShipInputs& ship, const std::string& caliber_text, std::ostream& out, std::ostream& err,
                   char separator) {
    calc::MemoryCells cells(separator);
    int status = 0;
    try {
        rate_ship(ship, cells);
    } catch (const calc::Exception& e) {
        err << calc::message_box_text(e.what()) << '\n';
        status = 1;
    }
    auto row = [&out](std::string_view label, std::string_view input, std::string_view value) {
        // setw holds for one item only, so each column sets its own. A longer text is not cut but
        // pushes the rest of its row to the right.
        out << std::left << std::setw(26) << label << std::setw(12) << input << value << '\n';
    };
    row("", "input", "percentage");
    for (const auto& column : kInputColumns)
        row(calc::facts(column.cell).meaning, cells.text(column.cell), cells.text(*calc::facts(column.cell).percentage));
    row(calc::kCaliberListMeaning, caliber_text, cells.text(calc::kCaliberFactor));
    out << '\n';
    for (std::size_t i = kPercentageColumns; i < kOutputColumns.size(); ++i) {
        const calc::CellFacts& result = calc::facts(kOutputColumns[i].cell);
        row(std::string(result.meaning) + " (" + std::string(result.heading) + ")", "", cells.text(kOutputColumns[i].cell));
    }
    return status;
}

}  // namespace shipmark

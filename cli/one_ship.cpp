#include "one_ship.h"

#include <iomanip>

#include "columns.h"
#include "errors.h"
#include "number_text.h"

namespace shipmark {

int print_one_ship(const ShipInputs& ship, const std::string& caliber_text, std::ostream& out, std::ostream& err,
                   char separator) {
    calc::set_decimal_separator(separator);
    calc::MemoryCells cells;
    int status = 0;
    try {
        rate_ship(ship, cells);
    } catch (const calc::Exception& e) {
        err << calc::message_box_text(e.what()) << '\n';
        status = 1;
    }
    auto row = [&out](std::string_view label, std::string_view input, std::string_view value) {
        out << std::left << std::setw(26) << label << std::setw(12) << input << value << '\n';
    };
    row("", "input", "percentage");
    for (const auto& column : kInputColumns)
        row(column.label, cells.text(column.edit), cells.text(column.percentage));
    row("caliber", caliber_text, cells.text(calc::Cell::lbl_kal_prcntage));
    out << '\n';
    for (std::size_t i = kPercentageColumns; i < kOutputColumns.size(); ++i)
        row(kOutputColumns[i].label, "", cells.text(kOutputColumns[i].cell));
    return status;
}

}  // namespace shipmark

// The names a ship's inputs and results go by in files: the CSV columns and
// JSON keys of shipmark-rate, its one-ship options, the rating the window
// copies, the fleet files and the page's links. What each cell stands for
// comes from the cells' own table.
#pragma once

#include <array>
#include <string_view>

#include "calc/rules/cells.h"

namespace shipmark::formats {

struct Column {
    std::string_view name;
    calc::Cell cell;
};

// The nine typed inputs; "caliber" is the tenth input column.
inline constexpr std::array<Column, calc::kEditCount> kInputColumns = {{
    {"hull", calc::Cell::txt_kor},
    {"speed1", calc::Cell::txt_frdwnd},
    {"speed2", calc::Cell::txt_bdwnd},
    {"manoeuvrability", calc::Cell::txt_man},
    {"hold", calc::Cell::txt_tr},
    {"crew_min", calc::Cell::txt_ek_min},
    {"crew_opt", calc::Cell::txt_ek_opt},
    {"crew_max", calc::Cell::txt_ek_max},
    {"guns", calc::Cell::txt_or},
}};
inline constexpr std::string_view kCaliberColumn = "caliber";
// A page's link names its ship's texts by the input columns, and the decimal
// separator their numbers are written with by this key, where it is not
// the full stop.
inline constexpr std::string_view kLinkSeparatorKey = "decimal_separator";
inline constexpr int kInputColumnCount = calc::kEditCount + 1;  // with the caliber

// The ten percentage texts, then the six marks and the total.
inline constexpr std::array<Column, calc::kCellCount - calc::kEditCount> kOutputColumns = {{
    {"hull_pct", calc::Cell::lbl_kor_prcntage},
    {"speed1_pct", calc::Cell::lbl_frdwnd_prcntage},
    {"speed2_pct", calc::Cell::lbl_bdwnd_prcntage},
    {"manoeuvrability_pct", calc::Cell::lbl_man_prcntage},
    {"hold_pct", calc::Cell::lbl_tr_prcntage},
    {"crew_min_pct", calc::Cell::lbl_ek_min_prcntage},
    {"crew_opt_pct", calc::Cell::lbl_ek_opt_prcntage},
    {"crew_max_pct", calc::Cell::lbl_ek_max_prcntage},
    {"guns_pct", calc::Cell::lbl_or_prcntage},
    {"caliber_factor", calc::Cell::lbl_kal_prcntage},
    {"speed_mark", calc::Cell::lbl_sk_mark},
    {"manoeuvrability_mark", calc::Cell::lbl_man_mark},
    {"hull_mark", calc::Cell::lbl_kor_mark},
    {"hold_mark", calc::Cell::lbl_tr_mark},
    {"crew_mark", calc::Cell::lbl_ek_mark},
    {"guns_mark", calc::Cell::lbl_or_mark},
    {"total", calc::Cell::lbl_overall_mark},
}};
inline constexpr int kPercentageColumns = 10;

// The input columns' names, "caliber" last.
constexpr std::array<std::string_view, kInputColumnCount> input_column_names() {
    std::array<std::string_view, kInputColumnCount> names{};
    for (int i = 0; i < calc::kEditCount; ++i) names[i] = kInputColumns[i].name;
    names[calc::kEditCount] = kCaliberColumn;
    return names;
}

// Every cell has exactly one column: an edit an input column, every other
// cell an output column, the percentages first; no name is used twice.
constexpr bool columns_cover_the_cells() {
    int columns_of[calc::kCellCount] = {};
    for (const Column& column : kInputColumns) {
        if (!calc::is_edit(column.cell)) return false;
        ++columns_of[static_cast<int>(column.cell)];
    }
    for (int o = 0; o < static_cast<int>(kOutputColumns.size()); ++o) {
        const calc::Cell cell = kOutputColumns[o].cell;
        if (calc::is_edit(cell)) return false;
        if ((calc::facts(cell).kind == calc::CellKind::percentage) != (o < kPercentageColumns)) return false;
        ++columns_of[static_cast<int>(cell)];
    }
    for (int count : columns_of)
        if (count != 1) return false;
    std::array<std::string_view, kInputColumnCount + kOutputColumns.size()> names{};
    for (int i = 0; i < kInputColumnCount; ++i) names[i] = input_column_names()[i];
    for (std::size_t o = 0; o < kOutputColumns.size(); ++o) names[kInputColumnCount + o] = kOutputColumns[o].name;
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (names[i] == names[j]) return false;
    return true;
}
static_assert(columns_cover_the_cells());

}  // namespace shipmark::formats

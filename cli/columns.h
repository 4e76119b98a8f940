// The names the tool gives the form's inputs and outputs: the CSV columns,
// the JSON keys and the one-ship options. What each cell stands for comes
// from the cells' own table.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/rules/cells.h"

namespace shipmark {

struct Column {
    std::string_view name;
    calc::Cell cell;
};

// The nine typed inputs; "caliber" is the tenth input column.
inline constexpr std::array<Column, 9> kInputColumns = {{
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

// The ten percentage texts, then the six marks and the total.
inline constexpr std::array<Column, 17> kOutputColumns = {{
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

// A header name as matched against the names above: surrounding blanks
// dropped and ASCII letters in lower case, so "Hull " is "hull".
inline std::string normalized_column_name(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace shipmark

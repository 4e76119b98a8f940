// The names a ship's inputs and results go by outside the window: the CSV
// columns and JSON keys of shipmark-rate, its one-ship options, and the
// rating the window copies. What each cell stands for comes from the cells'
// own table.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/rules/cells.h"

namespace calc {

struct Column {
    std::string_view name;
    Cell cell;
};

// The nine typed inputs; "caliber" is the tenth input column.
inline constexpr std::array<Column, 9> kInputColumns = {{
    {"hull", Cell::txt_kor},
    {"speed1", Cell::txt_frdwnd},
    {"speed2", Cell::txt_bdwnd},
    {"manoeuvrability", Cell::txt_man},
    {"hold", Cell::txt_tr},
    {"crew_min", Cell::txt_ek_min},
    {"crew_opt", Cell::txt_ek_opt},
    {"crew_max", Cell::txt_ek_max},
    {"guns", Cell::txt_or},
}};
inline constexpr std::string_view kCaliberColumn = "caliber";

// The ten percentage texts, then the six marks and the total.
inline constexpr std::array<Column, 17> kOutputColumns = {{
    {"hull_pct", Cell::lbl_kor_prcntage},
    {"speed1_pct", Cell::lbl_frdwnd_prcntage},
    {"speed2_pct", Cell::lbl_bdwnd_prcntage},
    {"manoeuvrability_pct", Cell::lbl_man_prcntage},
    {"hold_pct", Cell::lbl_tr_prcntage},
    {"crew_min_pct", Cell::lbl_ek_min_prcntage},
    {"crew_opt_pct", Cell::lbl_ek_opt_prcntage},
    {"crew_max_pct", Cell::lbl_ek_max_prcntage},
    {"guns_pct", Cell::lbl_or_prcntage},
    {"caliber_factor", Cell::lbl_kal_prcntage},
    {"speed_mark", Cell::lbl_sk_mark},
    {"manoeuvrability_mark", Cell::lbl_man_mark},
    {"hull_mark", Cell::lbl_kor_mark},
    {"hold_mark", Cell::lbl_tr_mark},
    {"crew_mark", Cell::lbl_ek_mark},
    {"guns_mark", Cell::lbl_or_mark},
    {"total", Cell::lbl_overall_mark},
}};
inline constexpr int kPercentageColumns = 10;

}  // namespace calc

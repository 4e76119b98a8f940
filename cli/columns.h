// The names the tool gives the form's inputs and outputs, shared by the CSV
// columns, the JSON keys and the one-ship options.
#pragma once

#include <array>
#include <string_view>

#include "cells.h"

namespace shipmark {

struct NamedCell {
    std::string_view name;
    calc::Cell cell;
    std::string_view label;  // in the one-ship table
};

struct InputColumn {
    std::string_view name;
    calc::Cell edit;
    calc::Cell percentage;
    std::string_view label;
};

// The nine typed inputs; "caliber" is the tenth input column.
inline constexpr std::array<InputColumn, 9> kInputColumns = {{
    {"hull", calc::Cell::txt_kor, calc::Cell::lbl_kor_prcntage, "hull"},
    {"speed1", calc::Cell::txt_frdwnd, calc::Cell::lbl_frdwnd_prcntage, "first speed value"},
    {"speed2", calc::Cell::txt_bdwnd, calc::Cell::lbl_bdwnd_prcntage, "second speed value"},
    {"manoeuvrability", calc::Cell::txt_man, calc::Cell::lbl_man_prcntage, "manoeuvrability"},
    {"hold", calc::Cell::txt_tr, calc::Cell::lbl_tr_prcntage, "hold"},
    {"crew_min", calc::Cell::txt_ek_min, calc::Cell::lbl_ek_min_prcntage, "minimum crew"},
    {"crew_opt", calc::Cell::txt_ek_opt, calc::Cell::lbl_ek_opt_prcntage, "optimal crew"},
    {"crew_max", calc::Cell::txt_ek_max, calc::Cell::lbl_ek_max_prcntage, "maximum crew"},
    {"guns", calc::Cell::txt_or, calc::Cell::lbl_or_prcntage, "guns"},
}};
inline constexpr std::string_view kCaliberColumn = "caliber";

// The ten percentage texts, then the six marks and the total.
inline constexpr std::array<NamedCell, 17> kOutputColumns = {{
    {"hull_pct", calc::Cell::lbl_kor_prcntage, "hull"},
    {"speed1_pct", calc::Cell::lbl_frdwnd_prcntage, "first speed value"},
    {"speed2_pct", calc::Cell::lbl_bdwnd_prcntage, "second speed value"},
    {"manoeuvrability_pct", calc::Cell::lbl_man_prcntage, "manoeuvrability"},
    {"hold_pct", calc::Cell::lbl_tr_prcntage, "hold"},
    {"crew_min_pct", calc::Cell::lbl_ek_min_prcntage, "minimum crew"},
    {"crew_opt_pct", calc::Cell::lbl_ek_opt_prcntage, "optimal crew"},
    {"crew_max_pct", calc::Cell::lbl_ek_max_prcntage, "maximum crew"},
    {"guns_pct", calc::Cell::lbl_or_prcntage, "guns"},
    {"caliber_factor", calc::Cell::lbl_kal_prcntage, "caliber"},
    {"speed_mark", calc::Cell::lbl_sk_mark, "speed mark (C)"},
    {"manoeuvrability_mark", calc::Cell::lbl_man_mark, "manoeuvrability mark (M)"},
    {"hull_mark", calc::Cell::lbl_kor_mark, "hull mark (K)"},
    {"hold_mark", calc::Cell::lbl_tr_mark, "hold mark (T)"},
    {"crew_mark", calc::Cell::lbl_ek_mark, "crew mark (E)"},
    {"guns_mark", calc::Cell::lbl_or_mark, "guns mark (O)"},
    {"total", calc::Cell::lbl_overall_mark, "total (All)"},
}};
inline constexpr int kPercentageColumns = 10;

}  // namespace shipmark

// The range each input is accepted in, as the rules check it, with the texts
// its bounds are written as, and the marks each input feeds. The rules read
// their bounds from here, and the advice and every explanation read theirs.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

#include "calc/arith/extended.h"
#include "calc/rules/cells.h"
#include "calc/rules/constants.h"

namespace calc {

struct InputRange {
    Cell edit;
    Extended lowest, highest;  // the rules' own comparison values (nearest extended to the texts)
    std::string_view lowest_text, highest_text;
    std::array<Cell, 3> marks;  // the marks it feeds, first mark_count of them
    int mark_count;
};

// The single-value inputs: accepted from lowest to highest, both included;
// their percentage runs from 0 at the lowest to 100 at the highest. The
// crew inputs: the maximum gates all three (it is from 35 to 1563, and the
// minimum <= the optimum <= the maximum); the optimum is rated from 35; the
// minimum is rated from 5 to 363, where it is 0.07 to 0.567 of the maximum.
inline constexpr std::array<InputRange, kEditCount> kInputRanges = {{
    {Cell::txt_kor, Extended(323), Extended(22500), "323", "22500",
     {Cell::lbl_sk_mark, Cell::lbl_man_mark, Cell::lbl_kor_mark}, 3},
    {Cell::txt_frdwnd, Extended(5), constants::k21_1, "5", "21.1", {Cell::lbl_sk_mark}, 1},
    {Cell::txt_man, Extended(14), Extended(81), "14", "81", {Cell::lbl_man_mark}, 1},
    {Cell::txt_tr, Extended(300), Extended(8500), "300", "8500", {Cell::lbl_tr_mark}, 1},
    {Cell::txt_ek_opt, Extended(35), Extended(1563), "35", "1563", {Cell::lbl_ek_mark}, 1},
    {Cell::txt_ek_max, Extended(35), Extended(1563), "35", "1563", {Cell::lbl_ek_mark}, 1},
    {Cell::txt_ek_min, Extended(5), Extended(363), "5", "363", {Cell::lbl_ek_mark}, 1},
    {Cell::txt_or, Extended(0), Extended(100), "0", "100", {Cell::lbl_or_mark}, 1},
    {Cell::txt_bdwnd, constants::k0_8, Extended::from_raw(0x4002, 0xA800000000000000) /* 21/2 */, "0.8", "10.5", {Cell::lbl_sk_mark}, 1},
}};

// Indexed like the edits of Cell.
constexpr const InputRange& input_range(Cell edit) { return kInputRanges[static_cast<int>(edit)]; }

constexpr bool ranges_follow_the_edits() {
    for (int i = 0; i < kEditCount; ++i)
        if (static_cast<int>(kInputRanges[i].edit) != i) return false;
    return true;
}
static_assert(ranges_follow_the_edits());

// The minimum crew's share of the maximum that rates it.
inline constexpr Extended kCrewMinLowestShare = constants::k0_07;
inline constexpr Extended kCrewMinHighestShare = constants::k0_567;
inline constexpr std::string_view kCrewMinShareTexts[2] = {"0.07", "0.567"};

// The crew's gate, its two checks in the order the crew rule makes them:
// the maximum within its range, then the optimum between the minimum and
// the maximum. All three are rated only where both hold.
inline bool crew_maximum_passes(Extended max) {
    return max >= input_range(Cell::txt_ek_max).lowest && max <= input_range(Cell::txt_ek_max).highest;
}
inline bool crew_order_passes(Extended min, Extended opt, Extended max) { return opt >= min && max >= opt; }

}  // namespace calc

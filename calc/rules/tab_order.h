// The controls that take focus, in the window's tab order: Tab moves
// forward, Shift+Tab back, both wrap round. It is not the visual order: after
// the hold input focus jumps to the top of the right column, and the second
// speed input comes last, after the caliber list.
#pragma once

#include <array>
#include <string_view>

#include "calc/rules/cells.h"

namespace calc {

struct FocusStop {
    enum Kind { edit, caliber_list, clear_all_button } kind;
    Cell cell = Cell::txt_kor;  // the edit's cell (edits only)
};

inline constexpr std::string_view kClearAllButtonName = "btn_clear_all";

inline constexpr std::array<FocusStop, 11> kTabOrder = {{
    {FocusStop::edit, Cell::txt_kor},
    {FocusStop::edit, Cell::txt_frdwnd},
    {FocusStop::edit, Cell::txt_man},
    {FocusStop::edit, Cell::txt_tr},
    {FocusStop::edit, Cell::txt_ek_opt},
    {FocusStop::edit, Cell::txt_ek_max},
    {FocusStop::edit, Cell::txt_ek_min},
    {FocusStop::edit, Cell::txt_or},
    {FocusStop::caliber_list},
    {FocusStop::edit, Cell::txt_bdwnd},
    {FocusStop::clear_all_button},
}};

// Every control that takes focus stands in the order once: each edit, the
// list and the button.
constexpr bool tab_order_is_complete() {
    int edits[kEditCount] = {};
    int lists = 0, buttons = 0;
    for (const FocusStop& stop : kTabOrder) {
        if (stop.kind == FocusStop::edit) {
            if (!is_edit(stop.cell)) return false;
            ++edits[static_cast<int>(stop.cell)];
        }
        lists += stop.kind == FocusStop::caliber_list;
        buttons += stop.kind == FocusStop::clear_all_button;
    }
    for (int count : edits)
        if (count != 1) return false;
    return lists == 1 && buttons == 1;
}
static_assert(tab_order_is_complete());

// The control's name: the edit's cell name, "cbo_kal" or "btn_clear_all".
constexpr std::string_view control_name(FocusStop stop) {
    switch (stop.kind) {
        case FocusStop::edit: return cell_name(stop.cell);
        case FocusStop::caliber_list: return kCaliberListName;
        case FocusStop::clear_all_button: return kClearAllButtonName;
    }
    return {};
}

}  // namespace calc

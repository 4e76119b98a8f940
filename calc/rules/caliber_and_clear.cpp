// The caliber choice, Clear all and the window's creation handler: rules that
// only write fixed texts.
#include <exception>

#include "calc/rules/rules.h"

namespace calc {

void caliber_rule(Cells& cells) {
    try {
        const int index = cells.item_index();
        if (index >= 0 && index < kItemCount) {
            cells.set_text(kCaliberFactor, kCaliberItems[index].factor);
        } else {
            cells.set_text(kCaliberFactor, "0");
            cells.set_text(Cell::lbl_or_mark, "0");
        }
    } catch (const std::exception&) {
        cells.set_text(kCaliberFactor, "0");
        cells.set_text(Cell::lbl_or_mark, "0");
    }
}

void btn_clear_allClick(Cells& cells) {
    // The edits, the list, then every label back to its start text, in this
    // order (the order of writes is part of the rule).
    for (Cell edit : {Cell::txt_frdwnd, Cell::txt_bdwnd, Cell::txt_man, Cell::txt_kor, Cell::txt_tr,
                      Cell::txt_ek_min, Cell::txt_ek_opt, Cell::txt_ek_max, Cell::txt_or})
        cells.clear_edit(edit);
    cells.set_item_index(kNoItem);
    for (Cell label : {Cell::lbl_kal_prcntage, Cell::lbl_or_prcntage, Cell::lbl_ek_min_prcntage,
                       Cell::lbl_ek_opt_prcntage, Cell::lbl_ek_max_prcntage, Cell::lbl_tr_prcntage,
                       Cell::lbl_kor_prcntage, Cell::lbl_kor_mark, Cell::lbl_man_prcntage, Cell::lbl_man_mark,
                       Cell::lbl_frdwnd_prcntage, Cell::lbl_bdwnd_prcntage, Cell::lbl_sk_mark, Cell::lbl_tr_mark,
                       Cell::lbl_ek_mark, Cell::lbl_or_mark, Cell::lbl_overall_mark})
        cells.set_text(label, start_text(label));
}

void FormCreate(Cells&) {}

}  // namespace calc

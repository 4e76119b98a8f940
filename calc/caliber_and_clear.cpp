// The caliber choice, Clear all and the window's creation handler: rules that
// only write fixed texts.
#include <exception>
#include <utility>

#include "rules.h"

namespace calc {

// Indexes 2 and 3 share "100", so "24" and "32" count alike. No selection (kNoItem, -1) falls to
// default, which also zeroes lbl_or_mark; a valid index leaves that mark as it was.
void caliber_rule(Cells& cells) {
    try {
        switch (cells.item_index()) {
            case 0: cells.set_text(Cell::lbl_kal_prcntage, "20"); break;
            case 1: cells.set_text(Cell::lbl_kal_prcntage, "70"); break;
            case 2:
            case 3: cells.set_text(Cell::lbl_kal_prcntage, "100"); break;
            case 4: cells.set_text(Cell::lbl_kal_prcntage, "500"); break;
            default:
                cells.set_text(Cell::lbl_kal_prcntage, "0");
                cells.set_text(Cell::lbl_or_mark, "0");
        }
    } catch (const std::exception&) {
        // A failure inside the switch ends with the same two texts as no selection.
        cells.set_text(Cell::lbl_kal_prcntage, "0");
        cells.set_text(Cell::lbl_or_mark, "0");
    }
}

// The total is worked out second, once the caliber texts are in place; a std::exception absorbed
// in caliber_rule does not stop it.
void cbo_kalChange(Cells& cells) {
    caliber_rule(cells);
    get_overall_mark(cells);
}

void btn_clear_allClick(Cells& cells) {
    for (Cell edit : {Cell::txt_frdwnd, Cell::txt_bdwnd, Cell::txt_man, Cell::txt_kor, Cell::txt_tr,
                      Cell::txt_ek_min, Cell::txt_ek_opt, Cell::txt_ek_max, Cell::txt_or})
        cells.clear_edit(edit);
    // This runs no rule, so the caliber percentage has to be blanked by the table below.
    cells.set_item_index(kNoItem);
    // These are the texts start_text gives: "" for percentages, "0" for marks and the total. A new
    // label needs an entry here too.
    const std::pair<Cell, const char*> labels[] = {
        {Cell::lbl_kal_prcntage, ""},    {Cell::lbl_or_prcntage, ""},     {Cell::lbl_ek_min_prcntage, ""},
        {Cell::lbl_ek_opt_prcntage, ""}, {Cell::lbl_ek_max_prcntage, ""}, {Cell::lbl_tr_prcntage, ""},
        {Cell::lbl_kor_prcntage, ""},    {Cell::lbl_kor_mark, "0"},       {Cell::lbl_man_prcntage, ""},
        {Cell::lbl_man_mark, "0"},       {Cell::lbl_frdwnd_prcntage, ""}, {Cell::lbl_bdwnd_prcntage, ""},
        {Cell::lbl_sk_mark, "0"},        {Cell::lbl_tr_mark, "0"},        {Cell::lbl_ek_mark, "0"},
        {Cell::lbl_or_mark, "0"},        {Cell::lbl_overall_mark, "0"},
    };
    for (const auto& [label, text] : labels) cells.set_text(label, text);
}

void FormCreate(Cells&) {}

}  // namespace calc

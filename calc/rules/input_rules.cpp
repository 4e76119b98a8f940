// The single-value inputs: one rule a row, each turning its input text into
// a percentage from 0 at the lowest accepted value to 100 at the highest.
#include <exception>

#include "calc/rules/cell_numbers.h"
#include "calc/rules/constants.h"
#include "calc/rules/input_ranges.h"
#include "calc/rules/rules.h"

namespace calc {

namespace {

namespace k = constants;

struct InputRow {
    Cell input;
    Cell percentage;
    Cell mark;
    Extended lowest;  // input_range(input)'s
    Extended highest;
    Extended (*percentage_of)(Extended v);  // evaluated left to right, as bracketed
    const char* percentage_on_failure;
};

const InputRow kHull{Cell::txt_kor, Cell::lbl_kor_prcntage, Cell::lbl_kor_mark, input_range(Cell::txt_kor).lowest,
                     input_range(Cell::txt_kor).highest,
                     [](Extended v) { return (v - 323) / 22177 * 100; }, "0"};
const InputRow kSpeed1{Cell::txt_frdwnd, Cell::lbl_frdwnd_prcntage, Cell::lbl_sk_mark,
                       input_range(Cell::txt_frdwnd).lowest, input_range(Cell::txt_frdwnd).highest,
                       [](Extended v) { return (v - 5) / k::k16_1 * 100; }, "0"};
const InputRow kSpeed2{Cell::txt_bdwnd, Cell::lbl_bdwnd_prcntage, Cell::lbl_sk_mark,
                       input_range(Cell::txt_bdwnd).lowest, input_range(Cell::txt_bdwnd).highest,
                       [](Extended v) { return (v - k::k0_8) / k::k9_7 * 100; }, "0"};
// A manoeuvrability text that does not parse leaves its percentage empty.
const InputRow kManoeuvre{Cell::txt_man, Cell::lbl_man_prcntage, Cell::lbl_man_mark,
                          input_range(Cell::txt_man).lowest, input_range(Cell::txt_man).highest,
                          [](Extended v) { return (v - 14) / 67 * 100; }, ""};
const InputRow kHold{Cell::txt_tr, Cell::lbl_tr_prcntage, Cell::lbl_tr_mark, input_range(Cell::txt_tr).lowest,
                     input_range(Cell::txt_tr).highest,
                     [](Extended v) {
                         const Extended a = (v - 300) / 8200 * 100;
                         const Extended b = 2 - v / 8500;
                         return b * a;
                     },
                     "0"};
const InputRow kGuns{Cell::txt_or, Cell::lbl_or_prcntage, Cell::lbl_or_mark, input_range(Cell::txt_or).lowest,
                     input_range(Cell::txt_or).highest,
                     [](Extended v) { return (v - 0) / 100 * 100; }, "0"};

void run_input_rule(Cells& cells, const InputRow& row) {
    try {
        const CellText input(cells, row.input);
        bool accepted = input.filled();
        if (accepted) {
            const Extended v = input.number();
            accepted = v >= row.lowest && v <= row.highest;
            if (accepted) set_hundredths(cells, row.percentage, row.percentage_of(v));
        }
        if (!accepted) {
            cells.set_text(row.percentage, "0");
            cells.set_text(row.mark, "0");
        }
    } catch (const std::exception&) {
        cells.set_text(row.percentage, row.percentage_on_failure);
        cells.set_text(row.mark, "0");
    }
}

}  // namespace

void hull_rule(Cells& cells) { run_input_rule(cells, kHull); }

void speed_rules(Cells& cells) {
    // Both values on every call, whichever was left.
    run_input_rule(cells, kSpeed1);
    run_input_rule(cells, kSpeed2);
}

void manoeuvre_rule(Cells& cells) { run_input_rule(cells, kManoeuvre); }
void hold_rule(Cells& cells) { run_input_rule(cells, kHold); }
void guns_rule(Cells& cells) { run_input_rule(cells, kGuns); }

}  // namespace calc

// Which rule leaving each edit runs.
#include "rules.h"

namespace calc {

// The two wnd edits share a rule, as do the three ek edits. A label gives nullptr, so the result
// must be tested before it is called.
Rule exit_rule(Cell edit) {
    switch (edit) {
        case Cell::txt_kor: return txt_korExit;
        case Cell::txt_frdwnd:
        case Cell::txt_bdwnd: return get_sk_mark;
        case Cell::txt_man: return txt_manExit;
        case Cell::txt_tr: return txt_trExit;
        case Cell::txt_or: return txt_orExit;
        case Cell::txt_ek_opt:
        case Cell::txt_ek_max:
        case Cell::txt_ek_min: return get_ek_mark;
        default: return nullptr;
    }
}

// Groups the edits as exit_rule does, with a different function for each group; a new edit needs a
// case in both switches or gets nullptr.
Rule input_rule(Cell edit) {
    switch (edit) {
        case Cell::txt_kor: return hull_rule;
        case Cell::txt_frdwnd:
        case Cell::txt_bdwnd: return speed_rules;
        case Cell::txt_man: return manoeuvre_rule;
        case Cell::txt_tr: return hold_rule;
        case Cell::txt_or: return guns_rule;
        case Cell::txt_ek_opt:
        case Cell::txt_ek_max:
        case Cell::txt_ek_min: return crew_rule;
        default: return nullptr;
    }
}

}  // namespace calc

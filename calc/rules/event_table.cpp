// Which rule leaving each edit runs: the one table of the exit events, used
// by the window, the web page and the tool alike.
#include <stdexcept>

#include "calc/rules/rules.h"

namespace calc {

namespace {

struct ExitWiring {
    Cell edit;
    Rule handler;     // the exit event's handler
    Rule input_part;  // what the handler does before its recomputation
};

// In the order of the edits' cells.
constexpr ExitWiring kExitWiring[kEditCount] = {
    {Cell::txt_kor, txt_korExit, hull_rule},
    {Cell::txt_frdwnd, get_sk_mark, speed_rules},
    {Cell::txt_man, txt_manExit, manoeuvre_rule},
    {Cell::txt_tr, txt_trExit, hold_rule},
    {Cell::txt_ek_opt, get_ek_mark, crew_rule},
    {Cell::txt_ek_max, get_ek_mark, crew_rule},
    {Cell::txt_ek_min, get_ek_mark, crew_rule},
    {Cell::txt_or, txt_orExit, guns_rule},
    {Cell::txt_bdwnd, get_sk_mark, speed_rules},
};

constexpr bool in_cell_order() {
    for (int i = 0; i < kEditCount; ++i)
        if (static_cast<int>(kExitWiring[i].edit) != i) return false;
    return true;
}
static_assert(in_cell_order());

const ExitWiring& wiring(Cell edit) {
    if (!is_edit(edit)) throw std::invalid_argument("only the edits have an exit rule");
    return kExitWiring[static_cast<int>(edit)];
}

}  // namespace

Rule exit_rule(Cell edit) { return wiring(edit).handler; }
Rule input_rule(Cell edit) { return wiring(edit).input_part; }

}  // namespace calc

// Which rule leaving each edit runs: the one table of the exit events, used
// by the window, the web page and the tool alike.
#include <array>
#include <stdexcept>

#include "calc/rules/evaluation.h"
#include "calc/rules/rules.h"
#include "calc/rules/tab_order.h"

namespace calc {

namespace {

struct ExitWiring {
    Cell edit;
    Rule input_part;                // what the handler does before its recomputation
    EvaluatedRule evaluated_part;  // the same with the path given
    Rule handler;                   // the exit event's handler: the part, then the recomputation
};

template <Rule input_part, EvaluatedRule evaluated_part>
constexpr ExitWiring wired(Cell edit) {
    return {edit, input_part, evaluated_part, then_recompute<input_part>};
}

// In the order of the edits' cells.
constexpr ExitWiring kExitWiring[kEditCount] = {
    wired<hull_rule, hull_rule>(Cell::txt_kor),
    wired<speed_rules, speed_rules>(Cell::txt_frdwnd),
    wired<manoeuvre_rule, manoeuvre_rule>(Cell::txt_man),
    wired<hold_rule, hold_rule>(Cell::txt_tr),
    wired<crew_rule, crew_rule>(Cell::txt_ek_opt),
    wired<crew_rule, crew_rule>(Cell::txt_ek_max),
    wired<crew_rule, crew_rule>(Cell::txt_ek_min),
    wired<guns_rule, guns_rule>(Cell::txt_or),
    wired<speed_rules, speed_rules>(Cell::txt_bdwnd),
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

namespace {

struct InputParts {
    std::array<Rule, kTabOrder.size()> parts{};
    std::array<EvaluatedRule, kTabOrder.size()> evaluated_parts{};
    std::size_t count = 0;
};

// Worked out once, at the first call: whether two parts are the same rule is
// a comparison of function addresses, which not every compiler takes as a
// constant (GCC with the sanitizers does not).
InputParts work_out_input_parts() {
    InputParts in_order;
    for (const FocusStop& stop : kTabOrder) {
        if (stop.kind == FocusStop::caliber_list) {
            in_order.parts[in_order.count] = nullptr;
            in_order.evaluated_parts[in_order.count++] = nullptr;
        } else if (stop.kind == FocusStop::edit) {
            const ExitWiring& wiring = kExitWiring[static_cast<int>(stop.cell)];
            bool seen = false;
            for (std::size_t i = 0; i < in_order.count; ++i) seen = seen || in_order.parts[i] == wiring.input_part;
            if (!seen) {
                in_order.parts[in_order.count] = wiring.input_part;
                in_order.evaluated_parts[in_order.count++] = wiring.evaluated_part;
            }
        }
    }
    return in_order;
}

const InputParts& input_parts() {
    static const InputParts in_order = work_out_input_parts();
    return in_order;
}

}  // namespace

std::span<const Rule> input_parts_in_tab_order() { return {input_parts().parts.data(), input_parts().count}; }

std::span<const EvaluatedRule> evaluated_input_parts_in_tab_order() {
    return {input_parts().evaluated_parts.data(), input_parts().count};
}

}  // namespace calc

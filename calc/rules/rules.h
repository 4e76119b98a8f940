// The rules' entry points: each input's part, the recomputation of the marks
// and the total, the exit and pick handlers, Clear all, the input parts in
// tab order. Each reads and sets cell texts through the six operations of
// Cells only and keeps no state; the window, the page, the tool's replay and
// rate_ship (ship.h, which rates every ship of a file or a fleet) call these
// same functions.
//
// Every input rule absorbs the failures of its own steps and writes its
// failure texts, then ends with one call of get_overall_mark, which lies
// outside that protection: an error there (calc::Exception) reaches the caller
// with the cells written before it kept.
#pragma once

#include <span>
#include <string>

#include "calc/arith/extended.h"
#include "calc/rules/cells.h"

namespace calc {

using Rule = void (*)(Cells&);

// Recomputes each mark whose percentage cells are all non-empty and rebuilds
// the total from the six mark texts. Raises EConvertError when a percentage or
// mark text does not parse (after the decimal separator changed).
void get_overall_mark(Cells& cells);

// ---- Input parts -----------------------------------------------------------
// What each handler does before its final call of get_overall_mark (below).
void hull_rule(Cells& cells);
void speed_rules(Cells& cells);  // both speed values, whichever was left
void manoeuvre_rule(Cells& cells);
void hold_rule(Cells& cells);
void guns_rule(Cells& cells);
void crew_rule(Cells& cells);  // the three crew inputs, judged together
void caliber_rule(Cells& cells);

// ---- Handlers ----------------------------------------------------------------
// Each exit and pick handler is its input part, then one recomputation,
// which lies outside the part's protection.
template <Rule input_part>
void then_recompute(Cells& cells) {
    input_part(cells);
    get_overall_mark(cells);
}

inline constexpr Rule txt_korExit = then_recompute<hull_rule>;
inline constexpr Rule get_sk_mark = then_recompute<speed_rules>;
inline constexpr Rule txt_manExit = then_recompute<manoeuvre_rule>;
inline constexpr Rule txt_trExit = then_recompute<hold_rule>;
inline constexpr Rule txt_orExit = then_recompute<guns_rule>;
inline constexpr Rule get_ek_mark = then_recompute<crew_rule>;
inline constexpr Rule cbo_kalChange = then_recompute<caliber_rule>;

// Every cell back to its start text; calls nothing else.
void btn_clear_allClick(Cells& cells);

// The window's creation handler: does nothing.
void FormCreate(Cells& cells);

// The rule that leaving an edit runs (the exit event's handler).
// Precondition, checked: is_edit(edit); otherwise std::invalid_argument.
Rule exit_rule(Cell edit);

// The input part of an edit's exit handler (same precondition).
Rule input_rule(Cell edit);

// The input parts in tab order, each once (a part that two or three edits
// share stands at the first of them), nullptr standing at the caliber list's
// stop: what leaving every input in turn runs once everything is typed.
std::span<const Rule> input_parts_in_tab_order();

// Shows a finished percentage or mark on a label: converted to double,
// rounded to hundredths, formatted with the cells' separator.
void set_hundredths(Cells& cells, Cell label, Extended value);

}  // namespace calc

// The rules of the calculator. Each reads and sets cell texts through the
// five cell operations only and keeps no state; the window's handlers and the
// command-line tool call these same functions.
//
// Every input rule absorbs the failures of its own steps and writes its
// failure texts, then ends with one call of get_overall_mark, which lies
// outside that protection: an error there (calc::Exception) reaches the caller
// with the cells written before it kept.
#pragma once

#include <string>

#include "calc/arith/extended.h"
#include "calc/rules/cells.h"

namespace calc {

// Single-value inputs: hull, the two speed values (always both), manoeuvrability,
// hold, guns.
void txt_korExit(Cells& cells);
void get_sk_mark(Cells& cells);
void txt_manExit(Cells& cells);
void txt_trExit(Cells& cells);
void txt_orExit(Cells& cells);

// The three crew inputs, judged together.
void get_ek_mark(Cells& cells);

// The caliber list's selection.
void cbo_kalChange(Cells& cells);

// Every cell back to its start text; calls nothing else.
void btn_clear_allClick(Cells& cells);

// The window's creation handler: does nothing.
void FormCreate(Cells& cells);

// Recomputes each mark whose percentage cells are all non-empty and rebuilds
// the total from the six mark texts. Raises EConvertError when a percentage or
// mark text does not parse (after the decimal separator changed).
void get_overall_mark(Cells& cells);

using Rule = void (*)(Cells&);

// The rule that leaving an edit runs (the exit event's handler).
// Precondition, checked: is_edit(edit); otherwise std::invalid_argument.
Rule exit_rule(Cell edit);

// ---- Input parts -----------------------------------------------------------
// What each handler does before its final call of get_overall_mark; each
// handler is its part, then that call.
//
// Running several parts and then get_overall_mark once leaves the same texts
// as running their handlers one after another, provided no recomputation
// fails (as none does while the decimal separator stays the same): the parts
// read only the edits and the list, never a cell that get_overall_mark
// writes; the last recomputation rewrites every mark whose percentages are
// then all filled; and a mark left alone by it had an empty percentage at
// the end, which no earlier recomputation can have followed unless a part
// emptied that percentage afterwards - and the one part that does
// (manoeuvrability, on failure) writes the mark itself right after.
void hull_rule(Cells& cells);
void speed_rules(Cells& cells);
void manoeuvre_rule(Cells& cells);
void hold_rule(Cells& cells);
void guns_rule(Cells& cells);
void crew_rule(Cells& cells);
void caliber_rule(Cells& cells);

// The input part of an edit's exit handler (same precondition).
Rule input_rule(Cell edit);

// Shows a finished percentage or mark on a label: converted to double,
// rounded to hundredths, formatted with the cells' separator (and the cells
// told what the text reads as, where that is known).
void set_hundredths(Cells& cells, Cell label, Extended value);

}  // namespace calc

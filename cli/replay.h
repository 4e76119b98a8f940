// Replay of user actions, one a line:
//   type CELL TEXT | leave CELL | pick N | click | separator C | show
// Blank lines and lines starting with "#" are skipped; a trailing CR is dropped.
#pragma once

#include <istream>
#include <ostream>

namespace shipmark {

// Runs the actions on one set of cells with the given starting decimal
// separator. "show" and failures that would reach the window's message box
// print one JSON line each on out. A line that is no action stops the run
// with "line N: ..." on err and returns 2; otherwise returns 0.
int run_replay(std::istream& in, std::ostream& out, std::ostream& err, char separator);

}  // namespace shipmark

// Replay of user actions, one a line:
//   type CELL TEXT | leave CELL | pick N | click | separator C | show
// Blank lines and lines starting with "#" are skipped; a trailing CR is dropped.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>

#include "cli/reading/input_limits.h"

namespace shipmark {

struct ReplayOptions {
    char decimal_separator = '.';  // the system's decimal symbol at start
    std::size_t max_line_bytes = kDefaultMaxRecordBytes;
    std::string input_name = "the input";
};

// Runs the actions on one set of cells. "show" and failures that would reach
// the window's message box print one JSON line each on out. A line that is no
// action, or is longer than the limit (found as soon as it passes it), stops
// the run with "line N: ..." on err and returns kBadInput; otherwise returns
// kAllRated. A read failure raises formats::InputError, a failed write OutputError.
int run_replay(std::istream& in, std::ostream& out, std::ostream& err, const ReplayOptions& options);

}  // namespace shipmark

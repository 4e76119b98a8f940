// The command line: which mode, on what, with which settings.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "cli/batch/batch.h"
#include "cli/one_ship/one_ship.h"
#include "cli/replay/replay.h"

namespace shipmark {

struct Options {
    enum class Mode { batch, replay, one_ship, advise } mode = Mode::batch;
    std::string path;  // the batch's or the replay's input; "-" for standard input
    BatchOptions batch;
    ReplayOptions replay;
    ShipInputs ship{'.'};  // its separator: the one ship's numbers'
    std::string caliber_text;
    std::string target;  // --advise: the total to reach (empty: none)
    std::optional<OutputFormat> advice_format;  // --advise: rows of this format, not a table
    char separator = '.';
    bool quiet = false;    // no progress line
};

// The options of argv, or the status to exit with: after printing help or
// the version on out (checked), or the error on err.
struct ParsedOptions {
    std::optional<Options> options;
    int status = 0;
};
ParsedOptions parse_options(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace shipmark

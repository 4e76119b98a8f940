// Batch rating: a CSV file of ships in, one rated ship a row out.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "formats/rated_rows.h"
#include "cli/reading/input_limits.h"
#include "cli/writing/progress_line.h"

namespace shipmark {

using formats::OutputFormat;

struct BatchOptions {
    OutputFormat format = OutputFormat::csv;
    // Unset: "," when the file is separated by semicolons (as spreadsheets
    // write it where the comma is the decimal separator), "." otherwise.
    std::optional<char> decimal_separator;
    // Unset: detected from the header line (comma, semicolon or tab).
    std::optional<char> delimiter;
    // A text that is not a number makes its row an error, not a warning.
    bool strict = false;
    // A record longer than this is reported and skipped without being held;
    // a header longer than this is refused at once.
    std::size_t max_record_bytes = kDefaultMaxRecordBytes;
    // How messages name the input.
    std::string input_name = "the input";
    // Threads rating rows (0: the processors available). The output is the
    // same, byte for byte, whatever their number.
    int jobs = 0;
    // The input's size in bytes where known (a regular file): the progress
    // line gives a percentage.
    long long input_size = -1;
    // A progress line on err while the work lasts more than a second, cut to
    // the terminal's width as it is now (0: unknown), drawn with escapes only
    // where the terminal takes them.
    bool progress = false;
    std::function<int()> terminal_columns = [] { return 0; };
    Terminal terminal = Terminal::plain;
};

// Rates every row of the CSV on in. The output holds each row's own columns,
// then the percentages, the marks and the total that the header does not
// already name (those are recomputed in place). A row that cannot be rated
// is reported on err as "row N (line L): ..." and left out; a text that is
// not a number is named in a warning. Returns kAllRated, kRowLeftOut,
// kBadInput for a header that cannot be used, or 128 + the signal when a stop
// was asked for (the output then ends with a whole row). A read failure
// raises formats::InputError, a failed write OutputError.
int run_batch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options);

}  // namespace shipmark

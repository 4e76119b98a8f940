// shipmark-rate: the ship mark calculator without a window.
//   shipmark-rate FILE                  rate every ship of a CSV file
//   shipmark-rate --replay FILE         replay user actions
//   shipmark-rate --hull 900 ...        rate one ship given as options
//   shipmark-rate --advise --hull 900 ...  what changes do to that ship
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>

#include "cli/advise/advise.h"
#include "cli/failures.h"
#include "cli/options/options.h"
#include "cli/reading/input_file.h"
#include "cli/status.h"
#include "cli/stop_request.h"
#include "cli/writing/fd_output_buffer.h"
#include "cli/writing/progress_line.h"

namespace {

using namespace shipmark;

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
    ParsedOptions parsed = parse_options(argc, argv, out, err);
    if (!parsed.options) return parsed.status;
    Options& options = *parsed.options;
    if (options.mode == Options::Mode::one_ship)
        return print_one_ship(options.ship, options.caliber_text, out, err, options.batch.strict);
    if (options.mode == Options::Mode::advise)
        return print_advice(options.ship, options.target, options.advice_format, out, err);

    InputFile input;
    if (!input.open(options.path)) {
        err << "shipmark-rate: cannot read " << options.path << ": " << std::strerror(errno) << '\n';
        return kBadInput;
    }
    if (output_is_the_input(input.fd(), STDOUT_FILENO)) {
        err << "shipmark-rate: the output is the input file " << input.name()
            << ": reading it would never end, or overwrite what is still unread; write to another file\n";
        return kBadInput;
    }
    if (options.mode == Options::Mode::replay) {
        options.replay.input_name = input.name();
        return run_replay(input.stream(), out, err, options.replay);
    }
    options.batch.input_name = input.name();
    options.batch.input_size = input.size();
    options.batch.progress = !options.quiet && shows_progress(STDOUT_FILENO, STDERR_FILENO);
    options.batch.terminal_columns = [] { return terminal_columns(STDERR_FILENO); };
    options.batch.terminal = terminal_kind(std::getenv("TERM"));
    return run_batch(input.stream(), out, err, options.batch);
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe or a file-size limit is a failed write, reported as one,
    // not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    catch_stop_signals();
    std::ios::sync_with_stdio(false);
    FdOutputBuffer out_buffer(STDOUT_FILENO, stop_requested, end_as_stopped);
    std::ostream out(&out_buffer);
    try {
        return report_failures(out, std::cerr, [&] { return run(argc, argv, out, std::cerr); });
    } catch (const std::bad_alloc&) {
        std::cerr << "shipmark-rate: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "shipmark-rate: internal failure: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "shipmark-rate: internal failure\n";
    }
    return kInternalFailure;
}

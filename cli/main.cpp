// shipmark-rate: the ship mark calculator without a window.
//   shipmark-rate FILE                  rate every ship of a CSV file
//   shipmark-rate --replay FILE         replay user actions
//   shipmark-rate --hull 900 ...        rate one ship given as options
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>
#include <string>

#include "batch.h"
#include "calc/rules/ship_columns.h"
#include "io.h"
#include "one_ship.h"
#include "replay.h"
#include "separator_option.h"
#include "ship.h"
#include "status.h"

#ifndef SHIPMARK_VERSION
#define SHIPMARK_VERSION "0"
#endif

namespace {

using namespace shipmark;

constexpr const char* kFooter =
    "Replay actions, one a line: type CELL TEXT | leave CELL | pick N | click | separator C | show.\n"
    "CSV input columns (any case, in any order; other columns pass through): hull, speed1, speed2,\n"
    "manoeuvrability, hold, crew_min, crew_opt, crew_max, guns, caliber. The delimiter (comma, semicolon\n"
    "or tab) is found from the header; a semicolon file reads decimal commas unless --decimal-separator\n"
    "says otherwise.\n"
    "Exit status: 0 all rated; 1 a row or the ship could not be rated (with --strict also a row holding\n"
    "a text that is not a number); 2 bad options, an input that cannot be read, a header without the\n"
    "input columns, a bad or too long replay line; 3 the output could not be written; 4 an internal\n"
    "failure such as running out of memory.";

// An open input: standard input for "-", otherwise the named file.
struct Input {
    int fd = -1;
    std::string name;
    std::unique_ptr<FdInputBuffer> buffer;
    std::unique_ptr<std::istream> stream;
    ~Input() {
        if (fd > STDIN_FILENO) ::close(fd);
    }
};

bool open_input(const std::string& path, Input& input) {
    input.name = path == "-" ? "standard input" : path;
    input.fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (input.fd < 0) return false;
    input.buffer = std::make_unique<FdInputBuffer>(input.fd);
    input.stream = std::make_unique<std::istream>(input.buffer.get());
    return true;
}

std::optional<char> parse_delimiter(const std::string& text) {
    if (text == "tab" || text == "\\t" || text == "\t") return '\t';
    if (text.size() == 1 && std::ispunct(static_cast<unsigned char>(text[0])) && text[0] != '"') return text[0];
    return std::nullopt;
}

int run(int argc, char** argv, std::ostream& out) {
    CLI::App app{"Rates sailing ships exactly as the ship mark calculator window does."};
    app.set_version_flag("--version", std::string("shipmark-rate ") + SHIPMARK_VERSION);
    app.footer(kFooter);

    std::string csv_path, replay_path, format = "csv", separator_text, delimiter_text;
    bool strict = false;
    int jobs = 0;
    std::size_t max_record_bytes = kDefaultMaxRecordBytes;
    auto* file = app.add_option("FILE", csv_path, "CSV file of ships to rate ('-' for standard input)");
    auto* replay = app.add_option("--replay", replay_path, "replay the user actions in FILE ('-' for standard input)");
    app.add_option("--format", format, "batch output: csv or json")->check(CLI::IsMember({"csv", "json"}));
    auto* separator = app.add_option("--decimal-separator", separator_text,
                                     "decimal separator of numbers read and written (default '.', ',' for a "
                                     "semicolon-separated file)");
    auto* delimiter = app.add_option("--delimiter", delimiter_text,
                                     "CSV field delimiter: ',', ';', 'tab' or other punctuation (default: found "
                                     "from the header line; the output keeps it)");
    app.add_flag("--strict", strict, "a text that is not a number leaves its row out (status 1)");
    app.add_option("--jobs", jobs, "threads rating rows (default: the processors available); the output is the same")
        ->check(CLI::Range(1, 1024));
    app.add_option("--max-record-bytes", max_record_bytes,
                   "longest CSV record or replay line taken, in bytes (default 1048576)")
        ->check(CLI::PositiveNumber);

    ShipInputs ship;
    std::string caliber;
    std::vector<CLI::Option*> ship_options;
    for (const auto& column : calc::kInputColumns) {
        std::string flag = "--" + std::string(column.name);
        std::replace(flag.begin(), flag.end(), '_', '-');
        ship_options.push_back(app.add_option(flag, ship.text(column.cell),
                                              "one ship: " + std::string(calc::facts(column.cell).meaning))
                                   ->group("One ship"));
    }
    ship_options.push_back(
        app.add_option("--caliber", caliber, "one ship: caliber, one of 12, 16, 24, 32, 48")->group("One ship"));

    char sep = '.';
    std::optional<char> delim;
    try {
        app.parse(argc, argv);
        if (separator->count()) {
            if (separator_text.size() != 1 || !usable_separator_option(separator_text[0]))
                throw CLI::ValidationError("--decimal-separator", std::string("takes ") + kSeparatorRule);
            sep = separator_text[0];
        }
        if (delimiter->count()) {
            delim = parse_delimiter(delimiter_text);
            if (!delim)
                throw CLI::ValidationError("--delimiter", "takes ',', ';', 'tab' or another punctuation character "
                                                          "other than the double quote");
        }
        if ((file->count() && csv_path.empty()) || (replay->count() && replay_path.empty()))
            throw CLI::ValidationError("an empty file name names no file; '-' reads standard input");
        const bool one_ship = std::any_of(ship_options.begin(), ship_options.end(), [](auto* o) { return o->count(); });
        const int modes = (file->count() > 0) + (replay->count() > 0) + one_ship;
        if (modes != 1)
            throw CLI::ValidationError(modes == 0 ? "give a CSV FILE, --replay FILE or the options of one ship"
                                                  : "give only one of: a CSV FILE, --replay FILE, one ship's options");
        if (one_ship && !caliber.empty() && !caliber_index(caliber))
            throw CLI::ValidationError("--caliber", "must be one of 12, 16, 24, 32, 48");
        if (!file->count()) {
            for (const char* batch_only : {"--format", "--delimiter", "--strict", "--jobs"})
                if (app.count(batch_only))
                    throw CLI::ValidationError(batch_only, "applies to CSV batch rating only");
        }
        if (!file->count() && !replay->count() && app.count("--max-record-bytes"))
            throw CLI::ValidationError("--max-record-bytes", "applies to a CSV file or a replay only");
    } catch (const CLI::ParseError& e) {
        // Help and version go to the checked output; errors to standard error.
        std::ostringstream shown, errors;
        const int status = app.exit(e, shown, errors);
        std::cerr << errors.str();
        out << shown.str();
        flush_output(out);
        return status == 0 ? kAllRated : kBadInput;
    }

    if (!file->count() && !replay->count()) {
        ship.caliber = caliber.empty() ? std::nullopt : caliber_index(caliber);
        return print_one_ship(ship, caliber, out, std::cerr, sep);
    }

    const std::string& path = replay->count() ? replay_path : csv_path;
    Input input;
    if (!open_input(path, input)) {
        std::cerr << "shipmark-rate: cannot read " << path << ": " << std::strerror(errno) << '\n';
        return kBadInput;
    }
    if (replay->count()) {
        ReplayOptions options;
        options.decimal_separator = sep;
        options.max_line_bytes = max_record_bytes;
        options.input_name = input.name;
        return run_replay(*input.stream, out, std::cerr, options);
    }
    BatchOptions options;
    options.format = format == "json" ? OutputFormat::json : OutputFormat::csv;
    if (separator->count()) options.decimal_separator = sep;
    options.delimiter = delim;
    options.strict = strict;
    options.max_record_bytes = max_record_bytes;
    options.input_name = input.name;
    options.jobs = jobs;
    return run_batch(*input.stream, out, std::cerr, options);
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe is a failed write, reported as one, not a silent end.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    FdOutputBuffer out_buffer(STDOUT_FILENO);
    std::ostream out(&out_buffer);
    try {
        return report_failures(out, std::cerr, [&] { return run(argc, argv, out); });
    } catch (const std::bad_alloc&) {
        std::cerr << "shipmark-rate: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "shipmark-rate: internal failure: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "shipmark-rate: internal failure\n";
    }
    return kInternalFailure;
}

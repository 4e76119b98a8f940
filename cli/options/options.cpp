#include "cli/options/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "calc/advice/explanations.h"
#include "calc/rules/ship.h"
#include "calc/rules/tab_order.h"
#include "calc/text/decimal_separator.h"
#include "calc/text/number_text.h"
#include "formats/columns.h"
#include "formats/dialect.h"
#include "cli/status.h"
#include "cli/writing/output_error.h"

#ifndef SHIPMARK_VERSION
#define SHIPMARK_VERSION "0"
#endif

namespace shipmark {

namespace {

// What each input and mark is, from the rules' own tables.
std::string inputs_and_marks() {
    std::string text = "\n\nInputs (in the window's tab order):\n";
    for (const calc::FocusStop& stop : calc::kTabOrder) {
        if (stop.kind == calc::FocusStop::edit) text += "  " + calc::advice::input_explanation(stop.cell) + "\n";
        if (stop.kind == calc::FocusStop::caliber_list) text += "  " + calc::advice::caliber_explanation() + "\n";
    }
    text += "Marks:\n";
    for (const calc::CellFacts& cell : calc::kCells)
        if (cell.kind == calc::CellKind::mark || cell.kind == calc::CellKind::overall)
            text += "  " + calc::advice::mark_explanation(cell.cell) + "\n";
    text.pop_back();
    return text;
}

// The cells a replay names, with what each holds, in lines of at most 100 columns.
std::string replay_cells() {
    std::string text, line = "Replay CELL names:";
    for (const calc::CellFacts& cell : calc::kCells) {
        const std::string item = " " + std::string(cell.name) + " (" + std::string(cell.meaning) + ")" +
                                 (cell.cell == calc::Cell::lbl_overall_mark ? ";" : ",");
        if (line.size() + item.size() > 100) {
            text += line + "\n";
            line = " ";
        }
        line += item;
    }
    return text + line + " pick N takes the caliber list's item (0 to 4; -1: none).\n";
}

std::string footer() {
    return std::string("Replay actions, one a line: type CELL TEXT | leave CELL | pick N | click | separator C | show.\n") +
           replay_cells() + std::string(
               "CSV input columns (any case, in any order; other columns pass through): hull, speed1, speed2,\n"
               "manoeuvrability, hold, crew_min, crew_opt, crew_max, guns, caliber. The delimiter (comma, semicolon\n"
               "or tab) is found from the header; a semicolon file reads decimal commas unless --decimal-separator\n"
               "says otherwise.\n"
               "Exit status: 0 all rated; 1 a row or the ship could not be rated (with --strict also a row holding\n"
               "a text that is not a number); 2 bad options, an input that cannot be read, a header without the\n"
               "input columns, a bad or too long replay line; 3 the output could not be written; 4 an internal\n"
               "failure such as running out of memory; 130 stopped by Ctrl+C (the output ends with a whole row).") +
           inputs_and_marks();
}

}  // namespace

ParsedOptions parse_options(int argc, char** argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Rates sailing ships exactly as the ship mark calculator window does.", "shipmark-rate"};
    app.set_version_flag("--version", std::string("shipmark-rate ") + SHIPMARK_VERSION);
    app.footer(footer());

    Options options;
    std::string csv_path, replay_path, format = "csv", separator_text, delimiter_text;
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
    app.add_flag("--strict", options.batch.strict,
                 "a text that is not a number leaves its row (or the one ship) out (status 1)");
    app.add_option("--jobs", jobs, "threads rating rows (default: the processors available); the output is the same")
        ->check(CLI::Range(1, 1024));
    app.add_option("--max-record-bytes", max_record_bytes,
                   "longest CSV record or replay line taken, in bytes, its line end not counted (default 1048576)")
        ->check(CLI::PositiveNumber);
    app.add_flag("--quiet", options.quiet, "no progress line on a terminal");
    bool advise = false;
    app.add_flag("--advise", advise,
                 "one ship: what each change does (each input up and down 10 %, its best value, each caliber), "
                 "ranked by total change; a table, or with --format one row per ship: kind, change, input, the "
                 "batch's columns, total_change")
        ->group("One ship");
    auto* target = app.add_option("--target", options.target,
                                  "with --advise: the total to reach; says what each input alone takes")
                       ->group("One ship");

    std::vector<CLI::Option*> ship_options;
    for (const auto& column : formats::kInputColumns) {
        std::string flag = "--" + std::string(column.name);
        std::replace(flag.begin(), flag.end(), '_', '-');
        ship_options.push_back(app.add_option(flag, options.ship.text(column.cell),
                                              "one ship: " + std::string(calc::facts(column.cell).meaning))
                                   ->group("One ship"));
    }
    const std::string items(calc::caliber_items_text());
    ship_options.push_back(
        app.add_option("--caliber", options.caliber_text, "one ship: caliber, one of " + items)->group("One ship"));

    try {
        app.parse(argc, argv);
        if (separator->count()) {
            if (separator_text.size() != 1 || !calc::usable_decimal_separator(separator_text[0]))
                throw CLI::ValidationError("--decimal-separator", std::string("takes ") + calc::kDecimalSeparatorRule);
            options.separator = separator_text[0];
            options.batch.decimal_separator = separator_text[0];
        }
        if (delimiter->count()) {
            options.batch.delimiter = formats::delimiter_named(delimiter_text);
            if (!options.batch.delimiter)
                throw CLI::ValidationError("--delimiter", std::string("takes ") + formats::kDelimiterRule);
        }
        if ((file->count() && csv_path.empty()) || (replay->count() && replay_path.empty()))
            throw CLI::ValidationError("an empty file name names no file; '-' reads standard input");
        const bool one_ship = std::any_of(ship_options.begin(), ship_options.end(), [](auto* o) { return o->count(); });
        const int modes = (file->count() > 0) + (replay->count() > 0) + one_ship;
        if (modes != 1)
            throw CLI::ValidationError(modes == 0 ? "give a CSV FILE, --replay FILE or the options of one ship"
                                                  : "give only one of: a CSV FILE, --replay FILE, one ship's options");
        if ((advise || target->count()) && !one_ship)
            throw CLI::ValidationError(advise ? "--advise" : "--target", "takes the options of one ship");
        if (target->count() && !advise) throw CLI::ValidationError("--target", "applies to --advise only");
        if (target->count() && !calc::IsNumberText(options.target, options.separator))
            throw CLI::ValidationError("--target", "takes a number");
        if (one_ship && !options.caliber_text.empty() && !calc::caliber_index(options.caliber_text))
            throw CLI::ValidationError("--caliber", "must be one of " + items);
        if (!file->count()) {
            for (const char* batch_only : {"--format", "--delimiter", "--strict", "--jobs"})
                if (app.count(batch_only) && !(advise && std::string_view(batch_only) == "--format") &&
                    !(one_ship && !advise && std::string_view(batch_only) == "--strict"))
                    throw CLI::ValidationError(batch_only, "applies to CSV batch rating only");
        }
        if (!file->count() && !replay->count() && app.count("--max-record-bytes"))
            throw CLI::ValidationError("--max-record-bytes", "applies to a CSV file or a replay only");
    } catch (const CLI::ParseError& e) {
        // Help and version go to the checked output; errors to standard error.
        std::ostringstream shown, errors;
        const int status = app.exit(e, shown, errors);
        err << errors.str();
        out << shown.str();
        flush_output(out);
        return {std::nullopt, status == 0 ? kAllRated : kBadInput};
    }

    if (file->count()) {
        options.mode = Options::Mode::batch;
        options.path = csv_path;
    } else if (replay->count()) {
        options.mode = Options::Mode::replay;
        options.path = replay_path;
    } else {
        options.mode = advise ? Options::Mode::advise : Options::Mode::one_ship;
        if (advise && app.count("--format"))
            options.advice_format = format == "json" ? OutputFormat::json : OutputFormat::csv;
        options.ship.caliber = options.caliber_text.empty() ? std::nullopt : calc::caliber_index(options.caliber_text);
        options.ship.separator = options.separator;
    }
    options.batch.format = format == "json" ? OutputFormat::json : OutputFormat::csv;
    options.batch.max_record_bytes = max_record_bytes;
    options.batch.jobs = jobs;
    options.replay.decimal_separator = options.separator;
    options.replay.max_line_bytes = max_record_bytes;
    return {std::move(options), kAllRated};
}

}  // namespace shipmark

// shipmark-rate: the ship mark calculator without a window.
//   shipmark-rate FILE                  rate every ship of a CSV file
//   shipmark-rate --replay FILE         replay user actions
//   shipmark-rate --hull 900 ...        rate one ship given as options
#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "batch.h"
#include "calc/text/decimal_separator.h"
#include "columns.h"
#include "one_ship.h"
#include "replay.h"
#include "ship.h"

#ifndef SHIPMARK_VERSION
#define SHIPMARK_VERSION "0"
#endif

namespace {

constexpr int kUsageError = 2;

// Standard input for "-", otherwise the named file; null when it cannot be read.
std::istream* open_input(const std::string& path, std::unique_ptr<std::ifstream>& file) {
    if (path == "-") return &std::cin;
    file = std::make_unique<std::ifstream>(path, std::ios::binary);
    return *file ? file.get() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Rates sailing ships exactly as the ship mark calculator window does."};
    app.set_version_flag("--version", std::string("shipmark-rate ") + SHIPMARK_VERSION);
    app.footer(
        "Replay actions, one a line: type CELL TEXT | leave CELL | pick N | click | separator C | show.\n"
        "CSV input columns: hull, speed1, speed2, manoeuvrability, hold, crew_min, crew_opt, crew_max,\n"
        "guns, caliber; other columns pass through. Exit status: 0 all rated, 1 a row or ship could not\n"
        "be rated, 2 bad options, unreadable input, a bad header or a bad replay line.");

    std::string csv_path, replay_path, format = "csv", separator = ".";
    app.add_option("FILE", csv_path, "CSV file of ships to rate ('-' for standard input)");
    auto* replay = app.add_option("--replay", replay_path, "replay the user actions in FILE ('-' for standard input)");
    app.add_option("--format", format, "batch output: csv or json")->check(CLI::IsMember({"csv", "json"}));
    app.add_option("--decimal-separator", separator, "decimal separator of numbers read and written (default '.')");

    shipmark::ShipInputs ship;
    std::string caliber;
    std::vector<CLI::Option*> ship_options;
    for (const auto& column : shipmark::kInputColumns) {
        std::string flag = "--" + std::string(column.name);
        std::replace(flag.begin(), flag.end(), '_', '-');
        ship_options.push_back(app.add_option(flag, ship.text(column.cell),
                                              "one ship: " + std::string(calc::facts(column.cell).meaning))
                                   ->group("One ship"));
    }
    ship_options.push_back(
        app.add_option("--caliber", caliber, "one ship: caliber, one of 12, 16, 24, 32, 48")->group("One ship"));

    try {
        app.parse(argc, argv);
        if (separator.size() != 1 || !calc::usable_decimal_separator(separator[0]))
            throw CLI::ValidationError("--decimal-separator",
                                       "takes one character that is not a digit, sign, exponent letter or blank");
        const bool one_ship = std::any_of(ship_options.begin(), ship_options.end(), [](auto* o) { return o->count(); });
        const int modes = (!csv_path.empty()) + (replay->count() > 0) + one_ship;
        if (modes != 1)
            throw CLI::ValidationError(modes == 0 ? "give a CSV FILE, --replay FILE or the options of one ship"
                                                  : "give only one of: a CSV FILE, --replay FILE, one ship's options");
        if (one_ship && !caliber.empty() && !shipmark::caliber_index(caliber))
            throw CLI::ValidationError("--caliber", "must be one of 12, 16, 24, 32, 48");
        if (app.count("--format") && csv_path.empty())
            throw CLI::ValidationError("--format", "applies to CSV batch rating only");
    } catch (const CLI::ParseError& e) {
        const int status = app.exit(e);
        return status == 0 ? 0 : kUsageError;
    }

    const char sep = separator[0];
    if (csv_path.empty() && replay_path.empty()) {
        ship.caliber = caliber.empty() ? std::nullopt : shipmark::caliber_index(caliber);
        return shipmark::print_one_ship(ship, caliber, std::cout, std::cerr, sep);
    }

    const std::string& path = replay_path.empty() ? csv_path : replay_path;
    std::unique_ptr<std::ifstream> file;
    std::istream* in = open_input(path, file);
    if (in == nullptr) {
        std::cerr << "shipmark-rate: cannot read '" << path << "'\n";
        return kUsageError;
    }
    std::ios::sync_with_stdio(false);
    if (!replay_path.empty()) return shipmark::run_replay(*in, std::cout, std::cerr, sep);
    const auto output = format == "json" ? shipmark::OutputFormat::json : shipmark::OutputFormat::csv;
    return shipmark::run_batch(*in, std::cout, std::cerr, output, sep);
}

// The CSV batch on arbitrary bytes, in any dialect the tool accepts, fed in
// chunks of arbitrary sizes. The first byte chooses the dialect and the
// chunking; the rest is the file. Properties, beyond not crashing, on every
// input:
//  * every record after the header yields exactly one output row or one
//    message (warnings aside), and the status says which happened;
// and, each costing another rating or more, on a sample of the inputs (one
// in kCheckedEvery, chosen by the bytes, so that a finding reproduces), or
// on every input where SHIPMARK_FUZZ_EVERY_CHECK is set (the regressions):
//  * the bytes arriving in other chunks change nothing;
//  * the fleet the window and the page hold, read from the same bytes, has
//    the batch's rows as its rated rows and the batch's messages as its
//    problems, and writing all its rows and reading them again keeps them;
//  * every JSON line parses, one a rated row;
//  * rated on several threads, the output and messages are the same;
//  * rating the output again, in the same dialect and with the same
//    record limit, reproduces it.
// Run with -timeout: no input may take more than time linear in its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/batch/batch.h"
#include "cli/status.h"
#include "formats/csv_reader.h"
#include "formats/dialect.h"
#include "formats/fleet.h"
#include "formats/header.h"
#include "tests/chunked_input.h"

namespace {

constexpr std::size_t kLimit = 4096;
// The share of inputs that get the checks costing more ratings: rating an
// input in small chunks costs several times rating it whole, and the fuzzer
// finds new inputs faster than it could check them all.
constexpr std::size_t kCheckedEvery = 32;

struct Dialect {
    std::optional<char> delimiter;
    std::optional<char> separator;
};

// Every delimiter and separator kind the options take: found or given,
// those number texts can hold included.
Dialect dialect_of(std::uint8_t choice) {
    static const std::optional<char> kDelimiters[] = {std::nullopt, ',', ';', '\t', '|', '-', '.', '#'};
    static const std::optional<char> kSeparators[] = {std::nullopt, '.', ',', ';', '/', '#', '.', std::nullopt};
    return {kDelimiters[choice & 7], kSeparators[(choice >> 3) & 7]};
}

struct Run {
    int status;
    std::string out, err;
};

Run rate(const std::string& input, const Dialect& dialect, shipmark::OutputFormat format, std::size_t limit,
         std::vector<std::size_t> chunks = {}, int jobs = 1) {
    ChunkedInput buffer(input, std::move(chunks));
    std::istream in(&buffer);
    std::ostringstream out, err;
    shipmark::BatchOptions options;
    options.format = format;
    options.delimiter = dialect.delimiter;
    options.decimal_separator = dialect.separator;
    options.max_record_bytes = limit;
    options.jobs = jobs;
    const int status = shipmark::run_batch(in, out, err, options);
    return {status, out.str(), err.str()};
}

// Records after the header, as the tool reads them (its header read by the
// same reader, with the same delimiter).
long records_after_header(std::string_view text, std::optional<char> given, std::size_t limit, char& delimiter) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    delimiter = given ? *given : shipmark::formats::detect_delimiter(text);
    shipmark::formats::StringSource source(text);
    shipmark::formats::CsvReader<shipmark::formats::StringSource> header(source, delimiter, limit,
                                                                        shipmark::formats::OverLimit::stop);
    std::vector<std::string> fields;
    std::string error;
    if (!header.next(fields, error)) return -1;
    shipmark::formats::CsvReader<shipmark::formats::StringSource> rows(source, delimiter, limit);
    long records = 0;
    while (rows.next(fields, error)) ++records;
    return records;
}

// What a batch rated, counted: its output rows and the input's delimiter
// (for the output's header is read with it).
struct Rated {
    long rows;
    char delimiter;
};

// One output row or one message for every record; std::nullopt where the
// header was refused (and nothing written).
std::optional<Rated> check_every_record_accounted_for(const std::string& input, const Dialect& dialect, const Run& csv) {
    long errors = 0, header_lines = 0;
    std::istringstream messages(csv.err);
    for (std::string line; std::getline(messages, line);) {
        if (line.rfind("row ", 0) == 0) {
            // "row N (line L): " then the message; the message itself may
            // quote a text that holds "): warning: ".
            if (line.compare(line.find("): "), 12, "): warning: ") != 0) ++errors;
        } else if (line.rfind("header: ", 0) == 0) {
            ++header_lines;
        } else {
            std::abort();
        }
    }
    if (csv.status == shipmark::kBadInput) {
        if (header_lines == 0 || !csv.out.empty()) std::abort();
        return std::nullopt;
    }
    char delimiter = ',';
    const long records = records_after_header(input, dialect.delimiter, kLimit, delimiter);
    char output_delimiter = ',';
    const long rated = records_after_header(csv.out, delimiter, csv.out.size() + 1, output_delimiter);
    if (records < 0 || rated + errors != records) std::abort();
    if ((csv.status == shipmark::kRowLeftOut) != (errors > 0)) std::abort();
    return Rated{rated, delimiter};
}

// The same bytes in small chunks of sizes drawn from the input itself.
std::vector<std::size_t> chunks_of(const std::string& input) {
    std::vector<std::size_t> chunks;
    for (std::size_t i = 0; i < 5 && i < input.size(); ++i) chunks.push_back(1 + static_cast<unsigned char>(input[i]) % 7);
    return chunks;
}

void check_chunks_change_nothing(const std::string& input, const Dialect& dialect, const Run& csv) {
    const Run chunked = rate(input, dialect, shipmark::OutputFormat::csv, kLimit, chunks_of(input));
    if (chunked.out != csv.out || chunked.err != csv.err || chunked.status != csv.status) std::abort();
}

// The fleet: the same step and the same writer as the batch.
void check_fleet_is_the_batch(const std::string& input, const Dialect& dialect, const Run& csv) {
    ChunkedInput buffer(input, chunks_of(input));
    std::istream in(&buffer);
    std::string problems;
    const auto fleet = shipmark::formats::Fleet::read(
        in, "the input", shipmark::formats::FleetDialect{dialect.delimiter, dialect.separator, kLimit}, problems);
    if (problems != csv.err || fleet.has_value() != (csv.status != shipmark::kBadInput)) std::abort();
    if (!fleet) return;
    if (fleet->rated_csv() != csv.out) std::abort();
    std::string again_problems;
    const auto again = shipmark::formats::Fleet::read(
        fleet->csv(), shipmark::formats::FleetDialect{fleet->delimiter(), fleet->separator(), kLimit}, again_problems);
    if (!again || again->size() != fleet->size() - fleet->count(shipmark::formats::Fleet::RowKind::lost))
        std::abort();
}

// The same rows as JSON: one valid line each.
void check_json_lines(const std::string& input, const Dialect& dialect, const Run& csv, long rated) {
    const Run json = rate(input, dialect, shipmark::OutputFormat::json, kLimit);
    long lines = 0;
    std::istringstream objects(json.out);
    for (std::string line; std::getline(objects, line); ++lines)
        if (!nlohmann::json::accept(line)) std::abort();
    if (lines != rated || json.status != csv.status) std::abort();
}

void check_threads_change_nothing(const std::string& input, const Dialect& dialect, const Run& csv) {
    const Run threaded = rate(input, dialect, shipmark::OutputFormat::csv, kLimit, {}, 3);
    if (threaded.out != csv.out || threaded.err != csv.err || threaded.status != csv.status) std::abort();
}

// Rated again in the same dialect and with the same record limit (rows and
// header written keep to it), the output is the same.
void check_output_rates_to_itself(const Dialect& dialect, const Run& csv, char delimiter) {
    const Dialect again_dialect{delimiter, dialect.separator};
    const Run again = rate(csv.out, again_dialect, shipmark::OutputFormat::csv, kLimit);
    if (again.out != csv.out || again.status != shipmark::kAllRated) std::abort();
}

bool every_check = false;  // set once, before the first input

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    every_check = std::getenv("SHIPMARK_FUZZ_EVERY_CHECK") != nullptr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Dialect dialect = dialect_of(data[0]);
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const Run csv = rate(input, dialect, shipmark::OutputFormat::csv, kLimit);
    const std::optional<Rated> rated = check_every_record_accounted_for(input, dialect, csv);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!every_check && std::hash<std::string_view>{}(bytes) % kCheckedEvery != 0) return 0;
    check_chunks_change_nothing(input, dialect, csv);
    check_fleet_is_the_batch(input, dialect, csv);
    if (!rated) return 0;
    check_json_lines(input, dialect, csv, rated->rows);
    // On three threads, the same (for one input in eight, chosen by its
    // length: starting threads costs more than rating a small input).
    if (every_check || size % 8 == 0) check_threads_change_nothing(input, dialect, csv);
    check_output_rates_to_itself(dialect, csv, rated->delimiter);
    return 0;
}

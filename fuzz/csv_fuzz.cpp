// The CSV batch on arbitrary bytes, in any dialect the tool accepts, fed in
// chunks of arbitrary sizes. The first byte chooses the dialect and the
// chunking; the rest is the file. Properties, beyond not crashing:
//  * the bytes arriving in other chunks change nothing;
//  * every record after the header yields exactly one output row or one
//    message (warnings aside), and the status says which happened;
//  * every JSON line parses, one a rated row;
//  * rating the output again, in the same dialect and with the same
//    record limit, reproduces it;
//  * rated on several threads, the output and messages are the same;
//  * the fleet the window and the page hold, read from the same bytes, has
//    the batch's rows as its rated rows and the batch's messages as its
//    problems, and writing all its rows and reading them again keeps them.
// Run with -timeout: no input may take more than time linear in its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Dialect dialect = dialect_of(data[0]);
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    const Run csv = rate(input, dialect, shipmark::OutputFormat::csv, kLimit);

    // The same bytes in small chunks of sizes drawn from the input itself.
    std::vector<std::size_t> chunks;
    for (std::size_t i = 0; i < 5 && i < input.size(); ++i) chunks.push_back(1 + static_cast<unsigned char>(input[i]) % 7);
    const Run chunked = rate(input, dialect, shipmark::OutputFormat::csv, kLimit, chunks);
    if (chunked.out != csv.out || chunked.err != csv.err || chunked.status != csv.status) std::abort();

    // The fleet: the same step and the same writer as the batch.
    {
        ChunkedInput buffer(input, chunks);
        std::istream in(&buffer);
        std::string problems;
        const auto fleet = shipmark::formats::Fleet::read(
            in, "the input", shipmark::formats::FleetDialect{dialect.delimiter, dialect.separator, kLimit}, problems);
        if (problems != csv.err || fleet.has_value() != (csv.status != shipmark::kBadInput)) std::abort();
        if (fleet) {
            if (fleet->rated_csv() != csv.out) std::abort();
            std::string again_problems;
            const auto again = shipmark::formats::Fleet::read(
                fleet->csv(), shipmark::formats::FleetDialect{fleet->delimiter(), fleet->separator(), kLimit},
                again_problems);
            if (!again || again->size() != fleet->size() - fleet->count(shipmark::formats::Fleet::RowKind::lost))
                std::abort();
        }
    }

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
        return 0;
    }
    char delimiter = ',';
    const long records = records_after_header(input, dialect.delimiter, kLimit, delimiter);
    char output_delimiter = ',';
    const long rated = records_after_header(csv.out, delimiter, csv.out.size() + 1, output_delimiter);
    if (records < 0 || rated + errors != records) std::abort();
    if ((csv.status == shipmark::kRowLeftOut) != (errors > 0)) std::abort();

    // The same rows as JSON: one valid line each.
    const Run json = rate(input, dialect, shipmark::OutputFormat::json, kLimit);
    long lines = 0;
    std::istringstream objects(json.out);
    for (std::string line; std::getline(objects, line); ++lines)
        if (!nlohmann::json::accept(line)) std::abort();
    if (lines != rated || json.status != csv.status) std::abort();

    // On three threads, the same (for one input in eight, chosen by its
    // length: starting threads costs more than rating a small input).
    if (size % 8 == 0) {
        const Run threaded = rate(input, dialect, shipmark::OutputFormat::csv, kLimit, {}, 3);
        if (threaded.out != csv.out || threaded.err != csv.err || threaded.status != csv.status) std::abort();
    }

    // Rated again in the same dialect and with the same record limit (rows
    // and header written keep to it), the output is the same.
    const Dialect again_dialect{delimiter, dialect.separator};
    const Run again = rate(csv.out, again_dialect, shipmark::OutputFormat::csv, kLimit);
    if (again.out != csv.out || again.status != shipmark::kAllRated) std::abort();
    return 0;
}

// The CSV batch on arbitrary bytes. Properties, beyond not crashing:
//  * every record after the header yields exactly one output row or one
//    message (warnings aside), and the status says which happened;
//  * every JSON line parses, one a rated row;
//  * rating the output again reproduces it;
//  * rated on several threads, the output and messages are the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch.h"
#include "calc/rules/ship_columns.h"
#include "csv.h"
#include "status.h"

namespace {

constexpr std::size_t kLimit = 4096;

struct Run {
    int status;
    std::string out, err;
};

Run rate(const std::string& input, shipmark::OutputFormat format, std::size_t limit, int jobs = 1) {
    std::istringstream in(input);
    std::ostringstream out, err;
    shipmark::BatchOptions options;
    options.format = format;
    options.max_record_bytes = limit;
    options.jobs = jobs;
    const int status = shipmark::run_batch(in, out, err, options);
    return {status, out.str(), err.str()};
}

// Records after the header, read as the tool reads them.
long records_after_header(const std::string& input, std::size_t limit, char& delimiter) {
    std::istringstream in(input);
    shipmark::ByteReader reader(in, "the input");
    reader.skip_byte_order_mark();
    std::string raw;
    bool too_long = false;
    if (!shipmark::read_raw_record(reader, raw, limit, too_long)) return -1;
    std::vector<std::string_view> names;
    for (const auto& column : calc::kInputColumns) names.push_back(column.name);
    names.push_back(calc::kCaliberColumn);
    delimiter = shipmark::detect_delimiter(raw, names);
    shipmark::CsvReader<shipmark::ByteReader> rows(reader, delimiter, limit);
    std::vector<std::string> fields;
    std::string error;
    long records = 0;
    while (rows.next(fields, error)) ++records;
    return records;
}

long records_in(const std::string& text, char delimiter) {
    std::istringstream in(text);
    shipmark::ByteReader reader(in, "the output");
    reader.skip_byte_order_mark();
    shipmark::CsvReader<shipmark::ByteReader> rows(reader, delimiter, text.size() + 1);
    std::vector<std::string> fields;
    std::string error;
    long records = 0;
    while (rows.next(fields, error)) ++records;
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const Run csv = rate(input, shipmark::OutputFormat::csv, kLimit);

    long errors = 0, header_lines = 0;
    std::istringstream messages(csv.err);
    for (std::string line; std::getline(messages, line);) {
        if (line.rfind("row ", 0) == 0) {
            if (line.find("): warning: ") == std::string::npos) ++errors;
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
    const long records = records_after_header(input, kLimit, delimiter);
    const long rated = records_in(csv.out, delimiter) - 1;  // the header
    if (records < 0 || rated + errors != records) std::abort();
    if ((csv.status == shipmark::kRowLeftOut) != (errors > 0)) std::abort();

    // The same rows as JSON: one valid line each.
    const Run json = rate(input, shipmark::OutputFormat::json, kLimit);
    long lines = 0;
    std::istringstream objects(json.out);
    for (std::string line; std::getline(objects, line); ++lines)
        if (!nlohmann::json::accept(line)) std::abort();
    if (lines != rated || json.status != csv.status) std::abort();

    // On three threads, the same (for one input in eight, chosen by its
    // length: starting threads costs more than rating a small input).
    if (size % 8 == 0) {
        const Run threaded = rate(input, shipmark::OutputFormat::csv, kLimit, 3);
        if (threaded.out != csv.out || threaded.err != csv.err || threaded.status != csv.status) std::abort();
    }

    // Rated again (each row has grown by the results), the output is the same.
    const Run again = rate(csv.out, shipmark::OutputFormat::csv, 4 * kLimit + 4096);
    if (again.out != csv.out || again.status != shipmark::kAllRated) std::abort();
    return 0;
}

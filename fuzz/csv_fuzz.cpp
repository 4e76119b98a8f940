// The CSV batch on arbitrary bytes: every row is either rated or reported
// with its row number; the statuses follow; nothing crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "batch.h"
#include "csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = shipmark::run_batch(in, out, err, shipmark::OutputFormat::csv, '.');

    // Independent count of the records after the header.
    std::istringstream again(input);
    shipmark::CsvReader reader(again);
    std::vector<std::string> fields;
    std::string error;
    long records = -1;
    while (reader.next(fields, error)) ++records;

    long reported = 0, header_lines = 0;
    std::istringstream messages(err.str());
    for (std::string line; std::getline(messages, line);) {
        if (line.rfind("row ", 0) == 0) ++reported;
        else if (line.rfind("header: ", 0) == 0) ++header_lines;
        else std::abort();
    }
    if (status == 2) {
        if (header_lines == 0 || !out.str().empty()) std::abort();
        return 0;
    }
    // Rated rows come out one a record; their fields may hold line breaks,
    // so count them with the same reader.
    std::istringstream written(out.str());
    shipmark::CsvReader output(written);
    long rated = -1;
    while (output.next(fields, error)) ++rated;
    if (rated + reported != records) std::abort();
    if ((status == 1) != (reported > 0)) std::abort();
    return 0;
}

// A fleet file rated row by row: each record's texts rated as the window
// rates them, and written back in the file's own dialect with the results
// beside them (CSV), or as one JSON object a line. The tool's batch and the
// window's fleet read and write fleets through this one place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "calc/rules/cells.h"
#include "calc/rules/ship.h"
#include "formats/header.h"

namespace shipmark::formats {

enum class OutputFormat { csv, json };

// What every row of a fleet is read and written with: fixed once the header
// is read. The header and layout it points to outlive it.
struct RowFormat {
    OutputFormat format;
    char delimiter;
    char separator;  // the decimal separator of the numbers in the fields
    bool strict;     // a text that is not a number leaves its row out
    const std::vector<std::string>* header;
    const Layout* layout;
    // JSON: what comes before each value ("{" or ",", the key quoted, ":"),
    // the header's columns, then the appended ones.
    std::vector<std::string> json_prefixes;
    // CSV: whether the results' texts can hold the delimiter (then they are quoted).
    bool quote_results;
};

RowFormat make_row_format(OutputFormat format, char delimiter, char separator, bool strict,
                          const std::vector<std::string>& header, const Layout& layout);

// The header line of the CSV output (empty for JSON): the header's names,
// then the result columns it does not name.
std::string output_header(const RowFormat& format, bool byte_order_mark);

// How messages name a row: "row N (line L): ".
std::string row_place(long long row, long long line);

// One record checked and read into the ship it describes.
struct RecordShip {
    bool rateable = false;
    calc::ShipTexts ship;
    std::string reason;    // why it cannot be rated (rateable false)
    std::string warnings;  // "row N (line L): warning: ..." lines, texts that are not numbers
};
// fields: the record's count fields; error: what its reading met (empty: nothing).
RecordShip read_record(const RowFormat& format, long long row, long long line, const std::string* fields,
                       std::size_t count, const std::string& error);

// The output row of a rated record: its own fields (result columns recomputed
// in place), then the appended results, read from the cells; ends with a
// line break.
void append_row(const RowFormat& format, const std::string* fields, std::size_t count,
                const calc::MemoryCells& cells, std::string& output);

// Rates records into output rows, on cells of its own (one per thread).
class RowRater {
public:
    explicit RowRater(const RowFormat& format) : format_(format), cells_(format.separator) {}

    // Rates one record and appends its output row to output, or the message
    // that leaves it out (and any warnings) to messages. Returns false when
    // the row is left out.
    bool rate(long long row, long long line, const std::string* fields, std::size_t count, const std::string& error,
              std::string& output, std::string& messages);
    // The cells after the last record rated.
    const calc::MemoryCells& cells() const { return cells_; }

private:
    const RowFormat& format_;
    calc::MemoryCells cells_;
};

}  // namespace shipmark::formats

// Rating the rows of a batch, one record at a time, into the text of its
// output row and its messages. One RowRater per thread: it keeps the cells
// it rates on (put back to their start texts for every ship).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "batch_layout.h"
#include "calc/rules/cells.h"
#include "ship.h"

namespace shipmark {

// What every row of a batch is written with: fixed once the header is read.
struct BatchFormat {
    OutputFormat format;
    char delimiter;
    char separator;
    bool strict;
    const std::vector<std::string>* header;
    const Layout* layout;
    // JSON: what comes before each value ("{" or ",", the key quoted, ":"),
    // the header's columns, then the appended ones.
    std::vector<std::string> json_prefixes;
};

BatchFormat make_format(OutputFormat format, char delimiter, char separator, bool strict,
                        const std::vector<std::string>& header, const Layout& layout);

// The header line of the CSV output (empty for JSON).
std::string output_header(const BatchFormat& format, bool byte_order_mark);

class RowRater {
public:
    explicit RowRater(const BatchFormat& format);

    // Rates one record (its fields, or the error its reading met) and appends
    // its output row to output, or the message that leaves it out (and any
    // warnings) to messages. Returns false when the row is left out.
    bool rate(long long row, long long line, const std::string* fields, std::size_t count, const std::string& error,
              std::string& output, std::string& messages);

private:
    void write_row(const std::string* fields, std::size_t count, std::string& output) const;

    const BatchFormat& format_;
    calc::MemoryCells cells_;
    ShipTexts ship_;
    std::string not_numbers_;
};

}  // namespace shipmark

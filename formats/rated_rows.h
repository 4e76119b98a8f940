// A fleet file rated row by row: each record checked once and its texts
// rated as the window rates them (RowRater, the one step every front end
// takes), then written in the file's own dialect with the results beside
// them (CSV), or as one JSON object a line (the one writer of each format).
// The tool's batch appends a rated row to its output, the window's and the
// page's fleets store it.
#pragma once

#include <array>
#include <cstdint>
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
    // The longest record read, and so the longest row written: output is
    // input, so a row that would be longer with its results is left out.
    std::size_t max_record_bytes;
    // CSV: the bytes a field is quoted for (the delimiter, the double quote,
    // the line-break bytes), and the output fields of a rated row that may
    // need quotes (all but the results, where quote_results is false).
    std::array<bool, 256> quoted_for{};
    std::vector<std::uint32_t> may_need_quotes;
};

RowFormat make_row_format(OutputFormat format, char delimiter, char separator, bool strict,
                          const std::vector<std::string>& header, const Layout& layout, std::size_t max_record_bytes);

// The number of output fields a rated row has: the header's, then the
// appended results.
inline std::size_t output_field_count(const RowFormat& format) {
    return format.header->size() + format.layout->appended.size();
}
// Whether an output field holds a result (a text the rules wrote).
inline bool is_result_field(const RowFormat& format, std::size_t field) {
    return field >= format.header->size() || format.layout->output_at[field] != kNotOutput;
}

// The header line of the CSV output (empty for JSON): the header's names,
// then the result columns it does not name.
std::string output_header(const RowFormat& format, bool byte_order_mark);

// What a row written holds: a rated record's output fields (as RowRater
// gives them, or as a fleet stores them), or, in CSV only, the fields of a
// record that could not be rated, as they were read.
enum class RowState { rated, as_read };

// A row as the format writes it: CSV in the format's dialect (each field
// quoted where it needs to be), or one JSON object; ends with a line break.
void append_row(const RowFormat& format, const std::vector<std::string_view>& fields, std::string& out,
                RowState state);

// How messages name a row: "row N (line L): ", or "row N: " where the row
// was not read from a line of a file (line 0: an edit, an added ship).
std::string row_place(long long row, long long line);

// Checks and rates records, on cells of its own (one per thread).
class RowRater {
public:
    explicit RowRater(const RowFormat& format) : format_(format), cells_(format.separator) {}

    // Checks and rates one record: its count fields, and what reading it met
    // (error; empty: nothing). Appends to messages, each a line naming the
    // row (row_place), its warnings (texts that are not numbers, rated as
    // the window rates them) and, where it is left out, why (it cannot be
    // read or rated, or its row would be longer than the record limit). Returns true
    // where it is rated: output() then holds its output fields; false where
    // it is left out: reason() holds why, without the row's place.
    bool rate(long long row, long long line, const std::string_view* fields, std::size_t count, const std::string& error,
              std::string& messages);

    // The last rated record's output fields: its own fields (result columns
    // recomputed in place), then the appended results. They view the
    // record's fields and the cells: valid until either changes.
    const std::vector<std::string_view>& output() const { return output_; }
    const std::string& reason() const { return reason_; }

private:
    // Reads a record into the ship it describes; false, with reason_, where it cannot.
    bool check(const std::string_view* fields, std::size_t count, const std::string& error);
    // Names the input texts that rating could not read as numbers (warnings,
    // or with --strict the reason: false).
    bool name_texts_that_are_not_numbers(long long row, long long line, const std::string_view* fields,
                                         const calc::UnreadInputs& unread, std::string& messages);

    const RowFormat& format_;
    calc::MemoryCells cells_;
    calc::ShipTexts ship_{{}, std::nullopt, '.'};
    std::vector<std::string_view> output_;
    std::string reason_;
};

}  // namespace shipmark::formats

// Opening a fleet file: its encoding, byte order mark, delimiter, decimal
// separator and header, read by the same reader as its records. The tool's
// batch and the window's and the page's fleets open files here alike, with
// the same messages.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/csv_reader.h"
#include "formats/dialect.h"
#include "formats/header.h"
#include "formats/unicode_encoding.h"

namespace shipmark::formats {

// What the reading is told; what is not told is found from the file.
struct FleetDialect {
    std::optional<char> delimiter;  // unset: found from the header line
    std::optional<char> separator;  // unset: "," with a semicolon delimiter, "." otherwise
    std::size_t max_record_bytes = std::size_t{1} << 20;
};

struct FleetHeader {
    bool byte_order_mark = false;
    char delimiter = ',';
    char separator = '.';
    std::vector<std::string> names;
    Layout layout;
};

// Whether the first record of text ends (at a line break) within it, read
// with every delimiter the header may have.
inline bool first_record_ends_in(std::string_view text) {
    std::vector<std::string> fields;
    std::string error;
    for (const char delimiter : kDetectedDelimiters) {
        StringSource source(text);
        CsvReader<StringSource> reader(source, delimiter, text.size());
        if (!reader.next(fields, error)) return false;
        // Ended by a line end with more after it: a line end that is the
        // last byte at hand may be inside a quoted field the end of the
        // bytes cut short.
        if (source.position() == 0 || source.position() >= text.size() || text[source.position() - 1] != '\n')
            return false;
    }
    return true;
}

// Reads the header from a source that can look ahead (a ByteReader, a
// StringSource): buffered(), read_ahead(), lookahead(n) and
// skip_byte_order_mark() beside the reading ones. The records follow it in
// the source. nullopt, with "header: ..." lines in problems, where the
// file cannot be read as a fleet.
template <typename Source>
std::optional<FleetHeader> read_fleet_header(Source& in, const FleetDialect& dialect, std::string& problems) {
    const std::size_t limit = dialect.max_record_bytes;
    const std::string_view encoding = other_unicode_encoding(in.lookahead(8));
    if (!encoding.empty()) {
        problems += "header: the input is " + std::string(encoding) +
                    " text; save it as UTF-8 (\"CSV UTF-8\") and rate that\n";
        return std::nullopt;
    }
    FleetHeader header;
    header.byte_order_mark = in.skip_byte_order_mark();
    if (dialect.delimiter) {
        header.delimiter = *dialect.delimiter;
    } else {
        // The first record, read on as far as that needs (a quoted field may
        // hold line breaks), but never past a record longer than the limit.
        std::string_view at_hand = in.buffered();
        while (at_hand.size() <= limit + 2 && !first_record_ends_in(at_hand) && in.read_ahead()) at_hand = in.buffered();
        header.delimiter = detect_delimiter(in.buffered());
    }
    header.separator = dialect.separator ? *dialect.separator : separator_for_delimiter(header.delimiter);
    std::string error;
    CsvReader<Source> reader(in, header.delimiter, limit, OverLimit::stop);
    if (!reader.next(header.names, error)) {
        problems += "header: the input is empty; the first line must name the columns\n";
        return std::nullopt;
    }
    if (reader.stopped()) {
        problems += "header: the first record is longer than the limit of " + std::to_string(limit) +
                    " bytes (--max-record-bytes)\n";
        return std::nullopt;
    }
    if (!error.empty()) {
        problems += "header: " + error + '\n';
        return std::nullopt;
    }
    auto layout = read_layout(header.names, header.delimiter, header.byte_order_mark, problems);
    if (!layout) return std::nullopt;
    header.layout = std::move(*layout);
    return header;
}

}  // namespace shipmark::formats

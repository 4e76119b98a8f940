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
    // The most rows a fleet held in memory takes (the tool's batch streams
    // and has none).
    std::size_t max_rows = static_cast<std::size_t>(-1);
};

struct FleetHeader {
    bool byte_order_mark = false;
    char delimiter = ',';
    char separator = '.';
    std::vector<std::string> names;
    Layout layout;
    std::size_t max_record_bytes = std::size_t{1} << 20;  // what records were read with, and rows are written with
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
    // The encoding is told from the first column's name as read, not from
    // the file's first bytes: the tool writes that name back quoted only
    // where it needs quotes, so the first bytes of its output can differ
    // from the input's by a quote, and a file it wrote and accepted must be
    // accepted again. The first bytes serve where the header cannot be read
    // at all, to name the likelier cause.
    const std::string first_bytes(in.lookahead(8));
    FleetHeader header;
    header.byte_order_mark = in.skip_byte_order_mark();
    if (dialect.delimiter) {
        header.delimiter = *dialect.delimiter;
    } else {
        // The first record, read on as far as that needs (a quoted field may
        // hold line breaks), but never past a record longer than the limit.
        // Only a line break that arrives (or a byte after one that ended what
        // was at hand) can end it, so it is read again only then: a header
        // arriving in small pieces costs its length, not its square.
        std::string_view at_hand = in.buffered();
        bool ends = first_record_ends_in(at_hand);
        while (at_hand.size() <= limit + 2 && !ends && in.read_ahead()) {
            const std::size_t before = at_hand.size();
            at_hand = in.buffered();
            if (at_hand.find('\n', before == 0 ? 0 : before - 1) != std::string_view::npos)
                ends = first_record_ends_in(at_hand);
        }
        header.delimiter = detect_delimiter(in.buffered());
    }
    header.separator = dialect.separator ? *dialect.separator : separator_for_delimiter(header.delimiter);
    std::string error;
    CsvReader<Source> reader(in, header.delimiter, limit, OverLimit::stop);
    const bool read = reader.next(header.names, error);
    const bool whole = read && !reader.stopped() && error.empty() && !header.names.empty();
    const std::string_view encoding =
        other_unicode_encoding(whole ? std::string_view(header.names[0]).substr(0, 8) : std::string_view(first_bytes));
    if (!encoding.empty()) {
        problems += "header: the input is " + std::string(encoding) +
                    " text; save it as UTF-8 (\"CSV UTF-8\") and rate that\n";
        return std::nullopt;
    }
    if (!read) {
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
    header.max_record_bytes = limit;
    // Output is input: the header written, the result columns it lacks
    // added, must be read again within the same limit.
    std::size_t written = header.names.size() + header.layout.appended.size() - 1;
    for (const auto& name : header.names) written += name.size();
    for (const int o : header.layout.appended) written += kOutputColumns[o].name.size();
    if (written > limit) {
        problems += "header: with the result columns it lacks it would be " + std::to_string(written) +
                    " bytes, longer than the limit of " + std::to_string(limit) +
                    " bytes (--max-record-bytes) that a header written keeps to\n";
        return std::nullopt;
    }
    return header;
}

}  // namespace shipmark::formats

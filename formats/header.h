// A fleet file's header: which delimiter it uses, where the named columns
// stand, and the JSON key each column is written under.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/columns.h"

namespace shipmark::formats {

// A header name as matched against the column names: surrounding blanks
// dropped and ASCII letters in lower case, so " Hull" is "hull".
std::string normalized_column_name(std::string_view name);

// The delimiter the first record of text (the start of a file: as much of
// it as is at hand) uses: of kDetectedDelimiters, the one that splits it into
// the most known column names, then into the most fields; a comma when none
// splits it. Read by the same reader as the records.
char detect_delimiter(std::string_view text);

inline constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
inline constexpr int kNotOutput = -1;

struct Layout {
    std::array<std::size_t, kInputColumns.size()> input{};  // where each input column stands
    std::size_t caliber = kMissing;
    std::vector<int> output_at;     // per header column: its output column, or kNotOutput
    std::vector<int> appended;      // output columns the header does not name, in their order
    std::vector<std::string> keys;  // per header column: its JSON key, distinct from every other
};

// The layout of a header, or nullopt with the reasons in problems ("header:
// ..." lines, each ending with a line break): an input column missing (with
// the header as read and a hint), a named column twice.
std::optional<Layout> read_layout(const std::vector<std::string>& header, char delimiter, bool byte_order_mark,
                                  std::string& problems);

// The JSON keys of a header's columns: each name as a JSON reader gets it
// back (bytes that are not UTF-8 read as U+FFFD), a repeated one with "_2",
// "_3", ... appended, skipping keys the header already holds. No two keys
// are the same; the work grows linearly with the header.
std::vector<std::string> json_keys(const std::vector<std::string>& header);

}  // namespace shipmark::formats

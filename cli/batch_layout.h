// Where the named columns stand in a batch's header, and the JSON key of
// every column.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "calc/rules/ship_columns.h"

namespace shipmark {

inline constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
inline constexpr int kNotOutput = -1;

struct Layout {
    std::array<std::size_t, calc::kInputColumns.size()> input{};
    std::size_t caliber = kMissing;
    std::vector<int> output_at;     // per header column: its output column, or kNotOutput
    std::vector<int> appended;      // output columns the header does not name, in their order
    std::vector<std::string> keys;  // per header column: its JSON key
};

// The input columns, "caliber" last: the names the delimiter is found by.
std::vector<std::string_view> input_names();

// The layout of a header, or nullopt after saying on err what is wrong with
// it (an input column missing, a named column twice), with the header as
// read and a hint.
std::optional<Layout> read_layout(const std::vector<std::string>& header, char delimiter, bool byte_order_mark,
                                  std::ostream& err);

}  // namespace shipmark

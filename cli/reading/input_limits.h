// How much of a record or a line is held at most, by default.
#pragma once

#include <cstddef>

namespace shipmark {

inline constexpr std::size_t kDefaultMaxRecordBytes = 1 << 20;

}  // namespace shipmark

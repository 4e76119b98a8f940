// Text in another Unicode encoding than UTF-8 (as some spreadsheets and
// editors save it), told from its first bytes.
#pragma once

#include <string_view>

namespace shipmark::formats {

// The encoding's name, told by its byte order mark or by the zero bytes its
// first ASCII characters carry ("UTF-16 (little-endian)"...); empty for
// anything else.
inline std::string_view other_unicode_encoding(std::string_view start) {
    auto at = [&](std::size_t i) { return i < start.size() ? static_cast<unsigned char>(start[i]) : -1; };
    if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0) return "UTF-32 (little-endian)";
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF) return "UTF-32 (big-endian)";
    if (at(0) == 0xFF && at(1) == 0xFE) return "UTF-16 (little-endian)";
    if (at(0) == 0xFE && at(1) == 0xFF) return "UTF-16 (big-endian)";
    // Two characters of zeros and one non-zero byte each: one such character
    // is also a text's first byte followed by NULs (a field of them).
    if (at(0) > 0 && at(1) == 0 && at(2) == 0 && at(3) == 0 && at(4) > 0 && at(5) == 0 && at(6) == 0 && at(7) == 0)
        return "UTF-32 (little-endian)";
    if (at(0) == 0 && at(1) == 0 && at(2) == 0 && at(3) > 0 && at(4) == 0 && at(5) == 0 && at(6) == 0 && at(7) > 0)
        return "UTF-32 (big-endian)";
    if (at(0) > 0 && at(1) == 0 && at(2) > 0 && at(3) == 0) return "UTF-16 (little-endian)";
    if (at(0) == 0 && at(1) > 0 && at(2) == 0 && at(3) > 0) return "UTF-16 (big-endian)";
    return {};
}

}  // namespace shipmark::formats

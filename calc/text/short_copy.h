// Copying the short texts that fill cells and rows (a number's few bytes)
// without a call: by a load or two that overlap rather than byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace calc {

// Copies n bytes from from to to (the two do not overlap); returns to + n.
inline char* copy_short(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n != 0) {
        // 1 to 3 bytes: the first, the middle and the last (some the same).
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}

}  // namespace calc

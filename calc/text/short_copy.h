// Copying the short texts that fill cells and rows (a number's few bytes)
// without a call: by a load or two that overlap rather than byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace calc {

// Copies n bytes, sizeof(Word) <= n <= 2 sizeof(Word), as two words that
// overlap: the first and the last sizeof(Word) bytes.
template <class Word>
inline void copy_head_and_tail(char* to, const char* from, std::size_t n) {
    Word head, tail;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

// Copies n bytes from from to to (the two do not overlap); returns to + n.
inline char* copy_short(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        copy_head_and_tail<std::uint64_t>(to, from, n);
    } else if (n >= 4) {
        copy_head_and_tail<std::uint32_t>(to, from, n);
    } else if (n != 0) {
        // 1 to 3 bytes: the first, the middle and the last (some the same).
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
    return to + n;
}

}  // namespace calc

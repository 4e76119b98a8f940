// The exact ties of the hull and hold marks, known in advance: for a
// percentage of c hundredths, c = 5, 15, ..., 9995, the mark is exactly
// kTenthsPerCount c / 10 hundredths, a half, which no error bound decides.
// Bit (c - 5) / 10 tells whether the extended rule, whose roundings fall on
// one side, shows the count above the tie. Filled in from the extended
// rules; a test works every entry out again from them. Internal to the rules.
#pragma once

#include <cstdint>

namespace calc {

struct MarkTies {
    std::uint64_t rounds_up[16];

    // Where c is one of the table's counts, the count of hundredths shown.
    bool shown_count(std::int64_t c, std::int64_t tenths_per_count, std::int64_t& n) const {
        if (c < 5 || c > 9995 || c % 10 != 5) return false;
        const std::int64_t i = (c - 5) / 10;
        n = (tenths_per_count * c - 5) / 10 + static_cast<std::int64_t>((rounds_up[i / 64] >> (i % 64)) & 1);
        return true;
    }
};

inline constexpr MarkTies kHullMarkTies = {{
    0x038383c04466a0f0, 0xa150a854a8542a57, 0x132644c9932264d0, 0x3224489912264c89,
    0xa49492d24a496891, 0xa492925249492925, 0x9492924a49492524, 0x9092524849292424,
    0x924926c9248124a4, 0x493649249b24924d, 0x324924d924926c92, 0x4924c92492649249,
    0x2649249324924992, 0x49249924924c9249, 0x2489249244924932, 0x0000002492491249}};

inline constexpr MarkTies kHoldMarkTies = {{
    0x00f861c30c49294c, 0x1ff800003c01e01f, 0x00007fc0003fe000, 0xaaa81555540aaaff,
    0x00aaaa805555402a, 0x555002aaa8015555, 0x111999888ccca005, 0xcccc446666223333,
    0x2223331111998888, 0x1998888ccc444666, 0x4444666222333111, 0x23311111988888cc,
    0x0e0e0f0744466222, 0x707838383c1c1c1e, 0xc1c1c1e0e0e0f070, 0x0000000707838383}};

}  // namespace calc

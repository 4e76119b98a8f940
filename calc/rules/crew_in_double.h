// The crew rule decided in double precision (double_path.h): where every
// step is proven to go as the extended rule's, the texts it writes.
// Internal to the rules.
#pragma once

#include <cstdint>

#include "calc/rules/cells.h"

namespace calc {

// What the crew rule writes, in the order it writes it: all three
// percentages and the mark "0" where the gate rejects; otherwise the
// maximum's percentage, the optimum's ("0" where it is not rated) and the
// minimum's ("0", and the mark emptied, where it is not rated).
struct CrewDecision {
    bool passed = false;
    std::int64_t max_count = 0;
    bool opt_rated = false;
    std::int64_t opt_count = 0;
    bool min_rated = false;
    std::int64_t min_count = 0;
};

// False where double cannot tell: a text the fast reader does not take, a
// comparison too close to call, a value too close to a half (the extended
// rule decides those).
bool crew_decided_in_double(const Cells& cells, CrewDecision& decision);

}  // namespace calc

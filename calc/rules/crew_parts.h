// What decides which of the crew rule's formulas applies, as the rule
// itself computes it: the rounded thirds of the maximum (the optimum is
// rated rising towards the upper third, falling beyond it) and whether the
// minimum is rated at all.
#pragma once

#include "calc/arith/extended.h"

namespace calc {

struct CrewThirds {
    Extended one, two;  // max / 3 and 2 max / 3, each rounded to a whole number through double (ties to even)
};
// Precondition: max within its range (crew_maximum_passes).
CrewThirds crew_thirds(Extended max);

// Whether the minimum is rated: within its own range, and within its shares
// of the maximum. Precondition as above.
bool crew_min_rated(Extended min, Extended max);

}  // namespace calc

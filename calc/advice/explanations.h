// What each input, mark and the total is, in words, from the rules' own
// tables: an input's accepted range and the marks it feeds, a mark's
// inputs. The window's tooltips, the page's and the tool's help say these.
#pragma once

#include <string>

#include "calc/rules/cells.h"

namespace calc::advice {

// e.g. "hull: accepted from 323 to 22500; feeds the speed (C),
// manoeuvrability (M) and hull (K) marks". Precondition: is_edit(edit).
std::string input_explanation(Cell edit);

// The caliber list: its items and the factor each gives the guns mark.
std::string caliber_explanation();

// e.g. "speed mark (C): from the hull, the first speed value and the second
// speed value"; for the total, that it is the marks' sum and higher is
// better. Precondition: a mark cell or the total.
std::string mark_explanation(Cell mark);

}  // namespace calc::advice

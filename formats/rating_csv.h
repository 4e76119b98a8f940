// A ship's rating as two CSV lines, the header and the values, in the
// columns and texts shipmark-rate writes for the same ship: it pastes into a
// spreadsheet or a fleet file and rates again to the same texts.
#pragma once

#include <string>

#include "calc/rules/cells.h"

namespace shipmark::formats {

// The input columns (the caliber as its item's text, empty when none is
// picked), then the ten percentages, the six marks and the total, with the
// delimiter that goes with the cells' decimal separator; each line ends with
// a line break.
std::string rating_csv(const calc::Cells& cells);

}  // namespace shipmark::formats

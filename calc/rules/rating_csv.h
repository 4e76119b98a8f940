// A ship's rating as two CSV lines, the header and the values, in the
// columns and texts shipmark-rate writes for the same ship: it pastes into a
// spreadsheet or a fleet file and rates again to the same texts.
#pragma once

#include <string>
#include <string_view>

#include "calc/rules/cells.h"

namespace calc {

// Appends one field, quoted when it holds the delimiter, a quote or a line break.
void append_csv_field(std::string& out, std::string_view field, char delimiter);

// The delimiter a rating is written with: a semicolon where the decimal
// separator is the comma (as spreadsheets write such files), else a comma.
constexpr char rating_delimiter(char decimal_separator) { return decimal_separator == ',' ? ';' : ','; }

// The input columns (the caliber as its item's text, empty when none is
// picked), then the ten percentages, the six marks and the total; each line
// ends with a line break.
std::string rating_csv(const Cells& cells);

}  // namespace calc

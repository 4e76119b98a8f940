// The advice for a ship as rows of a fleet file: the ship as given, then
// each change, each in the batch's own columns (the inputs, percentages,
// marks and total, as a fleet is written), preceded by what the change is
// (kind, change, input) and followed by its total_change. Each row is rated
// again by RowRater, the step every fleet row takes, and written by the one
// writer of its format, so rating its inputs again gives the same results.
#pragma once

#include <string>

#include "calc/advice/advice.h"
#include "formats/rated_rows.h"

namespace shipmark::formats {

// The column a change is in: the input column's name ("hull", ...,
// "caliber"), empty for the ship as given.
std::string_view changed_column(const calc::advice::Variant& variant);

// The rows: CSV (its header first; semicolons where the decimal separator
// is the comma) or JSON, one object a line. The single changes come ranked,
// then the target's changes. Appends to messages what rating a row says,
// as the batch does (a text that is not a number; a row left out).
std::string advice_rows(const calc::advice::Advice& advice, OutputFormat format, std::string& messages);

}  // namespace shipmark::formats

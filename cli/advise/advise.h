// One ship's advice: what each change does, the best change, what a target
// takes; a readable table, or the rows of a fleet file.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "calc/rules/ship.h"
#include "formats/rated_rows.h"

namespace shipmark {

// Prints the advice for the ship (in its own separator): a table, or with
// a format its rows (formats/advice_rows.h). target: the total to reach
// (empty: none), a number text in the ship's separator. Returns 0, or 1
// where the ship as given could not be rated (its message printed).
int print_advice(const calc::ShipInputs& ship, const std::string& target,
                 std::optional<formats::OutputFormat> format, std::ostream& out, std::ostream& err);

}  // namespace shipmark

// One ship given as options, printed as a small table.
#pragma once

#include <ostream>
#include <string>

#include "calc/rules/ship.h"

namespace shipmark {

using calc::ShipInputs;

// Rates the ship (in its own separator) and prints its inputs with their
// percentages, the six marks and the total. An input that is not a number is
// named in a warning, as in a CSV row; with strict the ship is then not
// printed. Returns 0, or 1 after printing the message of a failure (or with
// strict, of a text that is not a number).
int print_one_ship(const ShipInputs& ship, const std::string& caliber_text, std::ostream& out, std::ostream& err,
                   bool strict = false);

}  // namespace shipmark

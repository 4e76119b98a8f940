// One ship given as options, printed as a small table.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>

#include "calc/rules/ship.h"

namespace shipmark {

// A ship's nine typed texts, indexed like the edits, and its caliber.
struct ShipInputs {
    std::array<std::string, calc::kEditCount> edits;
    std::optional<int> caliber;

    std::string& text(calc::Cell edit) { return edits[static_cast<int>(edit)]; }
    calc::ShipTexts view() const {
        calc::ShipTexts texts{{}, caliber};
        for (int i = 0; i < calc::kEditCount; ++i) texts.edits[i] = edits[i];
        return texts;
    }
};

// Rates the ship and prints its inputs with their percentages, the six marks
// and the total. Returns 0, or 1 after printing the message of a failure.
int print_one_ship(const ShipInputs& ship, const std::string& caliber_text, std::ostream& out, std::ostream& err,
                   char separator);

}  // namespace shipmark

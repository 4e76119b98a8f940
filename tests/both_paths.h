// A ship rated on each path the rules can take, for the tests and the fuzz
// target that hold the double path to the extended rules byte for byte:
// every cell's text, the error raised and the unread inputs.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "calc/arith/errors.h"
#include "calc/rules/evaluation.h"
#include "calc/rules/ship.h"

namespace both_paths {

struct Ship {
    std::array<std::string, calc::kEditCount> edits;
    std::optional<int> caliber;
};

struct Rated {
    std::array<std::string, calc::kCellCount> texts;
    std::string error;
    calc::UnreadInputs unread;
    friend bool operator==(const Rated&, const Rated&) = default;
};

inline Rated rate(const Ship& ship, char separator, const calc::Evaluation& evaluation) {
    calc::ShipTexts texts{{}, ship.caliber, separator};
    for (int i = 0; i < calc::kEditCount; ++i) texts.edits[i] = ship.edits[i];
    calc::MemoryCells cells(separator);
    Rated rated;
    try {
        rated.unread = calc::rate_ship(cells, texts, evaluation);
    } catch (const calc::Exception& e) {
        rated.error = e.what();
        rated.unread = calc::unread_inputs(cells);
    }
    for (int i = 0; i < calc::kCellCount; ++i) rated.texts[i] = cells.shown(static_cast<calc::Cell>(i));
    return rated;
}

}  // namespace both_paths

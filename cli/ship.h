// Rating one ship the way a user fills in the form: each input typed and left
// in tab order, the caliber picked when one is given.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/rules/cells.h"

namespace shipmark {

// A ship's nine typed texts, indexed like the edits of calc::Cell, and the
// caliber as an item index (nullopt: nothing picked), without copies; with
// the number a text reads as where the caller has read it already.
struct ShipTexts {
    std::array<std::string_view, calc::kEditCount> edits;
    std::optional<int> caliber;
    std::array<bool, calc::kEditCount> read{};
    std::array<calc::Extended, calc::kEditCount> numbers{};  // StrToFloat(edits[i]) where read[i]
};

// The same, owning its texts.
struct ShipInputs {
    std::array<std::string, calc::kEditCount> edits;
    std::optional<int> caliber;

    std::string& text(calc::Cell edit) { return edits[static_cast<int>(edit)]; }
    ShipTexts view() const {
        ShipTexts texts{{}, caliber};
        for (int i = 0; i < calc::kEditCount; ++i) texts.edits[i] = edits[i];
        return texts;
    }
};

// The item index of a caliber text ("12" .. "48"); nullopt for any other text.
std::optional<int> caliber_index(std::string_view caliber);

// Rates the ship on the cells, which it first puts back to their start texts:
// the texts the window shows once a user has typed and left each input in
// tab order and picked the caliber. A failure that would reach the window's
// message loop propagates (calc::Exception).
void rate_ship(const ShipTexts& ship, calc::MemoryCells& cells);

}  // namespace shipmark

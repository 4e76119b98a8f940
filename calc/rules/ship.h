// A whole ship as a user enters it: each text typed into its edit and each
// input left in tab order, the caliber picked at its stop. The one entry point
// for rating a ship: the tool's rows, its one-ship table, the web page's
// links and the window's fleet all call it.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include "calc/rules/cells.h"

namespace calc {

// A ship's nine typed texts, indexed like the edits of Cell, the caliber as
// an item index (nullopt: nothing picked), and the decimal separator its
// numbers are written with, without copies. The separator travels with the
// texts: wherever a ship goes (a fleet, the calculator, a link), its number
// texts are carried over to the separator there (WithSeparator), never read
// with another.
struct ShipTexts {
    std::array<std::string_view, kEditCount> edits;
    std::optional<int> caliber;
    char separator;
};

// The same, owning its texts.
struct ShipInputs {
    explicit ShipInputs(char separator) : separator(separator) {}

    std::array<std::string, kEditCount> edits;
    std::optional<int> caliber;
    char separator;

    std::string& text(Cell edit) { return edits[static_cast<int>(edit)]; }
    ShipTexts view() const {
        ShipTexts texts{{}, caliber, separator};
        for (int i = 0; i < kEditCount; ++i) texts.edits[i] = edits[i];
        return texts;
    }
};

// The ship with its number texts carried over to another separator (a text
// that is not a number stays as it is).
ShipInputs with_separator(const ShipTexts& ship, char separator);

// The item index of a caliber's text ("12" .. "48"); nullopt for any other.
std::optional<int> caliber_index(std::string_view caliber);

// "12, 16, 24, 32, 48": the items, for messages and help texts.
std::string_view caliber_items_text();

// The inputs a rating could not read as numbers, indexed like the edits of
// Cell: those whose text, carried over to the cells' separator, is not empty
// and is no number (an empty input is rejected, not unread). The window rates them as it rates any such text;
// the tool names them in warnings.
using UnreadInputs = std::bitset<kEditCount>;

// Rates the ship on the cells from their start texts: the texts they hold
// once a user has typed each text and left each input in tab order, picking
// the caliber (when given) at its stop. The texts are typed in the cells'
// separator (with_separator). Returns the inputs it could not read as
// numbers (unread_inputs). Precondition, checked: the ship's separator is
// usable (std::invalid_argument otherwise). A failure that would reach the
// window's message loop propagates (calc::Exception), the cells written
// before it kept; unread_inputs(cells) then still tells the unread inputs.
UnreadInputs rate_ship(MemoryCells& cells, const ShipTexts& ship);

// The inputs the cells' texts hold that are not numbers, once every input's
// part has run on them (as rate_ship leaves them, whether it returned or
// raised).
UnreadInputs unread_inputs(const MemoryCells& cells);

}  // namespace calc

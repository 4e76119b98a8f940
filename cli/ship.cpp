#include "ship.h"

#include "rules.h"

namespace shipmark {

std::optional<int> caliber_index(std::string_view caliber) {
    for (int i = 0; i < calc::kItemCount; ++i)
        if (calc::kCaliberItems[i] == caliber) return i;
    return std::nullopt;
}

void rate_ship(const ShipInputs& ship, calc::MemoryCells& cells) {
    for (const auto& control : calc::kInputTabOrder) {
        if (control) {
            cells.type(*control, ship.edits[static_cast<int>(*control)]);
            calc::exit_rule(*control)(cells);
        } else if (ship.caliber) {
            cells.set_item_index(*ship.caliber);
            calc::cbo_kalChange(cells);
        }
    }
}

}  // namespace shipmark

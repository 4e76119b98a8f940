#include "ship.h"

#include <utility>

#include "rules.h"

namespace shipmark {

std::optional<int> caliber_index(std::string_view caliber) {
    for (int i = 0; i < calc::kItemCount; ++i)
        if (calc::kCaliberItems[i] == caliber) return i;
    return std::nullopt;
}

void rate_ship(ShipInputs ship, calc::MemoryCells& cells) {
    // Each input's part in tab order and one recomputation at the end: the
    // same texts as leaving every input in turn (see the input parts), as the
    // separator does not change within a ship, at a tenth of the work.
    for (const auto& control : calc::kInputTabOrder) {
        if (control) {
            cells.type(*control, std::move(ship.text(*control)));
            calc::input_rule(*control)(cells);
        } else if (ship.caliber) {
            cells.set_item_index(*ship.caliber);
            calc::caliber_rule(cells);
        }
    }
    calc::get_overall_mark(cells);
}

}  // namespace shipmark

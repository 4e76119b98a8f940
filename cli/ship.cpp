#include "ship.h"

#include <utility>

#include "calc/rules/rules.h"
#include "calc/rules/tab_order.h"

namespace shipmark {

std::optional<int> caliber_index(std::string_view caliber) {
    for (int i = 0; i < calc::kItemCount; ++i)
        if (calc::kCaliberItems[i].text == caliber) return i;
    return std::nullopt;
}

void rate_ship(ShipInputs ship, calc::MemoryCells& cells) {
    // Each input's part in tab order and one recomputation at the end: the
    // same texts as leaving every input in turn (see the input parts), as the
    // separator does not change within a ship, at a tenth of the work.
    for (const calc::FocusStop& stop : calc::kTabOrder) {
        if (stop.kind == calc::FocusStop::edit) {
            cells.type(stop.cell, std::move(ship.text(stop.cell)));
            calc::input_rule(stop.cell)(cells);
        } else if (stop.kind == calc::FocusStop::caliber_list && ship.caliber) {
            cells.set_item_index(*ship.caliber);
            calc::caliber_rule(cells);
        }
    }
    calc::get_overall_mark(cells);
}

}  // namespace shipmark

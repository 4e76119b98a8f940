#include "ship.h"

#include <algorithm>
#include <utility>

#include "calc/rules/rules.h"
#include "calc/rules/tab_order.h"

namespace shipmark {

std::optional<int> caliber_index(std::string_view caliber) {
    for (int i = 0; i < calc::kItemCount; ++i)
        if (calc::kCaliberItems[i].text == caliber) return i;
    return std::nullopt;
}

void rate_ship(const ShipTexts& ship, calc::MemoryCells& cells) {
    // Every text typed first, then each input's part once, in tab order, and
    // one recomputation at the end: the same texts as leaving every input in
    // turn (see the input parts), as the separator does not change within a
    // ship. A part reads only its own inputs, so the one run sees what its
    // last run in turn would see; whatever an earlier run in turn wrote, the
    // last run writes again, or the recomputation does (a mark a part leaves
    // alone has all its percentages filled by then).
    cells.reset();
    for (int edit = 0; edit < calc::kEditCount; ++edit) {
        if (ship.read[edit])
            cells.type(static_cast<calc::Cell>(edit), ship.edits[edit], ship.numbers[edit]);
        else
            cells.type(static_cast<calc::Cell>(edit), ship.edits[edit]);
    }
    calc::Rule done[calc::kEditCount] = {};
    int parts = 0;
    for (const calc::FocusStop& stop : calc::kTabOrder) {
        if (stop.kind == calc::FocusStop::edit) {
            const calc::Rule part = calc::input_rule(stop.cell);
            if (std::find(done, done + parts, part) != done + parts) continue;  // shared by two or three edits
            done[parts++] = part;
            part(cells);
        } else if (stop.kind == calc::FocusStop::caliber_list && ship.caliber) {
            cells.set_item_index(*ship.caliber);
            calc::caliber_rule(cells);
        }
    }
    calc::get_overall_mark(cells);
}

}  // namespace shipmark

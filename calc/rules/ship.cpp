#include "calc/rules/ship.h"

#include "calc/rules/evaluation.h"
#include "calc/rules/rules.h"
#include "calc/text/number_text.h"

namespace calc {

std::optional<int> caliber_index(std::string_view caliber) {
    for (int i = 0; i < kItemCount; ++i)
        if (kCaliberItems[i].text == caliber) return i;
    return std::nullopt;
}

namespace {

constexpr std::size_t items_text_length() {
    std::size_t length = 0;
    for (const CaliberItem& item : kCaliberItems) length += item.text.size() + 2;
    return length - 2;
}

constexpr auto kItemsText = [] {
    std::array<char, items_text_length()> text{};
    std::size_t at = 0;
    for (const CaliberItem& item : kCaliberItems) {
        if (at != 0) {
            text[at++] = ',';
            text[at++] = ' ';
        }
        for (char c : item.text) text[at++] = c;
    }
    return text;
}();

}  // namespace

std::string_view caliber_items_text() { return {kItemsText.data(), kItemsText.size()}; }

ShipInputs with_separator(const ShipTexts& ship, char separator) {
    ShipInputs moved(separator);
    for (int edit = 0; edit < kEditCount; ++edit) moved.edits[edit] = WithSeparator(ship.edits[edit], ship.separator, separator);
    moved.caliber = ship.caliber;
    return moved;
}

UnreadInputs unread_inputs(const MemoryCells& cells) {
    // An input's part shows "0" or an empty percentage for a text it cannot
    // read as a number: it catches the failure to read it and writes one of
    // the two (the crew's part writes "0" in all three). So an input whose
    // percentage is another text was read, and only the others are read here.
    UnreadInputs unread;
    const char separator = cells.decimal_separator();
    for (int edit = 0; edit < kEditCount; ++edit) {
        const std::string_view text = cells.shown(static_cast<Cell>(edit));
        if (is_empty(text)) continue;
        const std::string_view shown = cells.shown(*facts(static_cast<Cell>(edit)).percentage);
        if (!shown.empty() && shown != "0") continue;
        unread[static_cast<std::size_t>(edit)] = !IsNumberText(text, separator);
    }
    return unread;
}

UnreadInputs rate_ship(MemoryCells& cells, const ShipTexts& ship) { return rate_ship(cells, ship, Evaluation()); }

UnreadInputs rate_ship(MemoryCells& cells, const ShipTexts& ship, const Evaluation& evaluation) {
    // Every text is typed first, then each input's part runs once, in tab
    // order, and get_overall_mark once at the end. These are the texts that
    // leaving every input in turn leaves, as the separator does not change
    // within a ship:
    // - a part reads only the edits and the list, never a cell that
    //   get_overall_mark writes, and once all is typed they hold what they
    //   hold at the last run of that part in turn; so the one run of each
    //   part writes what its last run in turn writes;
    // - the final recomputation rewrites every mark whose percentages are
    //   then all filled, and the total; a mark it leaves alone has an empty
    //   percentage at the end, which no earlier recomputation can have
    //   followed unless a part emptied that percentage afterwards - and the
    //   one part that does (manoeuvrability, on failure) writes the mark
    //   itself right after.
    checked_decimal_separator(ship.separator);
    cells.reset();
    const char separator = cells.decimal_separator();
    for (int edit = 0; edit < kEditCount; ++edit) {
        if (ship.separator == separator)
            cells.type(static_cast<Cell>(edit), ship.edits[edit]);
        else
            cells.type(static_cast<Cell>(edit), WithSeparator(ship.edits[edit], ship.separator, separator));
    }
    for (const EvaluatedRule part : evaluated_input_parts_in_tab_order()) {
        if (part) {
            part(cells, evaluation);
        } else if (ship.caliber) {  // the caliber list's stop
            cells.set_item_index(*ship.caliber);
            caliber_rule(cells);
        }
    }
    get_overall_mark(cells, evaluation);
    return unread_inputs(cells);
}

}  // namespace calc

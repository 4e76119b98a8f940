#include "calc/advice/explanations.h"

#include <vector>

#include "calc/rules/input_ranges.h"
#include "calc/rules/tab_order.h"

namespace calc::advice {

namespace {

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

// "speed" of "speed mark".
std::string mark_name(Cell mark) {
    std::string name(facts(mark).meaning);
    const std::size_t at = name.rfind(" mark");
    if (at != std::string::npos) name.erase(at);
    return name + " (" + std::string(facts(mark).heading) + ")";
}

}  // namespace

std::string input_explanation(Cell edit) {
    const InputRange& range = input_range(edit);
    std::string text(facts(edit).meaning);
    text += ": ";
    switch (edit) {
        case Cell::txt_ek_max:
            text += "accepted from " + std::string(range.lowest_text) + " to " + std::string(range.highest_text) +
                    "; the three crew inputs are rated together, only where the maximum is accepted and minimum <= "
                    "optimal <= maximum";
            break;
        case Cell::txt_ek_opt:
            text += "rated from " + std::string(range.lowest_text) +
                    ", between the minimum and the maximum crew, best at two thirds of the maximum";
            break;
        case Cell::txt_ek_min:
            text += "rated from " + std::string(range.lowest_text) + " to " + std::string(range.highest_text) +
                    " where it is " + std::string(kCrewMinShareTexts[0]) + " to " + std::string(kCrewMinShareTexts[1]) +
                    " of the maximum crew, best at the least";
            break;
        default:
            text += "accepted from " + std::string(range.lowest_text) + " to " + std::string(range.highest_text) +
                    ", best at the highest";
            break;
    }
    std::vector<std::string> marks;
    for (int m = 0; m < range.mark_count; ++m) marks.push_back(mark_name(range.marks[static_cast<std::size_t>(m)]));
    text += "; feeds the " + listed(marks) + (marks.size() == 1 ? " mark" : " marks");
    return text;
}

std::string caliber_explanation() {
    std::vector<std::string> items;
    for (const CaliberItem& item : kCaliberItems)
        items.push_back(std::string(item.text) + " (factor " + std::string(item.factor) + ")");
    return std::string(kCaliberListMeaning) + ": one of " + listed(items) + "; feeds the " +
           mark_name(Cell::lbl_or_mark) + " mark with the guns";
}

std::string mark_explanation(Cell mark) {
    if (facts(mark).kind == CellKind::overall)
        return std::string(facts(mark).meaning) + " (" + std::string(facts(mark).heading) +
               "): the sum of the six marks; higher is better";
    std::vector<std::string> inputs;
    for (const FocusStop& stop : kTabOrder) {
        if (stop.kind == FocusStop::caliber_list && mark == Cell::lbl_or_mark) inputs.emplace_back(kCaliberListMeaning);
        if (stop.kind != FocusStop::edit) continue;
        const InputRange& range = input_range(stop.cell);
        for (int m = 0; m < range.mark_count; ++m)
            if (range.marks[static_cast<std::size_t>(m)] == mark) inputs.emplace_back(facts(stop.cell).meaning);
    }
    return std::string(facts(mark).meaning) + " (" + std::string(facts(mark).heading) + "): from the " + listed(inputs);
}

}  // namespace calc::advice

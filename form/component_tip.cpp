#include "form/component_tip.h"

#include "calc/advice/explanations.h"

namespace shipmark::form {

std::string tip_of(const ComponentRow& row) {
    const Telling telling = telling_of(row);
    const std::optional<calc::Cell> cell = calc::cell_from_name(row.name);
    if (!telling.name.empty()) return cell ? calc::advice::input_explanation(*cell) : calc::advice::caliber_explanation();
    // A mark or the total has a heading; a percentage or a Marks header keeps its plain meaning.
    if (!telling.description.empty())
        return telling.heading.empty() || !cell ? std::string(telling.description) : calc::advice::mark_explanation(*cell);
    return {};
}

}  // namespace shipmark::form

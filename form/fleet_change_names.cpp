#include "form/fleet_change_names.h"

#include "form/fleet_view.h"

namespace shipmark::form {

std::string edit_name(std::size_t column) { return "Edit " + std::string(FleetView::meaning(column)); }

std::string addition_name(std::string_view ship) { return "Add " + std::string(ship); }

std::string removal_name(std::size_t ships) {
    return ships == 1 ? std::string("Remove 1 ship") : "Remove " + std::to_string(ships) + " ships";
}

std::string next_ship_name(const formats::Fleet& fleet) {
    return "ship " + std::to_string(fleet.count(formats::Fleet::RowKind::ship) + 1);
}

}  // namespace shipmark::form

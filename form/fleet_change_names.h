// What the fleet's changes are called, the same in the window's Edit menu
// and on the page's Undo and Redo ("Edit hull", "Add ship 4", "Remove 2
// ships"), and the name a ship added from the calculator is given.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "formats/fleet.h"

namespace shipmark::form {

// An edit of a table column: "Edit " and what the column stands for.
std::string edit_name(std::size_t column);
// An addition of the ship named ship.
std::string addition_name(std::string_view ship);
// A removal of this many ships.
std::string removal_name(std::size_t ships);

// "ship N", N one more than the fleet's ships.
std::string next_ship_name(const formats::Fleet& fleet);

}  // namespace shipmark::form

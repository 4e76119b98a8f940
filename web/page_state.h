// What the page's module holds between calls, as the window holds its
// components: one object behind every exported function (the calculator's
// in module.cpp, the fleet's in fleet_module.cpp). Texts cross with their
// sizes (a text may hold any byte, NUL included): the page writes one into
// the buffer shipmark_buffer() gives it and passes its size; a text coming
// out is returned as a pointer, its size by shipmark_size().
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/rules/cells.h"
#include "calc/rules/ship.h"
#include "form/fleet_history.h"
#include "form/fleet_view.h"

namespace shipmark::web {

struct PageState {
    // The calculator's cells, and the text of the last failure that reached
    // its message loop.
    calc::MemoryCells cells{'.'};
    std::string last_error;
    // A ship the page hands over, text by text, before it is shown (a link)
    // or added to the fleet.
    calc::ShipInputs ship{'.'};
    // The open fleet, if any, its changes, and what the last open, edit or
    // addition had to say: the rows left out, or why not.
    std::optional<form::FleetView> fleet;
    form::FleetHistory history;
    std::string fleet_problems;
    // The bytes the page wrote last, and the last text given out.
    std::vector<char> in;
    std::string out;
};

// The page's one state.
PageState& page();

// A text going out: kept until the next one, its size for shipmark_size().
const char* give_out(std::string_view text);
const char* give_out(std::string&& text);

// The bytes the page wrote into the buffer, size of them.
std::string_view taken_in(int size);

// A decimal separator the page passes as a character code; one that cannot
// serve is taken as the full stop, as the window does.
char usable_separator(int code);

}  // namespace shipmark::web

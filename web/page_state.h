// What the page's module holds between calls, as the window holds its
// components: the cells, the fleet, and the buffers texts cross in. Texts
// cross with their sizes (a text may hold any byte, NUL included): the page
// writes one into the buffer shipmark_buffer() gives it and passes its size;
// a text coming out is returned as a pointer, its size by shipmark_size().
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calc/rules/cells.h"
#include "form/fleet_view.h"

namespace shipmark::web {

// The page's one set of cells.
calc::MemoryCells& page_cells();

// The open fleet, if any.
std::optional<form::FleetView>& page_fleet();

// A text going out: kept until the next one, its size for shipmark_size().
const char* give_out(std::string_view text);
const char* give_out(std::string&& text);

// The bytes the page wrote into the buffer, size of them.
std::string_view taken_in(int size);

// A decimal separator the page passes as a character code; one that cannot
// serve is taken as the full stop, as the window does.
char usable_separator(int code);

}  // namespace shipmark::web

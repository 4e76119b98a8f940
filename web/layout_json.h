// The window's stored description as JSON for the web page: the form, every
// component with its geometry, look, start text and what it tells a screen
// reader, the tab order, the cells, the caliber list and a link's keys.
// Written at build time into the page (layout_dump), which draws the window
// from it before the module arrives.
#pragma once

#include <string>

namespace shipmark::web {

std::string layout_json();

}  // namespace shipmark::web

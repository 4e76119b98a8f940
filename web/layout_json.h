// The window's stored description as JSON for the web page: the form, every
// component with its geometry, look, start text and what it tells a screen
// reader, the tab order, the cells and the caliber list.
#pragma once

#include <string>

namespace shipmark::web {

std::string layout_json();

}  // namespace shipmark::web

// A component's tooltip, for the window and the page alike: an input and
// the caliber list say what they are, their accepted range and the marks
// they feed; a mark and the total what they measure and what feeds them;
// every other described component what it stands for; the rest nothing.
#pragma once

#include <string>

#include "form/form_layout.h"

namespace shipmark::form {

std::string tip_of(const ComponentRow& row);

}  // namespace shipmark::form

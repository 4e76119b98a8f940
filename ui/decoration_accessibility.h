// Screen readers pass over the window's decorations (the background picture
// and the bevel line): they carry no information the controls lack.
#pragma once

namespace shipmark::ui {

// Installs, once per process, the accessibility factory that marks the
// decoration components as not shown to assistive technology.
void hide_decorations_from_screen_readers();

}  // namespace shipmark::ui

// Telling the window manager that the window has a fixed size.
#pragma once

class QWidget;

namespace shipmark::ui {

// On X11, Qt asks for resize handles and the resize function (Motif hints)
// even for a window whose minimum and maximum sizes are equal, and some
// window managers then draw handles or an inert maximise button. This asks
// for the functions the window's flags allow, without resizing. Call it
// after the native window exists and before it is mapped (in showEvent);
// elsewhere than on X11 it does nothing.
void ask_for_fixed_size(QWidget* window);

}  // namespace shipmark::ui

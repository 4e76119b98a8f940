// The size of the frame the window manager draws around a window.
#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace shipmark::ui {

// The frame's borders and title bar in the window's logical pixels (each
// rounded up, so that a frame fitted with them fits), once the window
// manager has framed the window: on X11 as it announces them
// (_NET_FRAME_EXTENTS), elsewhere as Qt reports them. nullopt until then.
std::optional<QMargins> frame_extents(QWidget* window);

}  // namespace shipmark::ui

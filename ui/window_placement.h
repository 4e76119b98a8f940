// Where the window goes on a screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace shipmark::ui {

// The top-left corner for a window whose frame (title bar and borders
// included) has frame_size and is wanted at `wanted`: unchanged where the
// frame fits inside `available`; otherwise moved just enough to lie fully
// inside it, or to its top-left corner when it is larger.
QPoint fitted_position(QPoint wanted, QSize frame_size, QRect available);

}  // namespace shipmark::ui

/*
 * Clamps each axis on its own, with one shared lambda.
 */
#include "ui/window_placement.h"

#include <algorithm>

namespace shipmark::ui {

QPoint fitted_position(QPoint wanted, QSize frame_size, QRect available) {
    // The max comes last, so low wins for an oversized frame: length 900 in 0 to 800 gives -100,
    // then 0.
    auto fit = [](int start, int length, int low, int high_end) {
        // high_end: one past the last usable coordinate.
        return std::max(low, std::min(start, high_end - length));
    };
    return {fit(wanted.x(), frame_size.width(), available.left(), available.left() + available.width()),
            fit(wanted.y(), frame_size.height(), available.top(), available.top() + available.height())};
}

}  // namespace shipmark::ui

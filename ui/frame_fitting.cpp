#include "ui/frame_fitting.h"

#include <QEvent>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "ui/frame_extents.h"
#include "ui/window_placement.h"

namespace shipmark::ui {

namespace {
// How often, and for how long, the real frame is asked for.
constexpr int kCheckMilliseconds = 50;
constexpr int kChecks = 200;  // ten seconds
}  // namespace

FrameFitting::FrameFitting(QWidget* window, std::function<void(const QMargins&)> fit)
    : QObject(window), window_(window), fit_(std::move(fit)) {
    window_->installEventFilter(this);
}

bool FrameFitting::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    if (event->type() == QEvent::Show && !shown_) {
        shown_ = true;
        // Until the window manager has framed the window, a title bar and
        // borders are assumed.
        fit_(QMargins(4, window_->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4, 4, 4));
        checks_left_ = kChecks;
        auto* check = new QTimer(this);
        connect(check, &QTimer::timeout, this, [this, check] {
            if (fit_with_real_frame() || --checks_left_ <= 0) check->deleteLater();
        });
        check->start(kCheckMilliseconds);
    } else if (event->type() == QEvent::Move) {
        fit_with_real_frame();  // the frame's size often arrives with a move
    }
    return false;
}

bool FrameFitting::fit_with_real_frame() {
    if (!shown_ || fitted_with_real_frame_) return true;
    const std::optional<QMargins> frame = frame_extents(window_);
    if (!frame) return false;
    fitted_with_real_frame_ = true;
    fit_(*frame);
    return true;
}

QRect fitted_geometry(const QRect& window, const QMargins& frame, const QRect& available) {
    const QSize room = available.size().shrunkBy(frame);
    const QSize size(std::min(window.width(), room.width()), std::min(window.height(), room.height()));
    const QPoint corner = fitted_position(window.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame), available);
    return QRect(corner + QPoint(frame.left(), frame.top()), size);
}

}  // namespace shipmark::ui

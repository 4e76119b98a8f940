// A window fitted to the screen by its frame, title bar and borders
// included: once as it is first shown, with a frame assumed, and again once
// the window manager has framed it and told the frame's real size (asked
// for now and then over the first seconds: later on a busy machine). Both
// windows of the program are placed this way.
#pragma once

#include <QMargins>
#include <QObject>

#include <functional>

class QWidget;

namespace shipmark::ui {

class FrameFitting : public QObject {
    Q_OBJECT

public:
    // fit(frame) places or sizes window for a frame of those margins.
    FrameFitting(QWidget* window, std::function<void(const QMargins& frame)> fit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fits with the real frame where it is known; true once it has (or
    // there will be none to wait for).
    bool fit_with_real_frame();

    QWidget* window_;
    std::function<void(const QMargins&)> fit_;
    bool shown_ = false;
    bool fitted_with_real_frame_ = false;
    int checks_left_ = 0;
};

// The geometry that puts a frame of those margins wholly on the available
// area: the window moved just enough, and made smaller where it cannot fit.
QRect fitted_geometry(const QRect& window, const QMargins& frame, const QRect& available);

}  // namespace shipmark::ui

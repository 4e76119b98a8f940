// For the startup benchmark: when SHIPMARK_FIRST_PAINT_PROBE is set, the
// program prints "first-paint <ns>" (the wall clock, in nanoseconds) once its
// window has been painted completely for the first time, and ends.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace shipmark::ui {

class FirstPaintProbe : public QObject {
public:
    explicit FirstPaintProbe(QWidget* window) : QObject(window) { window->installEventFilter(this); }

    static void install_if_asked(QWidget* window) {
        if (std::getenv("SHIPMARK_FIRST_PAINT_PROBE") != nullptr) new FirstPaintProbe(window);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Queued: runs once this paint, children included, is finished and flushed.
            QTimer::singleShot(0, [] {
                timespec now{};
                clock_gettime(CLOCK_REALTIME, &now);
                std::printf("first-paint %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

}  // namespace shipmark::ui

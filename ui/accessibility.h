// What the window tells screen readers beyond Qt's own: the decorations
// (the background picture, the bevel line) are passed over; the caliber list
// is named by what it stands for, its pick being its value; the window is a
// window; the Marks panel reads row by row; and each result an event
// changes is announced, politely, by a status object.
#pragma once

#include <QString>
#include <QWidget>

namespace shipmark::ui {

// Installs, once per process, the accessibility factory for the window's
// components.
void install_window_accessibility();

// The window's announcements: a status object screen readers hear when its
// text changes, drawn as nothing.
class TAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit TAnnouncer(QWidget* parent);
    // Says text: the status object's text becomes it, and readers are told.
    void announce(const QString& text);
    const QString& text() const { return text_; }

private:
    QString text_;
};

}  // namespace shipmark::ui

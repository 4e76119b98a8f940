// The window's graphic components that Qt has no exact counterpart for.
#pragma once

#include <QImage>
#include <QLabel>
#include <QWidget>

namespace shipmark::ui {

// A picture drawn at its natural size from the top-left corner.
class TImage : public QWidget {
public:
    explicit TImage(QWidget* parent);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage picture_;
};

// A single bevelled line along the component's top edge.
class TBevel : public QWidget {
public:
    explicit TBevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A label that shows its text as plain text, never wraps, and sizes itself
// to its text (never narrower than its stored width at start).
class TLabel : public QLabel {
public:
    TLabel(QWidget* parent, int stored_width, int stored_height);
    void setCaption(const QString& text);

private:
    int stored_width_;
    int stored_height_;
};

}  // namespace shipmark::ui

#include "components.h"

#include <QPainter>

namespace shipmark::ui {

TImage::TImage(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void TImage::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

TBevel::TBevel(QWidget* parent) : QWidget(parent) {}

void TBevel::paintEvent(QPaintEvent*) {
    // A lowered line: shadow above, highlight below.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(0, 1, width() - 1, 1);
}

TLabel::TLabel(QWidget* parent, int stored_width, int stored_height)
    : QLabel(parent), stored_width_(stored_width), stored_height_(stored_height) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
}

void TLabel::setCaption(const QString& text) {
    setText(text);
    const int width = text.isEmpty() ? stored_width_ : fontMetrics().horizontalAdvance(text);
    resize(width, std::max(stored_height_, fontMetrics().height()));
}

}  // namespace shipmark::ui

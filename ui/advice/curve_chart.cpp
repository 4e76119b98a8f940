#include "ui/advice/curve_chart.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "calc/text/number_text.h"

namespace shipmark::ui {

namespace {

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

CurveChart::CurveChart(QWidget* parent) : QWidget(parent) { setMinimumSize(160, 100); }

void CurveChart::setCurve(const calc::advice::Curve& curve, const QString& title, char separator) {
    title_ = title;
    points_.clear();
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        // The caliber's items stand evenly, in their order.
        const double x = curve.edit ? calc::DrawingValue(curve.points[i].value, separator) : static_cast<double>(i);
        points_.emplace_back(x, calc::DrawingValue(curve.points[i].total, separator));
    }
    today_ = curve.today;
    best_ = curve.best;
    today_text_ = today_ >= 0 ? qstring(curve.points[static_cast<std::size_t>(today_)].value) : QString();
    best_text_ = best_ >= 0 ? qstring(curve.points[static_cast<std::size_t>(best_)].value) : QString();
    QString description = title_;
    if (!today_text_.isEmpty()) description += tr(", today %1").arg(today_text_);
    if (!best_text_.isEmpty()) description += tr(", best %1").arg(best_text_);
    setAccessibleName(title_);
    setAccessibleDescription(description);
    setToolTip(description);
    update();
}

void CurveChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.base());
    painter.setPen(colours.text().color());
    const QFontMetrics metrics(font());
    painter.drawText(QRect(4, 2, width() - 8, metrics.height()), Qt::AlignLeft | Qt::TextSingleLine, title_);
    if (points_.empty()) return;
    const QRectF plot(6, metrics.height() + 6, width() - 12, height() - metrics.height() - 12);
    auto [low_x, high_x] = std::minmax_element(points_.begin(), points_.end(),
                                               [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    auto [low_y, high_y] = std::minmax_element(points_.begin(), points_.end(),
                                               [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    const double x0 = low_x->x(), x1 = high_x->x(), y0 = low_y->y(), y1 = high_y->y();
    auto at = [&](const QPointF& p) {
        const double fx = x1 > x0 ? (p.x() - x0) / (x1 - x0) : 0.5;
        const double fy = y1 > y0 ? (p.y() - y0) / (y1 - y0) : 0.5;
        return QPointF(plot.left() + fx * plot.width(), plot.bottom() - fy * plot.height());
    };
    painter.setPen(QPen(colours.mid().color(), 1));
    painter.drawRect(plot);
    QPainterPath path(at(points_.front()));
    for (const QPointF& p : points_) path.lineTo(at(p));
    painter.setPen(QPen(colours.highlight().color(), 1.5));
    painter.drawPath(path);
    // Today: a ring; the best: a filled dot (where both, both).
    if (best_ >= 0) {
        painter.setBrush(colours.highlight());
        painter.drawEllipse(at(points_[static_cast<std::size_t>(best_)]), 3.5, 3.5);
    }
    if (today_ >= 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colours.text().color(), 1.5));
        painter.drawEllipse(at(points_[static_cast<std::size_t>(today_)]), 5, 5);
    }
}

}  // namespace shipmark::ui

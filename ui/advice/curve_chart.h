// One input's curve: the total across its accepted range with the other
// inputs fixed, today's value and the best marked. Drawn small, one per
// input, beside the others.
#pragma once

#include <QWidget>

#include "calc/advice/advice.h"

namespace shipmark::ui {

class CurveChart : public QWidget {
    Q_OBJECT

public:
    explicit CurveChart(QWidget* parent = nullptr);
    // The curve and its title (the input's name); separator: its numbers'.
    void setCurve(const calc::advice::Curve& curve, const QString& title, char separator);
    QSize sizeHint() const override { return {200, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::vector<QPointF> points_;  // value, total
    int today_ = -1, best_ = -1;
    QString today_text_, best_text_;
};

}  // namespace shipmark::ui

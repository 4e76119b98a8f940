// Two to four ships side by side: their six marks in a chart of grouped
// bars, each mark in its colour of the table, and the same in words for
// screen readers.
#pragma once

#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QLabel;

namespace shipmark::ui {

class FleetModel;

class Comparison : public QWidget {
    Q_OBJECT

public:
    explicit Comparison(QWidget* parent = nullptr);
    // Compares these ships of the model's fleet; with fewer than two or more
    // than four, says how many to pick instead.
    void compare(const FleetModel& model, const std::vector<std::size_t>& ships);
    // The comparison in words ("Victory: speed mark 2.6, ...; Sloop: ...").
    QString description() const;

private:
    QChart* chart_;
    QChartView* view_;
    QLabel* words_;
};

}  // namespace shipmark::ui

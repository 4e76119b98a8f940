// Two to four ships side by side: their six marks in a chart of grouped
// bars, each mark in its colour of the table, on one scale or each mark on
// its own (the fleet's largest of that mark as 100, so that the guns, which
// run to 225, flatten no other); each bar's value on hover; and the same in
// words, with the totals, for screen readers. It can be saved as a picture.
#pragma once

#include <QWidget>

#include <vector>

class QChart;
class QChartView;
class QCheckBox;
class QLabel;

namespace shipmark::ui {

class FleetModel;

class Comparison : public QWidget {
    Q_OBJECT

public:
    explicit Comparison(QWidget* parent = nullptr);
    // Compares these ships of the model's fleet; false (nothing drawn) with
    // fewer than two or more than form::kCompareMost.
    bool compare(const FleetModel& model, const std::vector<std::size_t>& ships);
    // The comparison in words ("Victory: speed mark 2.6, ..., total 31.58; Sloop: ...").
    QString description() const;
    // Each mark on its own scale (shares of the fleet's largest), or all on one.
    void setMarksOnTheirOwnScales(bool own);
    // The chart as a PNG file; false where it cannot be written.
    bool savePicture(const QString& path) const;

signals:
    // The words changed (for the window to announce them).
    void described(const QString& words);

private:
    void draw();

    QChart* chart_;
    QChartView* view_;
    QCheckBox* own_scales_;
    QLabel* words_;
    const FleetModel* model_ = nullptr;
    std::vector<std::size_t> ships_;
};

}  // namespace shipmark::ui

#include "ui/fleet/comparison.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QValueAxis>
#include <QVBoxLayout>

#include "ui/fleet/fleet_model.h"
#include "ui/fleet/mark_bars.h"
#include "ui/fleet/shown_name.h"

namespace shipmark::ui {

Comparison::Comparison(QWidget* parent) : QWidget(parent), chart_(new QChart), view_(new QChartView(chart_)), words_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(words_);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumHeight(220);
    view_->setAccessibleName(tr("Comparison"));
    chart_->setTitle(tr("Select two to four ships to compare their marks"));
    chart_->legend()->setAlignment(Qt::AlignRight);
    words_->setWordWrap(true);
    words_->setTextFormat(Qt::PlainText);  // names are the file's text: never markup
    words_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    words_->setAccessibleName(tr("Comparison in words"));
    words_->setFocusPolicy(Qt::TabFocus);
}

void Comparison::compare(const FleetModel& model, const std::vector<std::size_t>& ships) {
    chart_->removeAllSeries();
    // A removed axis is the caller's to delete.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    if (ships.size() < 2 || ships.size() > form::kCompareMost) {
        chart_->setTitle(tr("Select two to four ships to compare their marks"));
        words_->clear();
        view_->setAccessibleDescription(QString());
        return;
    }
    chart_->setTitle(tr("Marks side by side"));
    const formats::Fleet& fleet = model.fleet();
    auto* series = new QBarSeries;
    QStringList names, sentences;
    // The chart's labels take rich text only: the names escaped.
    for (std::size_t ship : ships) names << shown_name_as_html(fleet.name(ship));
    double largest = 0;
    for (int column = 0; column < model.columnCount(); ++column) {
        const QColor colour = bar_colour(column);
        if (!form::FleetView::is_mark(static_cast<std::size_t>(column))) continue;
        auto* set = new QBarSet(model.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString());
        set->setColor(colour);
        set->setBorderColor(colour.darker(130));
        for (std::size_t ship : ships) {
            const double value = model.markValue(ship, column);
            largest = std::max(largest, value);
            set->append(value);
        }
        series->append(set);
    }
    chart_->addSeries(series);
    auto* ships_axis = new QBarCategoryAxis;
    ships_axis->append(names);
    chart_->addAxis(ships_axis, Qt::AlignBottom);
    series->attachAxis(ships_axis);
    auto* marks_axis = new QValueAxis;
    marks_axis->setRange(0, largest > 0 ? largest * 1.1 : 1);
    chart_->addAxis(marks_axis, Qt::AlignLeft);
    series->attachAxis(marks_axis);

    // The same in words, for readers and for copying: the six marks, then the total.
    std::vector<int> said;
    for (int column = 0; column < model.columnCount(); ++column)
        if (form::FleetView::is_mark(static_cast<std::size_t>(column))) said.push_back(column);
    said.push_back(static_cast<int>(form::kFleetTotalColumn));
    for (std::size_t ship : ships) {
        QStringList marks;
        for (const int column : said)
            marks << QString("%1 %2").arg(model.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                                          QString::fromStdString(std::string(fleet.text(ship, model.fleetColumn(column)))));
        sentences << QString("%1: %2").arg(shown_name(fleet.name(ship)), marks.join(", "));
    }
    words_->setText(sentences.join("; "));
    view_->setAccessibleDescription(words_->text());
}

QString Comparison::description() const { return words_->text(); }

}  // namespace shipmark::ui

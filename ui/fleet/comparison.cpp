/*
 * Draws the chosen ships' marks as grouped bars and says the same in a line of text below the
 * chart. Both come from one routine, run by a new comparison and by the scale checkbox, which
 * rebuilds series and axes from the remembered model and ship numbers. The text doubles as state:
 * empty means that nothing is compared, which decides the result of a comparison and whether a
 * picture can be saved. The hover tooltip reads the model afresh, through the same remembered
 * ships.
 */
#include "ui/fleet/comparison.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include "form/fleet_table.h"
#include "ui/fleet/fleet_model.h"
#include "ui/fleet/mark_bars.h"
#include "ui/fleet/shown_name.h"

namespace shipmark::ui {

namespace {

// The marks, in the table's order.
std::vector<int> mark_columns(const FleetModel& model) {
    std::vector<int> marks;
    for (int column = 0; column < model.columnCount(); ++column)
        if (form::FleetView::is_mark(static_cast<std::size_t>(column))) marks.push_back(column);
    return marks;
}

}  // namespace

// The chart view takes ownership of the chart; the other widgets are made without a parent and get
// this one when the layout adds them.
Comparison::Comparison(QWidget* parent)
    : QWidget(parent), chart_(new QChart), view_(new QChartView(chart_)), own_scales_(new QCheckBox), words_(new QLabel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(own_scales_);
    layout->addWidget(words_);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumHeight(220);
    view_->setAccessibleName(tr("Comparison chart"));
    chart_->legend()->setAlignment(Qt::AlignBottom);
    own_scales_->setText(tr("Each mark on its own scale (the fleet's largest as 100)"));
    connect(own_scales_, &QCheckBox::toggled, this, [this] { draw(); });
    words_->setWordWrap(true);
    words_->setTextFormat(Qt::PlainText);  // names are the file's text: never markup
    words_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    words_->setFocusPolicy(Qt::TabFocus);  // read as what it says
}

// Keeps the model's address and a copy of the ship numbers, because the checkbox and the tooltips
// use them after this returns: the model must outlive that use.
bool Comparison::compare(const FleetModel& model, const std::vector<std::size_t>& ships) {
    model_ = &model;
    ships_ = ships;
    draw();
    return !words_->text().isEmpty();
}

// Redraws through the checkbox's toggled signal, so setting the state it already has draws
// nothing.
void Comparison::setMarksOnTheirOwnScales(bool own) { own_scales_->setChecked(own); }

void Comparison::draw() {
    // This deletes the old series too, and with them their bar sets and hover connection.
    chart_->removeAllSeries();
    // A removed axis is the caller's to delete.
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    // The model is still null when the checkbox is toggled before a first comparison.
    if (model_ == nullptr || !model_->hasFleet() || ships_.size() < 2 || ships_.size() > form::kCompareMost) {
        words_->clear();
        view_->setAccessibleDescription(QString());
        return;
    }
    const FleetModel& model = *model_;
    const form::FleetView& view = model.view();
    const bool own = own_scales_->isChecked();
    chart_->setTitle(own ? tr("Marks side by side, each as a share of the fleet's largest") : tr("Marks side by side"));
    auto* series = new QBarSeries;
    QStringList names;
    // The chart's labels take rich text only: the names escaped.
    for (std::size_t ship : ships_) names << shown_name_as_html(view.fleet().name(ship));
    double largest = 0;
    const std::vector<int> marks = mark_columns(model);
    for (const int column : marks) {
        const QColor colour = bar_colour(column);
        auto* set = new QBarSet(model.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString());
        set->setColor(colour);
        set->setBorderColor(colour.darker(130));
        for (std::size_t ship : ships_) {
            const auto c = static_cast<std::size_t>(column);
            // A share runs from 0 to 1 of the fleet's largest, not of the largest among the
            // compared ships: a mark half the fleet's largest gives 0.5 and a bar of 50.
            const double value = own ? 100 * view.share(ship, c) : view.value(ship, c);
            largest = std::max(largest, value);
            set->append(value);
        }
        series->append(set);
    }
    // A bar's value where the pointer rests on it.
    connect(series, &QBarSeries::hovered, this, [this, marks](bool over, int index, QBarSet* set) {
        if (!over || model_ == nullptr || index < 0 || index >= static_cast<int>(ships_.size())) {
            QToolTip::hideText();
            return;
        }
        // The bar set carries its place among the marks as a property, set below once the series
        // is filled; that place finds the table column. The list of marks is captured by value
        // because the local one ends with this call.
        const int m = static_cast<int>(set->property("mark").toInt());
        const std::size_t ship = ships_[static_cast<std::size_t>(index)], column = static_cast<std::size_t>(marks[m]);
        const QString text = shown_name(model_->view().fleet().name(ship)) + ": " + set->label() + " " +
                             QString::fromStdString(model_->view().text(ship, column));
        // The tag makes Qt treat the text as rich text in every case, and the escaping then shows
        // a name with angle brackets literally.
        QToolTip::showText(QCursor::pos(), "<qt>" + text.toHtmlEscaped() + "</qt>", view_);
    });
    for (int m = 0; m < series->count(); ++m) series->barSets()[m]->setProperty("mark", m);
    chart_->addSeries(series);
    auto* ships_axis = new QBarCategoryAxis;
    ships_axis->append(names);
    chart_->addAxis(ships_axis, Qt::AlignBottom);
    // An axis can be attached only once the chart holds both it and the series, hence the order of
    // these calls.
    series->attachAxis(ships_axis);
    auto* marks_axis = new QValueAxis;
    // On the common scale the tallest bar gets a tenth of headroom: 225 gives 0 to 247.5, which
    // the rounding to nice numbers below may widen. If every mark is 0 the range is 0 to 1, so
    // that it is not empty.
    marks_axis->setRange(0, own ? 100 : largest > 0 ? largest * 1.1 : 1);
    marks_axis->setTitleText(own ? tr("% of the fleet's largest") : tr("mark"));
    marks_axis->applyNiceNumbers();
    chart_->addAxis(marks_axis, Qt::AlignLeft);
    series->attachAxis(marks_axis);

    // The same in words, for readers and for copying: the six marks, then the total.
    std::vector<int> said = marks;
    said.push_back(static_cast<int>(form::kFleetTotalColumn));
    QStringList sentences;
    for (std::size_t ship : ships_) {
        QStringList values;
        for (const int column : said)
            values << QString("%1 %2").arg(model.headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                                           QString::fromStdString(view.text(ship, static_cast<std::size_t>(column))));
        sentences << QString("%1: %2").arg(shown_name(view.fleet().name(ship)), values.join(", "));
    }
    const QString words = sentences.join("; ");
    // Switching the scale ends here as well: the words hold the marks themselves, not their
    // shares, so only the chart has changed and no signal is sent.
    if (words == words_->text()) return;  // the same ships, only moved: nothing new to say
    words_->setText(words);
    view_->setAccessibleDescription(words);
    emit described(words);
}

QString Comparison::description() const { return words_->text(); }

// Takes the chart as it stands on the screen, at its present size, without the checkbox and the
// words.
bool Comparison::savePicture(const QString& path) const {
    if (words_->text().isEmpty()) return false;
    return view_->grab().save(path, "PNG");
}

}  // namespace shipmark::ui

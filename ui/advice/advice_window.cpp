#include "ui/advice/advice_window.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "calc/advice/explanations.h"
#include "ui/accessibility.h"
#include "ui/advice/advice_model.h"
#include "ui/advice/curve_chart.h"

namespace shipmark::ui {

namespace {

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QLabel* plain_label(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // texts from the user stay text
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

AdviceWindow::AdviceWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Improve"));
    setAccessibleName(tr("Improve"));
    setObjectName("advice");
    auto* layout = new QVBoxLayout(this);

    best_change_ = plain_label(this);
    best_change_->setAccessibleName(tr("best single change"));
    layout->addWidget(best_change_);

    model_ = new AdviceModel(this);
    changes_ = new QTableView(this);
    changes_->setModel(model_);
    changes_->setAccessibleName(tr("changes, ranked by total change"));
    changes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    changes_->setSelectionMode(QAbstractItemView::SingleSelection);
    changes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    changes_->setTabKeyNavigation(false);  // Tab leaves the table, arrows move in it
    changes_->verticalHeader()->hide();
    changes_->horizontalHeader()->setSectionResizeMode(AdviceModel::change, QHeaderView::Stretch);
    changes_->setToolTip(tr("Enter or a double-click puts the change into the calculator"));
    connect(changes_, &QAbstractItemView::activated, this, &AdviceWindow::choose);
    layout->addWidget(changes_, 3);

    auto* target_row = new QHBoxLayout;
    auto* target_label = new QLabel(tr("&Target total:"), this);
    target_ = new QLineEdit(this);
    target_->setAccessibleName(tr("target total"));
    target_->setToolTip(tr("The total to reach: what each input alone takes is said below"));
    target_->setMaxLength(64);
    target_label->setBuddy(target_);
    target_row->addWidget(target_label);
    target_row->addWidget(target_, 1);
    layout->addLayout(target_row);
    connect(target_, &QLineEdit::editingFinished, this, [this] { showAdviceFor(ship_); });
    target_answers_ = plain_label(this);
    target_answers_->setAccessibleName(tr("what the target takes"));
    layout->addWidget(target_answers_);

    auto* charts = new QGridLayout;
    for (std::size_t i = 0; i < curves_.size(); ++i) {
        curves_[i] = new CurveChart(this);
        charts->addWidget(curves_[i], static_cast<int>(i / 5), static_cast<int>(i % 5));
    }
    layout->addLayout(charts, 2);

    announcer_ = new TAnnouncer(this);
    resize(780, 620);
}

void AdviceWindow::showAdviceFor(const calc::ShipInputs& ship) {
    ship_ = ship;
    const QByteArray target = target_->text().trimmed().toUtf8();
    advice_ = calc::advice::advise(ship.view(), std::string_view(target.constData(), static_cast<std::size_t>(target.size())));
    model_->setAdvice(advice_);
    best_change_->setText(qstring(advice_.best_change));
    QStringList answers;
    for (const auto& answer : advice_.targets) {
        QString line = qstring(answer.words);
        if (answer.variant) line += QString(" (%1 to %2)").arg(qstring(answer.variant->total_change), qstring(answer.variant->total()));
        answers << line;
    }
    target_answers_->setText(answers.join('\n'));
    for (std::size_t i = 0; i < curves_.size() && i < advice_.curves.size(); ++i) {
        const calc::advice::Curve& curve = advice_.curves[i];
        const QString title = curve.edit ? qstring(calc::facts(*curve.edit).meaning) : qstring(calc::kCaliberListMeaning);
        curves_[i]->setCurve(curve, title, ship.separator);
        curves_[i]->setToolTip(curves_[i]->toolTip() + '\n' +
                               qstring(curve.edit ? calc::advice::input_explanation(*curve.edit)
                                                  : calc::advice::caliber_explanation()));
    }
    if (isVisible()) announcer_->announce(qstring(advice_.best_change));
}

void AdviceWindow::choose(const QModelIndex& index) {
    if (index.isValid()) emit shipChosen(model_->variant(index.row()).ship);
}

void AdviceWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace shipmark::ui

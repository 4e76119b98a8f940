#include "ui/help/help_window.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "calc/advice/explanations.h"
#include "calc/rules/tab_order.h"

#ifndef SHIPMARK_VERSION
#define SHIPMARK_VERSION "0"
#endif

namespace shipmark::ui {

namespace {

QString qstring(const std::string& text) { return QString::fromStdString(text); }

// The words the tips say, in the calculator's tab order, then the marks.
QString explanations() {
    QStringList lines;
    for (const calc::FocusStop& stop : calc::kTabOrder) {
        if (stop.kind == calc::FocusStop::edit) lines << qstring(calc::advice::input_explanation(stop.cell));
        if (stop.kind == calc::FocusStop::caliber_list) lines << qstring(calc::advice::caliber_explanation());
    }
    lines << QString();
    for (const calc::CellFacts& cell : calc::kCells)
        if (cell.kind == calc::CellKind::mark || cell.kind == calc::CellKind::overall)
            lines << qstring(calc::advice::mark_explanation(cell.cell));
    return lines.join('\n');
}

// An action's own words, without its mnemonic's ampersand or an ellipsis.
QString action_words(const QAction* action) {
    QString words = action->text();
    words.remove(QRegularExpression("&(?!&)"));
    words.remove(QChar(0x2026));
    return words.trimmed();
}

void collect(const QList<QAction*>& actions, QSet<const QAction*>& seen, QList<QPair<QString, QString>>& found) {
    for (const QAction* action : actions) {
        if (seen.contains(action)) continue;
        seen.insert(action);
        if (action->menu()) collect(action->menu()->actions(), seen, found);
        if (action->shortcuts().isEmpty() || action->text().isEmpty()) continue;
        QStringList keys;
        for (const QKeySequence& key : action->shortcuts()) keys << key.toString(QKeySequence::NativeText);
        found.append({action_words(action), keys.join(", ")});
    }
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Help"));
    setObjectName("help");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_);

    shortcuts_ = new QTableWidget(0, 3, this);
    shortcuts_->setHorizontalHeaderLabels({tr("Window"), tr("Action"), tr("Keys")});
    shortcuts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    shortcuts_->setTabKeyNavigation(false);
    shortcuts_->verticalHeader()->hide();
    shortcuts_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    shortcuts_->setAccessibleName(tr("keyboard shortcuts"));
    tabs_->addTab(shortcuts_, tr("&Keys"));

    auto* inputs = new QPlainTextEdit(explanations(), this);
    inputs->setReadOnly(true);
    inputs->setAccessibleName(tr("inputs and marks"));
    inputs_ = inputs;
    tabs_->addTab(inputs_, tr("&Inputs and marks"));

    auto* about = new QLabel(this);
    about->setTextFormat(Qt::PlainText);
    about->setWordWrap(true);
    about->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    about->setText(tr("ship mark calculator %1\n\nRates a sailing ship from nine characteristics and a gun caliber: a "
                      "percentage beside each input, six marks and their total, exact to the last digit on every "
                      "machine. Improve (Ctrl+I) says what each change does.\n\nThe same ratings without a window: "
                      "shipmark-rate (see its --help).")
                       .arg(SHIPMARK_VERSION));
    about->setAccessibleName(tr("about"));
    about_ = about;
    tabs_->addTab(about_, tr("&About"));
    resize(640, 480);
}

void HelpWindow::listShortcuts(const std::vector<QWidget*>& windows) {
    shortcuts_->setRowCount(0);
    for (QWidget* window : windows) {
        QSet<const QAction*> seen;
        QList<QPair<QString, QString>> found;
        collect(window->actions(), seen, found);
        for (QAction* menu : window->findChildren<QAction*>())
            if (menu->menu()) collect({menu}, seen, found);
        for (const auto& [words, keys] : found) {
            const int row = shortcuts_->rowCount();
            shortcuts_->insertRow(row);
            shortcuts_->setItem(row, 0, new QTableWidgetItem(window->windowTitle()));
            shortcuts_->setItem(row, 1, new QTableWidgetItem(words));
            shortcuts_->setItem(row, 2, new QTableWidgetItem(keys));
        }
    }
    shortcuts_->resizeColumnToContents(0);
    shortcuts_->resizeColumnToContents(2);
}

void HelpWindow::showTab(int tab) { tabs_->setCurrentIndex(tab); }

QString HelpWindow::inputsAndMarks() const { return static_cast<QPlainTextEdit*>(inputs_)->toPlainText(); }
QString HelpWindow::about() const { return static_cast<QLabel*>(about_)->text(); }

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace shipmark::ui

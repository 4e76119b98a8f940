// The advice view on the offscreen platform: it follows the calculator,
// shows what shipmark-rate --advise writes for the same ship, and puts a
// chosen change into the calculator.
#include <QtTest/QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>

#include <sstream>

#include "tests/cli_test_support.h"
#include "ui/accessibility.h"
#include "ui/advice/advice_model.h"
#include "ui/advice/advice_window.h"
#include "calc/advice/explanations.h"
#include "ui/desktop.h"
#include "ui/help/help_window.h"
#include "ui/main_window.h"

using calc::Cell;
using shipmark::ui::AdviceModel;
using shipmark::ui::AdviceWindow;
using shipmark::ui::Desktop;
using shipmark::ui::TForm1;

namespace {

const char* const kOptions =
    " --hull 900 --speed1 14 --speed2 5 --manoeuvrability 20 --hold 500 --crew-min 7 --crew-opt 66 --crew-max 100"
    " --guns 50 --caliber 24";

calc::ShipInputs readme_ship() {
    calc::ShipInputs ship('.');
    const std::pair<Cell, const char*> texts[] = {
        {Cell::txt_kor, "900"}, {Cell::txt_frdwnd, "14"}, {Cell::txt_bdwnd, "5"},   {Cell::txt_man, "20"},
        {Cell::txt_tr, "500"},  {Cell::txt_ek_min, "7"},  {Cell::txt_ek_opt, "66"}, {Cell::txt_ek_max, "100"},
        {Cell::txt_or, "50"},
    };
    for (const auto& [cell, text] : texts) ship.text(cell) = text;
    ship.caliber = 2;
    return ship;
}

}  // namespace

class AdviceWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;
    std::unique_ptr<Desktop> desktop;

    AdviceWindow& open_advice() {
        form->improveAction()->trigger();
        return desktop->advice();
    }
    QString shown(const AdviceWindow& advice, int row, int column) const {
        return advice.model()->index(row, column).data().toString();
    }

private slots:
    void init() {
        form = std::make_unique<TForm1>('.');
        form->setErrorBox([](QWidget*, const QString&, const QString&) {});
        desktop = std::make_unique<Desktop>(*form);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        form->showShip(readme_ship().view());
    }

    void cleanup() {
        desktop.reset();
        form.reset();
    }

    void showsWhatTheToolWrites() {
        AdviceWindow& advice = open_advice();
        QVERIFY(advice.isVisible());
        QCOMPARE(advice.windowTitle(), QString("Improve"));
        QCOMPARE(advice.accessibleName(), QString("Improve"));
        advice.target()->setText("60");
        emit advice.target()->editingFinished();
        const Outcome tool = shell(std::string("{tool} --advise --format json --target 60") + kOptions + " 2>{err}");
        QCOMPARE(tool.status, 0);
        std::istringstream lines(tool.out);
        std::string line;
        std::getline(lines, line);  // the ship as given
        int row = 0;
        while (std::getline(lines, line)) {
            const auto json = nlohmann::json::parse(line);
            QVERIFY(row < advice.model()->rowCount());
            QCOMPARE(shown(advice, row, AdviceModel::change), QString::fromStdString(json["change"]));
            QCOMPARE(shown(advice, row, AdviceModel::total_change), QString::fromStdString(json["total_change"]));
            QCOMPARE(shown(advice, row, AdviceModel::new_total), QString::fromStdString(json["total"]));
            ++row;
        }
        QCOMPARE(row, advice.model()->rowCount());
        const Outcome table = shell(std::string("{tool} --advise --target 60") + kOptions + " 2>{err}");
        QVERIFY(table.out.find(advice.bestChange()->text().toStdString()) != std::string::npos);
        QVERIFY(advice.targetAnswers()->text().contains("guns alone cannot reach 60"));
        QCOMPARE(advice.bestChange()->textFormat(), Qt::PlainText);
    }

    void followsEveryRuleTheCalculatorRuns() {
        AdviceWindow& advice = open_advice();
        QCOMPARE(advice.advice().ship.total(), std::string("31.58"));
        // An input typed and left: the advice is the new ship's.
        QLineEdit* guns = form->edit(Cell::txt_or);
        guns->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(guns));
        guns->selectAll();
        QTest::keyClicks(guns, "100");
        form->edit(Cell::txt_kor)->setFocus();
        QTRY_COMPARE(advice.advice().ship.total(), std::string("56.58"));
        QCOMPARE(advice.announcer()->text(), QString::fromStdString(advice.advice().best_change));
        // Clear all: an empty ship.
        form->clearAllButton()->click();
        QTRY_COMPARE(advice.advice().ship.total(), std::string("0"));
    }

    void aChosenChangeGoesIntoTheCalculator() {
        AdviceWindow& advice = open_advice();
        int guns_up = -1;
        for (int row = 0; row < advice.model()->rowCount(); ++row)
            if (shown(advice, row, AdviceModel::change) == "guns +10 %: 50 to 55") guns_up = row;
        QVERIFY(guns_up >= 0);
        advice.activateWindow();
        advice.changes()->setFocus();
        advice.changes()->setCurrentIndex(advice.model()->index(guns_up, 0));
        QTest::keyClick(advice.changes(), Qt::Key_Return);
        QTRY_COMPARE(form->text(Cell::txt_or), std::string_view("55"));
        QCOMPARE(form->text(Cell::lbl_overall_mark), std::string_view("34.08"));
        // The advice follows: now on the ship with 55 guns.
        QTRY_COMPARE(advice.advice().ship.total(), std::string("34.08"));
    }

    void helpListsTheShortcutsTheInputsAndTheVersion() {
        open_advice();
        form->helpAction()->trigger();
        QVERIFY(desktop->help().isVisible());
        QCOMPARE(form->helpAction()->shortcut(), QKeySequence(QKeySequence::HelpContents));
        QTableWidget* keys = desktop->help().shortcuts();
        QStringList rows;
        for (int row = 0; row < keys->rowCount(); ++row)
            rows << keys->item(row, 1)->text() + " = " + keys->item(row, 2)->text();
        for (const QString& expected : {QString("Copy rating = Ctrl+Shift+C"), QString("Improve = Ctrl+I"),
                                        QString("Add to fleet = Ctrl+D"), QString("Open fleet = Ctrl+O")})
            QVERIFY2(rows.contains(expected), qPrintable(rows.join("; ")));
        QVERIFY(desktop->help().inputsAndMarks().contains(
            QString::fromStdString(calc::advice::input_explanation(Cell::txt_kor))));
        QVERIFY(desktop->help().inputsAndMarks().contains("total (All): the sum of the six marks; higher is better"));
        QVERIFY(desktop->help().about().contains("ship mark calculator 1.0.0"));
    }
};

QTEST_MAIN(AdviceWindowTest)
#include "advice_window_test.moc"

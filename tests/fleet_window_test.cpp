// The fleet view on the offscreen platform: opening, ranking, sorting,
// filtering, comparing, editing, adding, opening a ship in the calculator,
// saving as the tool writes, and asking before unsaved changes are lost.
#include <QtTest/QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <sstream>

#include "calc/text/number_text.h"
#include "cli/batch/batch.h"
#include "ui/desktop.h"
#include "ui/fleet/comparison.h"
#include "ui/accessibility.h"
#include "ui/fleet/fleet_model.h"
#include "ui/fleet/frozen_name_table.h"
#include "ui/fleet/fleet_window.h"
#include "ui/fleet/mark_bars.h"
#include "ui/main_window.h"

using calc::Cell;
using shipmark::ui::FleetModel;
using shipmark::ui::FleetWindow;

namespace {

const QByteArray kFleet =
    "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n"
    "Victory,900,14,5,20,500,7,66,100,50,24\n"
    "Sloop,400,9,3,60,350,5,20,40,4,12\n"
    "Frigate,2500,12,6,40,1500,40,150,250,36,24\n"
    "Bad,900,14,5,20,500,7,66,100,50,33\n";

// The table's columns: the name, the total, the six marks, the inputs.
constexpr int kTotal = static_cast<int>(shipmark::form::kFleetTotalColumn);
constexpr int kHull = 8;
constexpr int kSpeed1 = 9;
constexpr int kCaliber = 17;
static_assert(shipmark::form::kFleetColumns[kHull].cell == Cell::txt_kor);
static_assert(shipmark::form::kFleetColumns[kSpeed1].cell == Cell::txt_frdwnd);
static_assert(shipmark::form::kFleetColumns[kCaliber].kind == shipmark::form::FleetColumn::caliber);

// Words without the marks that isolate each name's direction.
QString unisolated(QString words) { return words.remove(QChar(0x2068)).remove(QChar(0x2069)); }

std::string tool_output(const QByteArray& input) {
    std::istringstream in(input.toStdString());
    std::ostringstream out, err;
    shipmark::run_batch(in, out, err, {});
    return out.str();
}

}  // namespace

class FleetWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<shipmark::ui::TForm1> calculator;
    std::unique_ptr<shipmark::ui::Desktop> desktop;
    QStringList told;
    QList<QMessageBox::StandardButton> answers;

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    FleetWindow& fleet() { return desktop->fleet(); }
    void open(const QString& path) {
        QSignalSpy finished(&fleet(), &FleetWindow::loadFinished);
        fleet().openFile(path);
        QVERIFY(finished.wait(20000));
    }
    QStringList namesShown() {
        QStringList names;
        for (int row = 0; row < fleet().model()->rowCount(); ++row)
            names << fleet().model()->index(row, 0).data().toString();
        return names;
    }

    // A calculator whose locale writes numbers with separator, and its fleet view.
    void start(char separator) {
        if (desktop) cleanup();
        told.clear();
        answers.clear();
        calculator = std::make_unique<shipmark::ui::TForm1>(separator);
        calculator->show();
        desktop = std::make_unique<shipmark::ui::Desktop>(*calculator);
        fleet().setTelling([this](const QString&, const QString& text, const QString& details) { told << text + "|" + details; });
        fleet().setAsking([this](const QString&, QMessageBox::StandardButtons) {
            return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
        });
    }
    QStringList selectedNames() {
        QStringList names;
        for (const QModelIndex& row : fleet().table()->selectionModel()->selectedRows()) names << row.data().toString();
        names.sort();
        return names;
    }

private slots:
    // Settings (hidden columns, recent files) of the tests' own, empty at each test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        QSettings().clear();
        start('.');
    }
    void cleanup() {
        answers = {QMessageBox::Discard};
        desktop.reset();
        calculator.reset();
    }

    // Opened as the tool reads it: the bad row named, the others ranked by total.
    void opensRankedWithProblemsListed() {
        open(file("fleet.csv", kFleet));
        QCOMPARE(namesShown(), QStringList({"Frigate", "Victory", "Sloop"}));
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().endsWith("|row 4 (line 5): caliber \"33\" is not one of 12, 16, 24, 32, 48 (or empty)\n"));
        QCOMPARE(fleet().table()->accessibleName(), QString("Fleet"));
        QCOMPARE(fleet().model()->headerData(kTotal, Qt::Horizontal, Qt::AccessibleTextRole).toString(), QString("total"));
        QCOMPARE(fleet().model()->index(0, kTotal).data().toString(), QString("44.76"));
        // The bars: each mark's share of the fleet's largest.
        QCOMPARE(fleet().model()->index(0, kTotal).data(FleetModel::kBarRole).toDouble(), 1.0);
        QVERIFY(fleet().model()->index(2, kTotal).data(FleetModel::kBarRole).toDouble() < 0.1);
        QVERIFY(shipmark::ui::bar_colour(kTotal).isValid());
        QVERIFY(shipmark::ui::bar_colour(2).isValid());  // the speed mark
        QVERIFY(!shipmark::ui::bar_colour(kHull).isValid());
    }

    void sortsFiltersAndCompares() {
        open(file("fleet.csv", kFleet));
        fleet().table()->sortByColumn(kHull, Qt::AscendingOrder);
        QCOMPARE(namesShown(), QStringList({"Sloop", "Victory", "Frigate"}));
        fleet().table()->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(namesShown(), QStringList({"Victory", "Sloop", "Frigate"}));
        fleet().filter()->setText("r");
        QCOMPARE(namesShown(), QStringList({"Victory", "Frigate"}));
        fleet().filter()->clear();

        fleet().table()->selectAll();
        const QString words = unisolated(fleet().comparison()->description());
        QVERIFY(words.startsWith("Victory: speed mark 2.6, manoeuvrability mark 0.26, hull mark 0.78, hold mark 0.47, "
                                 "crew mark 2.47, guns mark 25, total 31.58; Sloop:"));
        fleet().table()->selectRow(0);
        QCOMPARE(fleet().comparison()->description(), QString());  // one ship: nothing to compare

        // Copied rows: CSV with the header, as the tool writes them.
        fleet().table()->selectRow(0);
        fleet().copySelection();
        const QStringList lines = QApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("name,hull,"));
        QVERIFY(lines[1].startsWith("Victory,900,"));
    }

    // Editing a cell rates its ship again; a result cannot be typed.
    void editsRateAgain() {
        open(file("fleet.csv", kFleet));
        const QModelIndex hull = fleet().model()->index(1, kHull);  // Victory
        QVERIFY(fleet().model()->setData(hull, "2500"));
        QCOMPARE(fleet().model()->index(1, kTotal).data().toString(), QString("41.69"));  // as shipmark-rate rates it
        QVERIFY(!(fleet().model()->flags(fleet().model()->index(1, kTotal)) & Qt::ItemIsEditable));
        QVERIFY(!fleet().model()->setData(fleet().model()->index(0, kCaliber), "33"));
        QVERIFY(fleet().model()->isModified());
    }

    // A row opened shows in the calculator as the tool rates it; the
    // calculator's ship goes into the fleet, its pending exit rule run.
    void shipsBetweenTheWindows() {
        open(file("fleet.csv", kFleet));
        fleet().table()->setFocus();
        fleet().table()->setCurrentIndex(fleet().model()->index(1, 0));  // Victory
        QTest::keyClick(fleet().table(), Qt::Key_Return);
        QCOMPARE(QString::fromUtf8(calculator->text(Cell::lbl_overall_mark)), QString("31.58"));
        QCOMPARE(calculator->caliberList()->currentText(), QString("24"));

        calculator->edit(Cell::txt_kor)->setFocus();
        calculator->edit(Cell::txt_kor)->setText("2500");  // typed, not left
        calculator->addToFleetAction()->trigger();
        QCOMPARE(fleet().model()->fleet().size(), 5u);  // after the row that could not be rated
        QCOMPARE(QString::fromStdString(fleet().model()->fleet().name(4)), QString("ship 4"));
        QCOMPARE(std::string(fleet().model()->fleet().text(4, fleet().model()->fleet().result_column(Cell::lbl_kor_prcntage))),
                 std::string("9.82"));
    }

    // Saved, the fleet is what the tool writes for the file, and the row it
    // could not rate as it was read; closing with changes asks first.
    void savesAsTheToolWritesAndAsksBeforeLosingChanges() {
        open(file("fleet.csv", kFleet));
        const QString saved = dir.filePath("saved.csv");
        QVERIFY(fleet().saveTo(saved));
        QFile in(saved);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll().toStdString(), tool_output(kFleet) + "Bad,900,14,5,20,500,7,66,100,50,33\n");

        QVERIFY(fleet().model()->setData(fleet().model()->index(0, kHull), "1000"));
        answers = {QMessageBox::Cancel};
        QVERIFY(!fleet().close());
        QVERIFY(fleet().isVisible());
        answers = {QMessageBox::Save};
        QVERIFY(fleet().close());
        QVERIFY(!fleet().model()->isModified());
    }

    // A new fleet starts from the calculator's ship when none is open.
    void addingWithoutAFleet() {
        calculator->edit(Cell::txt_kor)->setText("900");
        calculator->addToFleetAction()->trigger();
        QCOMPARE(fleet().model()->fleet().size(), 1u);
        QVERIFY(fleet().model()->fleet().csv().rfind("name,hull,speed1,", 0) == 0);
        // An addition keeps its warnings.
        calculator->edit(Cell::txt_kor)->setText("9OO");
        calculator->addToFleetAction()->trigger();
        QCOMPARE(fleet().model()->fleet().size(), 2u);
        QVERIFY(fleet().statusBar()->currentMessage().contains("\"9OO\", which is not a number"));
    }

    void loadingCanBeCancelled() {
        QByteArray big = kFleet.left(kFleet.indexOf('\n') + 1);
        for (int i = 0; i < 200000; ++i) big += "v,900,14,5,20,500,7,66,100,50,24\n";
        const QString path = file("big.csv", big);
        QSignalSpy finished(&fleet(), &FleetWindow::loadFinished);
        fleet().openFile(path);
        QVERIFY(fleet().progress()->isVisible());
        fleet().cancelLoading();
        QVERIFY(finished.wait(20000));
        QVERIFY(!fleet().model()->hasFleet());
        QVERIFY(!fleet().progress()->isVisible());
        QVERIFY(told.isEmpty());
    }

    void aDroppedFileOpens() {
        const QString path = file("dropped.csv", kFleet);
        QSignalSpy finished(&fleet(), &FleetWindow::loadFinished);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fleet(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fleet(), &drop);
        QVERIFY(finished.wait(20000));
        QCOMPARE(fleet().model()->rowCount(), 3);
    }

    // A ship crossing between a fleet and the calculator carries its
    // separator: opened from a fleet of either separator into a calculator
    // of either, or added the other way, it shows the same total on both sides.
    void shipsCrossInTheirSeparator() {
        struct Case {
            char fleet, calculator;
        };
        for (const Case c : {Case{'.', '.'}, Case{'.', ','}, Case{',', '.'}, Case{',', ','}}) {
            start(c.calculator);
            const QString where = QString("%1 fleet, %2 calculator").arg(c.fleet).arg(c.calculator);
            QByteArray bytes = kFleet.left(kFleet.indexOf("Bad"));
            bytes.replace("Victory,900,14,", "Victory,900,13.5,");
            if (c.fleet == ',') {
                bytes.replace(',', ';');
                bytes.replace("13.5", "13,5");
            }
            open(file("crossing.csv", bytes));
            const auto on_calculator = [&](const QModelIndex& total) {
                return QString::fromStdString(calc::WithSeparator(total.data().toString().toStdString(), c.fleet, c.calculator));
            };
            // Opened: the calculator's total is the table's.
            const int victory = fleet().model()->rowOf(0);
            fleet().table()->setFocus();
            fleet().table()->setCurrentIndex(fleet().model()->index(victory, 0));
            QTest::keyClick(fleet().table(), Qt::Key_Return);
            const QModelIndex table_total = fleet().model()->index(victory, kTotal);
            QCOMPARE(QString::fromUtf8(calculator->text(Cell::lbl_overall_mark)), on_calculator(table_total));
            QVERIFY2(calculator->text(Cell::lbl_sk_mark) != "0", qPrintable(where));
            QCOMPARE(QString::fromUtf8(calculator->text(Cell::txt_frdwnd)), QString("13") + QChar(c.calculator) + "5");
            // Added back: the table's total is the calculator's.
            calculator->addToFleetAction()->trigger();
            const int added = fleet().model()->rowOf(fleet().model()->fleet().size() - 1);
            QCOMPARE(on_calculator(fleet().model()->index(added, kTotal)),
                     QString::fromUtf8(calculator->text(Cell::lbl_overall_mark)));
            QCOMPARE(fleet().model()->index(added, kSpeed1).data().toString(), QString("13") + QChar(c.fleet) + "5");
            QVERIFY2(fleet().statusBar()->currentMessage().startsWith("Added"), qPrintable(where));
        }
    }

    // Sorting and filtering keep the selection, the current row and the
    // comparison on their ships.
    void theSelectionStaysWithItsShips() {
        open(file("fleet.csv", kFleet));
        QTableView* table = fleet().table();
        auto* selection = table->selectionModel();
        const int victory = fleet().model()->rowOf(0), sloop = fleet().model()->rowOf(1);
        selection->clearSelection();
        selection->select(fleet().model()->index(victory, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->setCurrentIndex(fleet().model()->index(sloop, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(selectedNames(), QStringList({"Sloop", "Victory"}));
        const QString compared = unisolated(fleet().comparison()->description());
        QVERIFY(compared.contains("Victory:") && compared.contains("Sloop:"));

        for (const int column : {kHull, 0, kTotal}) {
            table->sortByColumn(column, column == kTotal ? Qt::DescendingOrder : Qt::AscendingOrder);
            QCOMPARE(selectedNames(), QStringList({"Sloop", "Victory"}));
            QCOMPARE(table->currentIndex().data().toString(), QString("Sloop"));
            QVERIFY(unisolated(fleet().comparison()->description()).contains("Victory:"));
            QVERIFY(unisolated(fleet().comparison()->description()).contains("Sloop:"));
            QVERIFY(!unisolated(fleet().comparison()->description()).contains("Frigate"));
            fleet().copySelection();
            const QString copied = QApplication::clipboard()->text();
            QVERIFY(copied.contains("\nVictory,") && copied.contains("\nSloop,") && !copied.contains("Frigate"));
        }
        fleet().filter()->setText("o");  // Victory, Sloop: Frigate hidden
        QCOMPARE(selectedNames(), QStringList({"Sloop", "Victory"}));
        fleet().filter()->setText("vic");
        QCOMPARE(selectedNames(), QStringList({"Victory"}));
        fleet().filter()->clear();
        QCOMPARE(selectedNames(), QStringList({"Victory"}));

        // Enter opens the current row's ship.
        table->setFocus();
        table->setCurrentIndex(fleet().model()->index(fleet().model()->rowOf(1), 0));
        table->sortByColumn(kHull, Qt::DescendingOrder);
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(calculator->text(Cell::txt_kor), std::string("400"));
    }

    // Return that ends a cell's edit only ends the edit; the edited ship
    // takes its place in the ranking, and its warnings are said.
    void returnEndsAnEditOnly() {
        open(file("fleet.csv", kFleet));
        QTableView* table = fleet().table();
        table->setFocus();
        const int sloop = fleet().model()->rowOf(1);
        table->setCurrentIndex(fleet().model()->index(sloop, kHull));
        QTest::keyClick(table, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table);
        auto* line = qobject_cast<QLineEdit*>(editor);
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, "22500");
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(fleet().model()->fleet().text(1, fleet().model()->fleet().input_column(Cell::txt_kor)), std::string_view("22500"));
        QCOMPARE(calculator->text(Cell::lbl_overall_mark), std::string("0"));  // nothing opened
        QCOMPARE(calculator->text(Cell::txt_kor), std::string());
        // The ranking by total holds after the edit, the edited ship in its place.
        double previous = 1e300;
        for (int row = 0; row < fleet().model()->rowCount(); ++row) {
            const double total = fleet().model()->index(row, kTotal).data().toString().toDouble();
            QVERIFY(total <= previous);
            previous = total;
        }
        QCOMPARE(namesShown().first(), QString("Sloop"));
        QCOMPARE(table->currentIndex().data().toString(), QString("22500"));

        QVERIFY(fleet().model()->setData(fleet().model()->index(fleet().model()->rowOf(0), kHull), "9OO"));
        QVERIFY(fleet().statusBar()->currentMessage().contains("\"9OO\", which is not a number"));
    }

    // Ships removed, edits and additions undone and done again with the keys;
    // the title marks unsaved changes, back to clean where the fleet stands as saved.
    void removeUndoAndTheTitle() {
        open(file("fleet.csv", kFleet));
        QCOMPARE(fleet().windowTitle(), QString("Fleet \u2014 fleet.csv (3 ships)[*]"));
        QVERIFY(!fleet().isWindowModified());
        QTableView* table = fleet().table();
        table->setFocus();
        table->selectionModel()->clearSelection();
        for (const int ship : {0, 1})
            table->selectionModel()->select(fleet().model()->index(fleet().model()->rowOf(ship), 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(namesShown(), QStringList({"Frigate"}));
        QVERIFY(fleet().isWindowModified());
        QCOMPARE(fleet().windowTitle(), QString("Fleet \u2014 fleet.csv (1 ship)[*]"));
        QVERIFY(fleet().announcer()->text().startsWith("Removed 2 ships"));
        QTest::keyClick(&fleet(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(namesShown(), QStringList({"Frigate", "Victory", "Sloop"}));
        QVERIFY(!fleet().isWindowModified());
        QCOMPARE(fleet().announcer()->text(), QString("Undone: Remove 2 ships"));
        QTest::keyClick(&fleet(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(namesShown(), QStringList({"Frigate"}));
        QTest::keyClick(&fleet(), Qt::Key_Z, Qt::ControlModifier);

        // An edit, then an addition, undone in turn.
        QVERIFY(fleet().model()->setData(fleet().model()->index(fleet().model()->rowOf(1), kHull), "22500"));
        QCOMPARE(namesShown().first(), QString("Sloop"));
        calculator->edit(Cell::txt_kor)->setText("900");
        calculator->addToFleetAction()->trigger();
        QCOMPARE(fleet().model()->rowCount(), 4);
        QTest::keyClick(&fleet(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(fleet().model()->rowCount(), 3);
        QTest::keyClick(&fleet(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(namesShown(), QStringList({"Frigate", "Victory", "Sloop"}));
        QVERIFY(!fleet().isWindowModified());
        // Saved, the fleet is clean there.
        QVERIFY(fleet().model()->setData(fleet().model()->index(0, kHull), "1000"));
        QVERIFY(fleet().saveTo(dir.filePath("saved.csv")));
        QVERIFY(!fleet().isWindowModified());
        QTest::keyClick(&fleet(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(fleet().isWindowModified());
    }

    // The Edit menu's actions are the undo stack's own: named for what they
    // would undo or redo, each key once (Ctrl+Shift+Z among Redo's); a
    // refused edit leaves nothing to undo, and Redo says what it did again.
    void theEditMenuIsTheUndoStacks() {
        open(file("fleet.csv", kFleet));
        QMenu* edit = nullptr;
        for (QAction* menu : fleet().menuBar()->actions())
            if (menu->text() == "&Edit") edit = menu->menu();
        QVERIFY(edit);
        QAction* undo = edit->actions().value(0);
        QAction* redo = edit->actions().value(1);
        QVERIFY(undo && redo);
        const QList<QKeySequence> keys = redo->shortcuts();
        QVERIFY(keys.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
        for (const QKeySequence& key : keys) QCOMPARE(keys.count(key), 1);
        QCOMPARE(undo->shortcuts().count(QKeySequence(Qt::CTRL | Qt::Key_Z)), 1);

        QUndoStack* stack = fleet().model()->undoStack();
        QVERIFY(!fleet().model()->setData(fleet().model()->index(0, kCaliber), "33"));
        QCOMPARE(stack->count(), 0);
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QString("&Undo"));
        QVERIFY(fleet().model()->setData(fleet().model()->index(fleet().model()->rowOf(1), kHull), "22500"));
        QCOMPARE(stack->count(), 1);
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QString("&Undo Edit hull"));
        undo->trigger();
        QCOMPARE(namesShown(), QStringList({"Frigate", "Victory", "Sloop"}));
        QCOMPARE(redo->text(), QString("&Redo Edit hull"));
        redo->trigger();
        QCOMPARE(namesShown().first(), QString("Sloop"));
        QCOMPARE(fleet().announcer()->text(), QString("Done again: Edit hull"));
    }

    // Where the table has no rows it says why; the comparison takes no room
    // until two ships are picked, and says it as it is drawn.
    void emptyWordsAndTheComparisonsRoom() {
        QVERIFY(fleet().emptyWords().startsWith("No fleet is open."));
        open(file("fleet.csv", kFleet));
        QCOMPARE(fleet().emptyWords(), QString());
        fleet().filter()->setText("zz");
        QCOMPARE(fleet().emptyWords(), QString("No ship's name holds \u201czz\u201d."));
        QCOMPARE(fleet().announcer()->text(), QString("0 of 3 ships"));
        fleet().filter()->clear();
        QTableView* table = fleet().table();
        table->selectRow(0);
        QVERIFY(fleet().comparison()->isHidden());
        table->selectionModel()->select(fleet().model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(!fleet().comparison()->isHidden());
        QVERIFY(fleet().announcer()->text().startsWith("Comparing "));
        // On their own scales, no bar stands above the fleet's largest.
        fleet().comparison()->setMarksOnTheirOwnScales(true);
        const QString picture = dir.filePath("comparison.png");
        QVERIFY(fleet().saveComparison(picture));
        QVERIFY(!QImage(picture).isNull());
        table->sortByColumn(kHull, Qt::AscendingOrder);
        QCOMPARE(fleet().announcer()->text(), QString("3 ships, by hull, lowest first"));
        open(file("empty.csv", kFleet.left(kFleet.indexOf('\n') + 1)));
        QCOMPARE(fleet().emptyWords(), QString("This fleet has no ships. Add the calculator's ship with Ctrl+D."));
        QCOMPARE(fleet().windowTitle(), QString("Fleet \u2014 empty.csv (0 ships)[*]"));
    }

    // The name stays in sight; columns hidden stay hidden next time; the
    // fleets opened last are offered again, a vanished one taken off.
    void columnsAndRecentFleets() {
        open(file("fleet.csv", kFleet));
        auto* table = qobject_cast<shipmark::ui::FrozenNameTable*>(fleet().table());
        QTableView* frozen = table->frozenColumn();
        QCOMPARE(frozen->selectionModel(), table->selectionModel());
        for (int c = 1; c < fleet().model()->columnCount(); ++c) QVERIFY(frozen->isColumnHidden(c));
        fleet().resize(500, 500);
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        QVERIFY(frozen->isVisible());
        QCOMPARE(frozen->geometry().left(), table->verticalHeader()->width() + table->frameWidth());

        fleet().setColumnShown(kHull, false);
        QVERIFY(table->isColumnHidden(kHull));
        shipmark::ui::FleetWindow second;
        QVERIFY(second.table()->isColumnHidden(kHull));
        QVERIFY(!second.table()->isColumnHidden(kSpeed1));
        fleet().setColumnShown(kHull, true);

        const QString gone = file("gone.csv", kFleet);
        open(gone);
        open(file("fleet.csv", kFleet));
        QCoreApplication::processEvents();  // an opened fleet is remembered once drawn
        QFile::remove(gone);
        QMenu* recent = fleet().recentMenu();
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 2);
        QVERIFY(recent->actions().first()->text().startsWith("fleet.csv"));
        told.clear();
        recent->actions().last()->trigger();
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains("gone.csv is no longer there"));
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
    }

    void unreadableFilesAreSaid() {
        open(dir.filePath("missing.csv"));
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().startsWith("missing.csv could not be opened: No such file or directory"));
        told.clear();
        open(file("notes.txt", "just some notes\n"));
        QVERIFY(told.first().contains("is not a fleet file"));
        QVERIFY(told.first().contains("header: the input columns"));
    }
};

QTEST_MAIN(FleetWindowTest)
#include "fleet_window_test.moc"

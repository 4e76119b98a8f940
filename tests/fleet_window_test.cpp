// The fleet view on the offscreen platform: opening, ranking, sorting,
// filtering, comparing, editing, adding, opening a ship in the calculator,
// saving as the tool writes, and asking before unsaved changes are lost.
#include <QtTest/QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>

#include <sstream>

#include "batch/batch.h"
#include "desktop.h"
#include "fleet/comparison.h"
#include "fleet/fleet_model.h"
#include "fleet/fleet_window.h"
#include "fleet/mark_bars.h"
#include "main_window.h"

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

private slots:
    void init() {
        told.clear();
        answers.clear();
        calculator = std::make_unique<shipmark::ui::TForm1>('.');
        calculator->show();
        desktop = std::make_unique<shipmark::ui::Desktop>(*calculator);
        fleet().setTelling([this](const QString&, const QString& text, const QString& details) { told << text + "|" + details; });
        fleet().setAsking([this](const QString&) { return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst(); });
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
        QCOMPARE(fleet().model()->headerData(17, Qt::Horizontal, Qt::AccessibleTextRole).toString(), QString("total"));
        QCOMPARE(fleet().model()->index(0, 17).data().toString(), QString("44.76"));
        // The bars: each mark's share of the fleet's largest.
        QCOMPARE(fleet().model()->index(0, 17).data(FleetModel::kBarRole).toDouble(), 1.0);
        QVERIFY(fleet().model()->index(2, 17).data(FleetModel::kBarRole).toDouble() < 0.1);
        QVERIFY(shipmark::ui::bar_colour(11).isValid());
        QVERIFY(!shipmark::ui::bar_colour(1).isValid());
    }

    void sortsFiltersAndCompares() {
        open(file("fleet.csv", kFleet));
        fleet().table()->sortByColumn(1, Qt::AscendingOrder);  // hull
        QCOMPARE(namesShown(), QStringList({"Sloop", "Victory", "Frigate"}));
        fleet().table()->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(namesShown(), QStringList({"Victory", "Sloop", "Frigate"}));
        fleet().filter()->setText("r");
        QCOMPARE(namesShown(), QStringList({"Victory", "Frigate"}));
        fleet().filter()->clear();

        fleet().table()->selectAll();
        const QString words = fleet().comparison()->description();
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
        const QModelIndex hull = fleet().model()->index(1, 1);  // Victory
        QVERIFY(fleet().model()->setData(hull, "2500"));
        QCOMPARE(fleet().model()->index(1, 17).data().toString(), QString("41.69"));  // as shipmark-rate rates it
        QVERIFY(!(fleet().model()->flags(fleet().model()->index(1, 17)) & Qt::ItemIsEditable));
        QVERIFY(!fleet().model()->setData(fleet().model()->index(1, 10), "33"));  // caliber
        QVERIFY(fleet().model()->isModified());
    }

    // A row opened shows in the calculator as the tool rates it; the
    // calculator's ship goes into the fleet, its pending exit rule run.
    void shipsBetweenTheWindows() {
        open(file("fleet.csv", kFleet));
        fleet().table()->setFocus();
        fleet().table()->setCurrentIndex(fleet().model()->index(1, 0));  // Victory
        QTest::keyClick(fleet().table(), Qt::Key_Return);
        QCOMPARE(QString::fromStdString(calculator->text(Cell::lbl_overall_mark)), QString("31.58"));
        QCOMPARE(calculator->caliberList()->currentText(), QString("24"));

        calculator->edit(Cell::txt_kor)->setFocus();
        calculator->edit(Cell::txt_kor)->setText("2500");  // typed, not left
        calculator->addToFleetAction()->trigger();
        QCOMPARE(fleet().model()->fleet().size(), 4u);
        QCOMPARE(QString::fromStdString(fleet().model()->fleet().name(3)), QString("ship 4"));
        QCOMPARE(std::string(fleet().model()->fleet().text(3, fleet().model()->fleet().result_column(Cell::lbl_kor_prcntage))),
                 std::string("9.82"));
    }

    // Saved, the fleet is what the tool writes for the file; closing with
    // changes asks first.
    void savesAsTheToolWritesAndAsksBeforeLosingChanges() {
        open(file("fleet.csv", kFleet));
        const QString saved = dir.filePath("saved.csv");
        QVERIFY(fleet().saveTo(saved));
        QFile in(saved);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll().toStdString(), tool_output(kFleet));

        QVERIFY(fleet().model()->setData(fleet().model()->index(0, 1), "1000"));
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

    void unreadableFilesAreSaid() {
        open(dir.filePath("missing.csv"));
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().startsWith("missing.csv could not be read"));
        told.clear();
        open(file("notes.txt", "just some notes\n"));
        QVERIFY(told.first().contains("is not a fleet file"));
        QVERIFY(told.first().contains("header: the input columns"));
    }
};

QTEST_MAIN(FleetWindowTest)
#include "fleet_window_test.moc"

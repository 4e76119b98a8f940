// The fleet view keeps what is on the disk: a file another program changed
// or removed since it was read is not written over unasked (Ctrl+S asks:
// Reload, Save anyway, Save as...), a file whose name is not UTF-8 opens and
// saves as that very file (named on a drop, in Open recent), the recent list
// reads no more than it keeps, a comparison of odd names saves as a picture
// (or says why not), and the table keeps a current cell for the keys. On the offscreen platform, through the window's own keys and menus.
#include <QtTest/QtTest>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/desktop.h"
#include "ui/fleet/comparison.h"
#include "ui/fleet/disk_watch.h"
#include "ui/fleet/fleet_model.h"
#include "ui/fleet/fleet_path.h"
#include "ui/fleet/fleet_window.h"
#include "ui/fleet/recent_fleets.h"
#include "ui/main_window.h"

using shipmark::ui::DiskWatch;
using shipmark::ui::FleetPath;
using shipmark::ui::FleetWindow;

namespace {

const QByteArray kFleet =
    "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n"
    "Victory,900,14,5,20,500,7,66,100,50,24\n"
    "Sloop,400,9,3,60,350,5,20,40,4,12\n"
    "Frigate,2500,12,6,40,1500,40,150,250,36,24\n";
const QByteArray kAppended = "Appended,1200,10,4,30,700,10,80,120,20,16\n";
constexpr int kHull = 8;

// A file's bytes by the system's name of it ("" where there is none).
QByteArray bytes_of(const QByteArray& native) {
    std::ifstream in(native.toStdString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QByteArray::fromStdString(bytes);
}
void write(const QByteArray& native, const QByteArray& bytes) {
    std::ofstream out(native.toStdString(), std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
}

}  // namespace

class FleetFileSafetyTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<shipmark::ui::TForm1> calculator;
    std::unique_ptr<shipmark::ui::Desktop> desktop;
    QStringList told, asked;
    QList<QMessageBox::StandardButton> answers;

    FleetWindow& fleet() { return desktop->fleet(); }
    QByteArray native(const QByteArray& name) { return QFile::encodeName(dir.path()) + '/' + name; }
    void open(const FleetPath& path) {
        QSignalSpy finished(&fleet(), &FleetWindow::loadFinished);
        fleet().openFile(path);
        QVERIFY(finished.wait(20000));
    }
    QStringList namesShown() {
        QStringList names;
        for (int row = 0; row < fleet().model()->rowCount(); ++row)
            names << fleet().model()->index(row, 0).data().toString();
        names.sort();
        return names;
    }
    void editFirstHull() { QVERIFY(fleet().model()->setData(fleet().model()->index(0, kHull), "1000")); }
    void pressSave() { QTest::keyClick(&fleet(), Qt::Key_S, Qt::ControlModifier); }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        QSettings().clear();
        told.clear();
        asked.clear();
        answers.clear();
        calculator = std::make_unique<shipmark::ui::TForm1>('.');
        calculator->show();
        desktop = std::make_unique<shipmark::ui::Desktop>(*calculator);
        fleet().show();
        fleet().setTelling([this](const QString&, const QString& text, const QString& details) { told << text + "|" + details; });
        fleet().setAsking([this](const QString& question, QMessageBox::StandardButtons) {
            asked << question;
            return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
        });
    }
    void cleanup() {
        answers = {QMessageBox::Discard};
        desktop.reset();
        calculator.reset();
        std::remove(native("caf\xE9.csv").constData());  // a name the temporary folder cannot remove
    }

    // A ship another program appended while the fleet was open is noticed
    // as the system tells of it and again at Ctrl+S, which asks: Cancel
    // writes nothing, Reload reads the file again, Save anyway writes over
    // it. Bytes only touched, and the window's own saves, ask nothing.
    void aFileChangedOnDiskIsNotWrittenOverUnasked() {
        const QByteArray path = native("fleet.csv");
        write(path, kFleet);
        open(FleetPath::fromNative(path));
        editFirstHull();
        QSignalSpy noticed(fleet().diskWatch(), &DiskWatch::changedOnDisk);
        write(path, kFleet + kAppended);
        QVERIFY(noticed.wait(10000));
        QTRY_VERIFY(fleet().statusBar()->currentMessage().startsWith("fleet.csv changed on disk since it was opened"));

        answers = {QMessageBox::Cancel};
        pressSave();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().startsWith("fleet.csv changed on disk since it was opened"), qPrintable(asked.first()));
        QCOMPARE(bytes_of(path), kFleet + kAppended);
        QVERIFY(fleet().isWindowModified());

        // Reload: the file as it is now, the edit given up as chosen.
        QSignalSpy finished(&fleet(), &FleetWindow::loadFinished);
        answers = {QMessageBox::Reset};
        pressSave();
        QVERIFY(finished.wait(20000));
        QCOMPARE(namesShown(), QStringList({"Appended", "Frigate", "Sloop", "Victory"}));
        QCOMPARE(bytes_of(path), kFleet + kAppended);
        QVERIFY(!fleet().isWindowModified());

        // The same bytes written again (a touch): nothing to ask.
        write(path, kFleet + kAppended);
        editFirstHull();
        asked.clear();
        pressSave();
        QCOMPARE(asked, QStringList());
        const QByteArray saved = bytes_of(path);
        QVERIFY(saved.contains(",1000,"));
        // The window's own save is what it read now: saving again asks nothing.
        editFirstHull();
        QVERIFY(fleet().model()->setData(fleet().model()->index(1, kHull), "1100"));
        pressSave();
        QCOMPARE(asked, QStringList());

        // Changed again, written over once the user says so.
        write(path, saved + kAppended);
        editFirstHull();
        QVERIFY(fleet().model()->setData(fleet().model()->index(0, kHull), "1300"));
        answers = {QMessageBox::Save};
        pressSave();
        QCOMPARE(asked.size(), 1);
        QVERIFY(!bytes_of(path).contains("Appended,1200,10,4,30,700,10,80,120,20,16\nAppended"));
        QVERIFY(bytes_of(path).contains(",1300,"));
        QVERIFY(!fleet().isWindowModified());
    }

    // A file removed since it was opened is said, and saving asks before
    // putting it back there.
    void aFileGoneSinceIsSaid() {
        const QByteArray path = native("gone.csv");
        write(path, kFleet);
        open(FleetPath::fromNative(path));
        editFirstHull();
        QSignalSpy noticed(fleet().diskWatch(), &DiskWatch::changedOnDisk);
        QVERIFY(QFile::remove(QFile::decodeName(path)));
        QVERIFY(noticed.wait(10000));
        QCOMPARE(noticed.first().first().value<DiskWatch::Since>(), DiskWatch::Since::gone);
        QTRY_VERIFY(fleet().statusBar()->currentMessage().startsWith("gone.csv was removed from the disk"));
        answers = {QMessageBox::Cancel};
        pressSave();
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.first().startsWith("gone.csv is no longer on the disk"), qPrintable(asked.first()));
        QVERIFY(!QFile::exists(QFile::decodeName(path)));
        answers = {QMessageBox::Save};
        pressSave();
        QVERIFY(bytes_of(path).contains(",1000,"));
        QVERIFY(!fleet().isWindowModified());
    }

    // A name that is not UTF-8 ("caf\xE9.csv" in Latin-1) opens, named by
    // its bytes, dropped on the window or from Open recent, and saves to
    // that very file, not to one named with U+FFFD.
    void aNameThatIsNotUtf8OpensAndSaves() {
        const QByteArray path = native("caf\xE9.csv");
        write(path, kFleet);
        QVERIFY(!FleetPath::fromNative(path).reachableByQt());
        open(FleetPath::fromNative(path));
        QCOMPARE(told, QStringList());
        QCOMPARE(fleet().model()->rowCount(), 3);
        editFirstHull();
        pressSave();
        QVERIFY(bytes_of(path).contains(",1000,"));
        QVERIFY(!QFile::exists(QFile::decodeName(path)));  // the name as text is another file, never made
        QCOMPARE(fleet().model()->filePath().native(), path);

        // Dropped: the URL's percent-encoded bytes.
        const QUrl url = QUrl::fromEncoded("file://" + path.toPercentEncoding("/"));
        QSignalSpy finished(&fleet(), &FleetWindow::loadFinished);
        QMimeData data;
        data.setUrls({url});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fleet(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&fleet(), &drop);
        QVERIFY(finished.wait(20000));
        QCOMPARE(told, QStringList());
        QCOMPARE(fleet().model()->filePath().native(), path);

        // From Open recent, after another fleet.
        const QByteArray other = native("other.csv");
        write(other, kFleet);
        open(FleetPath::fromNative(other));
        QCoreApplication::processEvents();  // an opened fleet is remembered once drawn
        QMenu* recent = fleet().recentMenu();
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 2);
        QSignalSpy reopened(&fleet(), &FleetWindow::loadFinished);
        recent->actions().last()->trigger();
        QVERIFY(reopened.wait(20000));
        QCOMPARE(told, QStringList());
        QCOMPARE(fleet().model()->filePath().native(), path);
        QCOMPARE(fleet().model()->rowCount(), 3);
    }

    // The command line's name goes as its bytes, whatever Qt made of it.
    void theCommandLinesNameKeepsItsBytes() {
        QByteArray program("shipmark"), dash("-"), rest("--"), name("caf\xE9.csv"), option("--x");
        struct Case {
            std::vector<char*> argv;
            QByteArray expected;
        };
        const Case cases[] = {
            {{program.data(), name.data()}, name},
            {{program.data(), rest.data(), option.data()}, option},
            {{program.data(), dash.data()}, dash},
        };
        for (const Case& c : cases) {
            std::vector<char*> argv = c.argv;
            const FleetPath path = FleetPath::fromArguments(static_cast<int>(argv.size()), argv.data(), QFile::decodeName(c.expected));
            QCOMPARE(path.native(), c.expected);
        }
    }

    // However many names the settings hold, as they were kept before or
    // now, no more than the list keeps are read or offered.
    void theRecentListReadsNoMoreThanItKeeps() {
        QStringList earlier;
        for (int i = 0; i < 100000; ++i) earlier << QString("/nowhere/fleet%1.csv").arg(i);
        QSettings().setValue("fleet/recent", earlier);
        const QList<FleetPath> read = shipmark::ui::RecentFleets().paths();
        QCOMPARE(read.size(), shipmark::ui::RecentFleets::kMost);
        QCOMPARE(read.first().shown(), QString("/nowhere/fleet0.csv"));
        QVERIFY(!QSettings().contains("fleet/recent"));  // kept anew, as bytes

        QSettings settings;
        settings.beginWriteArray("fleet/recentFleets", 100000);
        for (int i = 0; i < 100000; ++i) {
            settings.setArrayIndex(i);
            settings.setValue("path", QByteArray("/nowhere/ship") + QByteArray::number(i) + ".csv");
        }
        settings.endArray();
        settings.sync();
        QMenu* recent = fleet().recentMenu();
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), shipmark::ui::RecentFleets::kMost);
        QVERIFY(recent->actions().first()->text().startsWith("ship0.csv"));
    }

    // Names holding characters no text format takes (U+0001, U+FFFF) are
    // shown and drawn as U+FFFD, and the comparison saves as a picture; one
    // that cannot be written is said.
    void aComparisonOfOddNamesSavesOrSaysWhy() {
        const QByteArray path = native("odd.csv");
        const QByteArray header = kFleet.left(kFleet.indexOf('\n') + 1);
        write(path, header + "\x01one,900,14,5,20,500,7,66,100,50,24\nlast\xEF\xBF\xBF,400,9,3,60,350,5,20,40,4,12\n");
        open(FleetPath::fromNative(path));
        fleet().table()->selectAll();
        const QString words = fleet().comparison()->description();
        QVERIFY2(words.contains(QChar::ReplacementCharacter + QString("one")), qPrintable(words));
        QVERIFY(words.contains("last" + QString(QChar::ReplacementCharacter)));
        QVERIFY(!words.contains(QChar(1)) && !words.contains(QChar(0xFFFF)));
        const QString picture = dir.filePath("odd.png");
        QVERIFY(fleet().saveComparison(picture));
        QVERIFY(!QImage(picture).isNull());
        QVERIFY(!fleet().saveComparison(dir.filePath("missing/odd.png")));
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().startsWith("The comparison could not be saved to "));
    }

    // After a filter hid every row and is cleared, the table has a current
    // cell again: typing there edits it.
    void theTableKeepsACurrentCell() {
        const QByteArray path = native("fleet.csv");
        write(path, kFleet);
        open(FleetPath::fromNative(path));
        fleet().filter()->setText("zz");
        QCOMPARE(fleet().model()->rowCount(), 0);
        fleet().filter()->clear();
        QTableView* table = fleet().table();
        QVERIFY(table->currentIndex().isValid());
        table->setFocus();
        const QString first = table->currentIndex().data().toString();
        QTest::keyClicks(table, "N");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(namesShown().contains("N"));
        QVERIFY(!namesShown().contains(first));
    }
};

QTEST_MAIN(FleetFileSafetyTest)
#include "fleet_file_safety_test.moc"

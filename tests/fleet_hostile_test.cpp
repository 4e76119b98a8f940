// The fleet view against hostile files and careless use: names are text
// wherever they are shown, every row is saved, loads are bounded and can
// always be cancelled (a FIFO, /dev/zero, an endless stream, memory running
// out), no edit is thrown away unasked, and an editor left as it was
// changes nothing. Whatever one fleet does, both windows stay.
#include <QtTest/QtTest>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "form/fleet_table.h"
#include "ui/desktop.h"
#include "ui/fleet/comparison.h"
#include "ui/fleet/fleet_model.h"
#include "ui/fleet/fleet_window.h"
#include "ui/main_window.h"

using calc::Cell;
using shipmark::ui::FleetWindow;

namespace {

const QByteArray kHeader = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
const QByteArray kShip = ",900,14,5,20,500,7,66,100,50,24\n";

QByteArray ships(int count) {
    QByteArray bytes = kHeader;
    for (int i = 0; i < count; ++i) bytes += "v" + QByteArray::number(i) + kShip;
    return bytes;
}

// The address space this process maps now, from /proc.
std::size_t mapped_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

class FleetHostileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<shipmark::ui::TForm1> calculator;
    std::unique_ptr<shipmark::ui::Desktop> desktop;
    QStringList told;
    QList<QMessageBox::StandardButton> answers;
    QStringList asked;

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    QString fifo(const QString& name) {
        const QString path = dir.filePath(name);
        mkfifo(QFile::encodeName(path).constData(), 0600);
        return path;
    }
    FleetWindow& fleet() { return desktop->fleet(); }
    bool finishes(const std::function<void()>& start, int milliseconds = 20000) {
        QSignalSpy finished(&fleet(), &FleetWindow::loadFinished);
        start();
        return finished.wait(milliseconds);
    }
    bool open(const QString& path) {
        return finishes([&] { fleet().openFile(path); });
    }

private slots:
    // A writer of a FIFO whose reader has gone gets EPIPE, not the signal.
    void initTestCase() { signal(SIGPIPE, SIG_IGN); }

    void init() {
        told.clear();
        answers.clear();
        asked.clear();
        calculator = std::make_unique<shipmark::ui::TForm1>('.');
        calculator->show();
        desktop = std::make_unique<shipmark::ui::Desktop>(*calculator);
        fleet().setTelling([this](const QString&, const QString& text, const QString& details) { told << text + "|" + details; });
        fleet().setAsking([this](const QString& question, QMessageBox::StandardButtons) {
            asked << question;
            return answers.isEmpty() ? QMessageBox::Cancel : answers.takeFirst();
        });
    }
    void cleanup() {
        answers = {QMessageBox::Discard, QMessageBox::Discard};
        desktop.reset();
        calculator.reset();
    }

    // Names are text wherever they are shown: the table, the chart's labels
    // (escaped: the chart takes only rich text), the words, whatever they hold.
    void namesAreText() {
        const QString pipe = fifo("nobody-writes");
        const QByteArray names[] = {
            "<b>bold</b>",
            "<img src=\"" + QFile::encodeName(pipe) + "\">",
            "\xE2\x80\xAE" "evil",           // a right-to-left override
            QByteArray("nul\0name", 8),
            "\"line\nbreak\"",
            QByteArray(1'000'000, 'L'),
        };
        QByteArray bytes = kHeader;
        for (const QByteArray& name : names) bytes += name + kShip;
        QVERIFY(open(file("names.csv", bytes)));
        QCOMPARE(fleet().model()->rowCount(), 6);
        QCOMPARE(fleet().model()->fleet().name(1), std::string("<img src=\"") + QFile::encodeName(pipe).toStdString() + "\">");
        QTableView* table = fleet().table();
        table->selectionModel()->clearSelection();
        for (const int ship : {1, 0, 2, 3}) {
            const int row = fleet().model()->rowOf(static_cast<std::size_t>(ship));
            table->selectionModel()->select(fleet().model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        const QString words = fleet().comparison()->description();
        QVERIFY(words.contains("<img src=\"" + pipe + "\">"));
        QVERIFY(words.contains("<b>bold</b>"));
        QVERIFY2(words.contains(QChar(0x2068) + QString(QChar(0x202E)) + "evil" + QChar(0x2069)), qPrintable(words));  // isolated
        QVERIFY(words.contains(QString("nul") + QChar::ReplacementCharacter + "name"));
        auto* label = fleet().comparison()->findChild<QLabel*>();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        auto* chart = fleet().comparison()->findChild<QChartView*>()->chart();
        auto* axis = qobject_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).first());
        QVERIFY(axis->categories().join(' ').contains("&lt;img src="));
        // Drawn, it reads nothing: an image from the FIFO would hang here.
        fleet().resize(900, 700);
        QVERIFY(!fleet().comparison()->grab().isNull());
        QVERIFY(!table->grab().isNull());
        // A million-byte name: the table shows its start, the editor has the whole.
        const QModelIndex long_name = fleet().model()->index(fleet().model()->rowOf(5), 0);
        QVERIFY(long_name.data().toString().size() < 2000);
        QCOMPARE(long_name.data(Qt::EditRole).toString().size(), 1'000'000);
    }

    // Saving keeps every row; rows too long to keep make saving over their
    // file ask first; a save that fails says so and changes nothing.
    void savingKeepsEveryRow() {
        const QByteArray bad = "Bad,900,14,5,20,500,7,66,100,50,33\nShort,1,2\n";
        const QByteArray long_row = "Long" + QByteArray(1 << 20, 'x') + kShip;
        const QString path = file("rows.csv", ships(2) + bad + long_row);
        QVERIFY(open(path));
        QCOMPARE(fleet().model()->rowCount(), 2);
        answers = {QMessageBox::Cancel};
        QVERIFY(!fleet().saveTo(path));
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().startsWith("1 row of rows.csv is longer than the record limit"));
        QFile original(path);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.size(), (ships(2) + bad + long_row).size());
        // To another file: every row that could be kept, nothing asked.
        const QString other = dir.filePath("other.csv");
        QVERIFY(fleet().saveTo(other));
        QCOMPARE(asked.size(), 1);
        QFile saved(other);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray written = saved.readAll();
        QVERIFY(written.endsWith("\n" + bad));
        QCOMPARE(written.count('\n'), 5);
        // Over the original, once the user says so.
        answers = {QMessageBox::No};
        QVERIFY(fleet().saveTo(path));
        // A save that cannot be written leaves everything as it was.
        QVERIFY(fleet().model()->setData(fleet().model()->index(0, 8), "1000"));
        QVERIFY(!fleet().saveTo(dir.filePath("missing/folder.csv")));
        QVERIFY(told.last().startsWith("The fleet could not be saved to "));
        QVERIFY(fleet().model()->isModified());
    }

    // Loading reads a block at a time within the limits, and Cancel or
    // closing stops it even while it waits for bytes that do not come.
    void loadsAreBoundedAndCancellable() {
        // /dev/zero: one endless record, refused at the record limit.
        QVERIFY(open("/dev/zero"));
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains("header: the first record is longer than the limit of 1048576 bytes"));
        told.clear();

        // A FIFO nobody writes to: waiting, cancellable.
        const QString pipe = fifo("waiting.csv");
        fleet().openFile(pipe);
        QTest::qWait(300);
        QVERIFY(fleet().isLoading());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(finishes([&] { fleet().cancelLoading(); }, 5000));
        QVERIFY(timer.elapsed() < 2000);
        QVERIFY(told.isEmpty());
        QVERIFY(!fleet().model()->hasFleet());

        // An endless stream of ships: stopped at the row limit, said.
        const QString endless = fifo("endless.csv");
        std::atomic<bool> stop{false};
        std::thread writer([&] {
            std::ofstream out(QFile::encodeName(endless).toStdString(), std::ios::binary);
            out << kHeader.toStdString();
            for (long i = 0; !stop && out; ++i) out << "v" << i << kShip.toStdString();
        });
        fleet().setRowLimit(5000);
        QVERIFY(open(endless));
        stop = true;
        writer.join();
        QCOMPARE(told.size(), 1);
        QVERIFY(told.first().contains("the fleet has more than 5000 rows"));
        told.clear();

        // Quitting while a load waits on a FIFO ends at once.
        fleet().openFile(fifo("quit.csv"));
        QTest::qWait(200);
        timer.restart();
        desktop.reset();
        calculator.reset();
        QVERIFY(timer.elapsed() < 2000);
        init();
    }

    // Memory running out while a fleet loads is a message; the calculator
    // and the fleet view go on.
    void runningOutOfMemoryIsAMessage() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer maps its shadow memory past any address-space limit");
#elif !defined(__x86_64__)
        QSKIP("an emulator keeps the address space its own way");
#endif
        const QString path = file("big.csv", ships(1'500'000));
        rlimit before{};
        getrlimit(RLIMIT_AS, &before);
        rlimit limit = before;
        limit.rlim_cur = mapped_bytes() + (std::size_t{160} << 20);
        QCOMPARE(setrlimit(RLIMIT_AS, &limit), 0);
        const bool finished = open(path);
        setrlimit(RLIMIT_AS, &before);
        QVERIFY(finished);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().startsWith("big.csv could not be opened: there is not enough memory for it"), qPrintable(told.first()));
        QVERIFY(!fleet().model()->hasFleet());
        // Both windows go on.
        calculator->edit(Cell::txt_kor)->setText("900");
        calculator->addToFleetAction()->trigger();
        QCOMPARE(fleet().model()->rowCount(), 1);
    }

    // An edit made while another fleet loads is not thrown away unasked.
    void editsWhileLoadingAreKept() {
        QVERIFY(open(file("first.csv", ships(3))));
        const QString pipe = fifo("second.csv");
        fleet().openFile(pipe);
        QTest::qWait(100);
        QVERIFY(fleet().model()->setData(fleet().model()->index(0, 8), "2500"));
        answers = {QMessageBox::Cancel};
        QVERIFY(finishes([&] {
            std::ofstream(QFile::encodeName(pipe).toStdString(), std::ios::binary) << ships(5).toStdString();
        }));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(fleet().model()->rowCount(), 3);
        QCOMPARE(fleet().model()->index(0, 8).data().toString(), QString("2500"));
        QVERIFY(fleet().statusBar()->currentMessage().contains("second.csv was not opened"));
    }

    // An editor opened and left as it was changes nothing, whatever the text.
    void anUnchangedEditorChangesNothing() {
        const QByteArray latin1 = "Caf\xE9", long_name(40'000, 'n');
        const QString path = file("names.csv", kHeader + latin1 + kShip + long_name + kShip);
        QVERIFY(open(path));
        QTableView* table = fleet().table();
        for (const int ship : {0, 1}) {
            const QModelIndex name = fleet().model()->index(fleet().model()->rowOf(static_cast<std::size_t>(ship)), 0);
            table->setFocus();
            table->setCurrentIndex(name);
            table->edit(name);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            QTest::keyClick(editor, Qt::Key_Return);
            QTest::qWait(50);
        }
        QCOMPARE(fleet().model()->fleet().name(0), latin1.toStdString());
        QCOMPARE(fleet().model()->fleet().name(1).size(), 40'000u);
        QVERIFY(!fleet().model()->isModified());
    }
};

QTEST_MAIN(FleetHostileTest)
#include "fleet_hostile_test.moc"

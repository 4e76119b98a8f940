// A change of every ship of a large fleet in the fleet window, on Qt's
// offscreen platform (or any other given with -platform): all selected
// (Ctrl+A), removed (Delete), put back (Ctrl+Z) and removed again
// (Ctrl+Shift+Z), each timed from the key to the table painted again.
// Usage: fleet_change_bench FLEET.csv
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <cstdio>

#include "ui/fleet/fleet_model.h"
#include "ui/fleet/fleet_window.h"

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Milliseconds from a key on widget to the table painted again.
qint64 timed_key(QWidget* widget, QTableView* table, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(widget, key, modifiers);
    table->viewport()->repaint();
    settle();
    return timer.elapsed();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);  // the recent fleets kept apart from the user's
    if (argc < 2) {
        std::fprintf(stderr, "usage: fleet_change_bench FLEET.csv\n");
        return 2;
    }
    shipmark::ui::FleetWindow fleet;
    fleet.resize(1200, 700);
    fleet.show();
    settle();
    QEventLoop loaded;
    QObject::connect(&fleet, &shipmark::ui::FleetWindow::loadFinished, &loaded, &QEventLoop::quit);
    fleet.openFile(QString::fromLocal8Bit(argv[argc - 1]));
    if (fleet.isLoading()) loaded.exec();
    QTableView* table = fleet.table();
    const int ships = fleet.model()->rowCount();
    table->setFocus();
    settle();

    const qint64 selected = timed_key(table, table, Qt::Key_A, Qt::ControlModifier);
    const qint64 removed = timed_key(table, table, Qt::Key_Delete, Qt::NoModifier);
    const int left = fleet.model()->rowCount();
    const qint64 undone = timed_key(&fleet, table, Qt::Key_Z, Qt::ControlModifier);
    const int back = fleet.model()->rowCount();
    const qint64 redone = timed_key(&fleet, table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    std::printf("fleet of %d ships: all selected %lld ms, removed %lld ms (%d left), undone %lld ms (%d back), "
                "removed again %lld ms\n",
                ships, static_cast<long long>(selected), static_cast<long long>(removed), left,
                static_cast<long long>(undone), back, static_cast<long long>(redone));
    fleet.model()->setSaved();  // closing asks nothing
    return left == 0 && back == ships ? 0 : 1;
}

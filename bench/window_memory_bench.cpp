// The desktop program's fleet and input figures, measured in one process on
// Qt's offscreen platform (or any other given with -platform):
//   - a fleet file opened: read and rated in the worker thread, ranked, and
//     its first rows painted; then sorted by hull and by total, repainted;
//     the memory it took above the window's at start;
//   - an 8 MiB paste into an input, refused whole: the memory after it.
// Usage: window_memory_bench FLEET.csv
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

#include <cstdio>
#include <fstream>
#include <string>

#include "form/fleet_table.h"
#include "ui/fleet/fleet_window.h"
#include "ui/main_window.h"

namespace {

// Resident memory now, in MiB, from /proc.
double resident_mib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_memory_bench FLEET.csv\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);

    shipmark::ui::TForm1 form('.');
    form.show();
    shipmark::ui::FleetWindow fleet;
    fleet.resize(1200, 700);
    fleet.show();
    settle();
    const double at_start = resident_mib();

    QElapsedTimer timer;
    timer.start();
    QEventLoop loaded;
    QObject::connect(&fleet, &shipmark::ui::FleetWindow::loadFinished, &loaded, &QEventLoop::quit);
    fleet.openFile(path);
    if (fleet.isLoading()) loaded.exec();
    auto* table = fleet.findChild<QTableView*>();
    table->viewport()->repaint();
    const qint64 opened = timer.elapsed();
    const double with_fleet = resident_mib();

    timer.restart();
    table->sortByColumn(8, Qt::AscendingOrder);  // the hull
    table->viewport()->repaint();
    const qint64 by_hull = timer.elapsed();
    timer.restart();
    table->sortByColumn(static_cast<int>(shipmark::form::kFleetTotalColumn), Qt::DescendingOrder);
    table->viewport()->repaint();
    const qint64 by_total = timer.elapsed();
    std::printf("fleet of %d ships: opened and first rows painted %lld ms, sorted by hull %lld ms, by total %lld ms; "
                "memory %.1f MiB above the start (%.1f MiB)\n",
                table->model()->rowCount(), static_cast<long long>(opened), static_cast<long long>(by_hull),
                static_cast<long long>(by_total), with_fleet - at_start, at_start);

    // An 8 MiB paste into the hull box, in a program with no fleet open.
    fleet.close();
    settle();
    auto* hull = form.findChild<QLineEdit*>(QStringLiteral("txt_kor"));
    hull->setFocus();
    settle();
    const double before_paste = resident_mib();
    QApplication::clipboard()->setText(QString(8 << 20, QChar('9')));
    timer.restart();
    QKeyEvent control_v(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QApplication::sendEvent(hull, &control_v);  // as the keyboard pastes
    settle();
    const qint64 paste = timer.elapsed();
    QApplication::clipboard()->clear();
    settle();
    std::printf("an 8 MiB paste: refused in %lld ms, the input holding %lld characters; memory after it %+.1f MiB\n",
                static_cast<long long>(paste), static_cast<long long>(hull->text().size()),
                resident_mib() - before_paste);
    return 0;
}

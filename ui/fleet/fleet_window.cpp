#include "ui/fleet/fleet_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <set>

#include "ui/fleet/comparison.h"
#include "ui/fleet/fleet_loader.h"
#include "ui/fleet/fleet_model.h"
#include "ui/fleet/mark_bars.h"

namespace shipmark::ui {

namespace {

QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void tell_in_a_box(QWidget* parent, const QString& title, const QString& text, const QString& details) {
    auto* box = new QMessageBox(details.isEmpty() ? QMessageBox::Information : QMessageBox::Warning, title, text,
                                QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    if (!details.isEmpty()) box->setDetailedText(details);
    box->open();
}

}  // namespace

FleetWindow::FleetWindow(QWidget* parent)
    : QMainWindow(parent),
      model_(new FleetModel(this)),
      table_(new QTableView),
      filter_(new QLineEdit),
      comparison_(new Comparison),
      progress_(new QProgressBar),
      cancel_(new QPushButton(tr("Cancel"))),
      loader_(new FleetLoader(this)) {
    setObjectName(QStringLiteral("fleet"));
    setAcceptDrops(true);
    resize(1100, 700);
    tell_ = [this](const QString& title, const QString& text, const QString& details) {
        tell_in_a_box(this, title, text, details);
    };
    ask_ = [this](const QString& question, QMessageBox::StandardButtons buttons) {
        QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question, buttons, this);
        box.setTextFormat(Qt::PlainText);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };

    // The table: ranked by total, marks as bars, sorting by any column.
    table_->setModel(model_);
    table_->setItemDelegate(new MarkBars(table_));
    table_->setAccessibleName(tr("Fleet"));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setSortIndicator(model_->columnCount() - 1, Qt::DescendingOrder);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setDefaultSectionSize(92);
    table_->verticalHeader()->setDefaultSectionSize(22);
    connect(table_, &QTableView::doubleClicked, this, &FleetWindow::openShipAt);
    connect(model_, &FleetModel::editRefused, this, [this](const QString& why) {
        statusBar()->showMessage(tr("Not changed: %1").arg(why), 8000);
        QApplication::beep();
    });
    connect(model_, &FleetModel::ratedWithWarnings, this, [this](const QString& warnings) {
        statusBar()->showMessage(tr("Rated as the calculator rates it: %1").arg(warnings.trimmed()), 8000);
    });
    connect(model_, &QAbstractItemModel::modelReset, this, &FleetWindow::selectionChanged);
    // Sorting, filtering, an edit or an added ship move the rows: the
    // selection moves with its ships, and the comparison is drawn again.
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        selectionChanged();
        updateTitle();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        selectionChanged();
        updateTitle();
    });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FleetWindow::selectionChanged);

    filter_->setPlaceholderText(tr("Filter by name"));
    filter_->setAccessibleName(tr("Filter by name"));
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textChanged, model_, &FleetModel::setNameFilter);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(table_);
    splitter->addWidget(comparison_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* centre = new QWidget;
    auto* layout = new QVBoxLayout(centre);
    layout->addWidget(filter_);
    layout->addWidget(splitter, 1);
    setCentralWidget(centre);

    // Loading: a progress bar and Cancel, in the status bar while a file loads.
    progress_->setAccessibleName(tr("Loading the fleet"));
    progress_->setRange(0, 100);
    statusBar()->addPermanentWidget(progress_);
    statusBar()->addPermanentWidget(cancel_);
    progress_->hide();
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, &FleetWindow::cancelLoading);
    connect(loader_, &FleetLoader::progress, this, [this](int percent) {
        if (percent < 0)
            progress_->setRange(0, 0);  // a pipe: busy, no share
        else
            progress_->setValue(percent);
    });
    connect(loader_, &FleetLoader::finished, this, &FleetWindow::finishLoading);

    // Menus and keys.
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open fleet\u2026"), QKeySequence::Open, this, &FleetWindow::openDialog);
    file->addAction(tr("&Save"), QKeySequence::Save, this, &FleetWindow::save);
    file->addAction(tr("Save &as\u2026"), QKeySequence::SaveAs, this, &FleetWindow::saveAs);
    file->addSeparator();
    file->addAction(tr("&Close"), QKeySequence::Close, this, &QWidget::close);
    QMenu* ships = menuBar()->addMenu(tr("S&hips"));
    // Enter opens the current row's ship while the table itself has the
    // focus; while a cell is edited, Enter only ends the edit.
    QAction* open_ship = ships->addAction(tr("Open in the calculator"), this, [this] { openShipAt(table_->currentIndex()); });
    open_ship->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    open_ship->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(open_ship);
    ships->addAction(tr("&Copy rows"), QKeySequence::Copy, this, &FleetWindow::copySelection);
    updateTitle();
}

FleetWindow::~FleetWindow() = default;  // the loader cancels its load and waits for it

void FleetWindow::updateTitle() {
    QString title = tr("Fleet");
    if (model_->hasFleet()) {
        const QString file = model_->fileName().isEmpty() ? tr("new fleet") : QFileInfo(model_->fileName()).fileName();
        title = tr("Fleet \u2014 %1 (%n ships)", nullptr, static_cast<int>(model_->fleet().size())).arg(file);
    }
    setWindowTitle(title);
    setWindowModified(model_->isModified());
}

bool FleetWindow::mayDiscard() {
    if (!model_->hasFleet() || !model_->isModified()) return true;
    switch (ask_(tr("The fleet has changes that are not saved. Save them?"),
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
        case QMessageBox::Save: return save();
        case QMessageBox::Discard: return true;
        default: return false;
    }
}

void FleetWindow::openDialog() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Open fleet"), QString(),
                                                      tr("Fleet files (*.csv *.tsv *.txt);;All files (*)"));
    if (!path.isEmpty()) openFile(path);
}

void FleetWindow::openFile(const QString& path) {
    if (loader_->isLoading() || !mayDiscard()) return;
    changes_at_load_ = model_->changes();
    loader_->start(path, row_limit_);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    statusBar()->showMessage(tr("Loading %1\u2026").arg(QFileInfo(path).fileName()));
}

bool FleetWindow::isLoading() const { return loader_->isLoading(); }

void FleetWindow::cancelLoading() { loader_->cancel(); }

void FleetWindow::finishLoading() {
    progress_->hide();
    cancel_->hide();
    FleetLoader::Result loaded = loader_->take();
    const QString name = QFileInfo(loaded.path).fileName();
    statusBar()->clearMessage();
    if (!loaded.error.isEmpty()) {
        tell_(tr("Fleet"), tr("%1 could not be opened: %2").arg(name, loaded.error), QString());
    } else if (loaded.cancelled && !loaded.view) {
        statusBar()->showMessage(tr("Loading %1 was cancelled").arg(name), 5000);
    } else if (!loaded.view) {
        tell_(tr("Fleet"), tr("%1 is not a fleet file the calculator can read.").arg(name), qstring(loaded.problems));
    } else if (model_->changes() != changes_at_load_ && !mayDiscard()) {
        // Edited while the file loaded: the edits are not given up unasked.
        statusBar()->showMessage(tr("%1 was not opened; the fleet's changes are kept").arg(name), 8000);
    } else {
        model_->setView(std::move(*loaded.view), loaded.path);
        read_from_ = loaded.path;
        fitColumns();
        statusBar()->showMessage(tr("%n ships, ranked by total", nullptr, model_->rowCount()), 5000);
        if (!loaded.problems.empty())
            tell_(tr("Fleet"),
                  tr("Some rows of %1 have problems; the ships that could be rated are shown, and every row is kept "
                     "for saving.")
                      .arg(name),
                  qstring(loaded.problems));
        if (model_->rowCount() > 0) table_->setCurrentIndex(model_->index(0, 0));
    }
    updateTitle();
    emit loadFinished();
}

bool FleetWindow::save() {
    if (!model_->hasFleet()) return false;
    if (model_->fileName().isEmpty()) return saveAs();
    return saveTo(model_->fileName());
}

bool FleetWindow::saveAs() {
    if (!model_->hasFleet()) return false;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save fleet"), model_->fileName(),
                                                      tr("Fleet files (*.csv);;All files (*)"));
    return !path.isEmpty() && saveTo(path);
}

bool FleetWindow::saveTo(const QString& path) {
    // Rows too long to keep cannot be written: saving over the file they are
    // in would lose them, so that needs the user's word, with another file offered.
    const std::size_t lost = model_->fleet().count(formats::Fleet::RowKind::lost);
    if (lost > 0 && !read_from_.isEmpty() && QFileInfo(path) == QFileInfo(read_from_)) {
        const QString question =
            tr("%1 of %2 %3 longer than the record limit and could not be kept: saving over %2 would lose "
               "them. Save the fleet to another file instead?")
                .arg(lost == 1 ? tr("1 row") : tr("%1 rows").arg(lost), QFileInfo(path).fileName(),
                     lost == 1 ? tr("is") : tr("are"));
        switch (ask_(question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
            case QMessageBox::Yes: return saveAs();
            case QMessageBox::No: break;
            default: return false;
        }
    }
    // Written whole or not at all: the file is replaced only once every
    // byte is on the disk.
    QSaveFile file(path);
    const std::string bytes = model_->fleet().csv();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        tell_(tr("Fleet"), tr("The fleet could not be saved to %1: %2").arg(path, file.errorString()), QString());
        return false;
    }
    model_->setFileName(path);
    model_->setModified(false);
    statusBar()->showMessage(tr("Saved %1").arg(QFileInfo(path).fileName()), 5000);
    updateTitle();
    return true;
}

void FleetWindow::addShip(const calc::ShipInputs& ship) {
    if (!model_->hasFleet()) {
        model_->setFleet(formats::Fleet::empty(ship.separator), QString());
        model_->setModified(true);
        fitColumns();
    }
    const QString name = tr("ship %1").arg(model_->fleet().count(formats::Fleet::RowKind::ship) + 1);
    QString why, warnings;
    if (!model_->addShip(ship.view(), name, &why, &warnings)) {
        tell_(tr("Fleet"), tr("The ship could not be added: %1").arg(why), QString());
        return;
    }
    const int row = model_->rowOf(model_->fleet().size() - 1);
    if (row >= 0) table_->setCurrentIndex(model_->index(row, 0));
    if (warnings.isEmpty())
        statusBar()->showMessage(tr("Added %1").arg(name), 5000);
    else
        statusBar()->showMessage(tr("Added %1, rated as the calculator rates it: %2").arg(name, warnings.trimmed()), 8000);
    updateTitle();
}

void FleetWindow::copySelection() {
    if (!model_->hasFleet()) return;
    std::set<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) rows.insert(index.row());
    std::vector<std::size_t> ships;
    for (int row : rows) ships.push_back(model_->shipAt(row));
    QApplication::clipboard()->setText(model_->rowsAsCsv(ships));
}

void FleetWindow::openShipAt(const QModelIndex& index) {
    if (!model_->hasFleet() || !index.isValid()) return;
    const calc::ShipTexts ship = model_->fleet().ship(model_->shipAt(index.row()));
    emit openShipRequested(calc::with_separator(ship, ship.separator));  // its texts, owned, in the fleet's separator
}

void FleetWindow::fitColumns() {
    // Wide enough for the headings (sizing to every cell would read every ship).
    table_->horizontalHeader()->setSortIndicator(model_->columnCount() - 1, Qt::DescendingOrder);
    const QFontMetrics metrics(table_->horizontalHeader()->font());
    for (int c = 0; c < model_->columnCount(); ++c) {
        const int heading = metrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) + 28;
        table_->setColumnWidth(c, std::max(c == 0 ? 140 : 64, heading));
    }
}

void FleetWindow::selectionChanged() {
    if (!model_->hasFleet()) {
        comparison_->compare(*model_, {});
        return;
    }
    std::set<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.insert(index.row());
    std::vector<std::size_t> ships;
    for (int row : rows) ships.push_back(model_->shipAt(row));
    comparison_->compare(*model_, ships);
}

void FleetWindow::closeEvent(QCloseEvent* event) {
    if (!mayDiscard()) {
        event->ignore();
        return;
    }
    cancelLoading();
    QMainWindow::closeEvent(event);
}

void FleetWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) event->acceptProposedAction();
}

void FleetWindow::dropEvent(QDropEvent* event) {
    openFile(event->mimeData()->urls().first().toLocalFile());
    event->acceptProposedAction();
}

}  // namespace shipmark::ui

#include "ui/fleet/fleet_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include "form/fleet_change_names.h"
#include "ui/accessibility.h"
#include "ui/fleet/comparison.h"
#include "ui/fleet/disk_watch.h"
#include "ui/fleet/fleet_loader.h"
#include "ui/fleet/fleet_model.h"
#include "ui/fleet/frozen_name_table.h"
#include "ui/fleet/mark_bars.h"
#include "ui/fleet/recent_fleets.h"
#include "ui/fleet/shown_name.h"
#include "ui/frame_fitting.h"

namespace shipmark::ui {

namespace {

// The length is passed along because a string_view need not end in a null character. The bytes are
// read as UTF-8.
QString qstring(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Only exactly one takes the singular: 1 gives "1 ship", while 0 gives "0 ships" and 3 gives "3
// ships".
QString counted(std::size_t n, const QString& one, const QString& many) {
    return n == 1 ? QStringLiteral("1 ") + one : QString::number(n) + ' ' + many;
}
QString ships_counted(std::size_t n) { return counted(n, QObject::tr("ship"), QObject::tr("ships")); }

const QString kHiddenColumns = QStringLiteral("fleet/hiddenColumns");

// The box is opened without waiting for an answer, so the caller goes on at once. That is why it
// lives on the heap and deletes itself when closed. Plain text keeps a file name that looks like
// markup from being rendered as such.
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
      table_(new FrozenNameTable),
      filter_(new QLineEdit),
      comparison_(new Comparison),
      empty_(new QLabel(table_->viewport())),
      progress_(new QProgressBar),
      cancel_(new QPushButton(tr("Cancel"))),
      announcer_(new TAnnouncer(this)),
      loader_(new FleetLoader(this)),
      disk_(new DiskWatch(this)) {
    setObjectName(QStringLiteral("fleet"));
    setAcceptDrops(true);
    resize(1100, 700);
    tell_ = [this](const QString& title, const QString& text, const QString& details) {
        tell_in_a_box(this, title, text, details);
    };
    ask_ = [this](const QString& question, QMessageBox::StandardButtons buttons) {
        QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question, buttons, this);
        box.setTextFormat(Qt::PlainText);
        for (auto word = button_words_.cbegin(); word != button_words_.cend(); ++word)
            if (QAbstractButton* button = box.button(word.key())) button->setText(word.value());
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    // The whole frame on the screen: made smaller and moved, where the
    // window manager's frame would take it past the screen's edge.
    new FrameFitting(this, [this](const QMargins& frame) {
        if (QScreen* screen = this->screen()) {
            const QRect fitted = fitted_geometry(geometry(), frame, screen->availableGeometry());
            if (fitted != geometry()) setGeometry(fitted);
        }
    });

    // The table: ranked by total, marks as bars, sorting by any column, the
    // name in sight.
    table_->setItemDelegate(new MarkBars(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    table_->setModel(model_);
    table_->setAccessibleName(tr("Fleet"));
    table_->setSortingEnabled(true);
    table_->horizontalHeader()->setSortIndicator(static_cast<int>(form::kFleetTotalColumn), Qt::DescendingOrder);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setDefaultSectionSize(92);
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { columns_menu_->popup(table_->horizontalHeader()->mapToGlobal(at)); });
    connect(table_, &QTableView::doubleClicked, this, &FleetWindow::openShipAt);
    // Where the table has no rows, it says why.
    empty_->setWordWrap(true);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setTextFormat(Qt::PlainText);
    empty_->setMargin(24);
    (new QVBoxLayout(table_->viewport()))->addWidget(empty_);

    connect(model_, &FleetModel::editRefused, this, [this](const QString& why) {
        say(tr("Not changed: %1").arg(why));
        QApplication::beep();
    });
    connect(model_, &FleetModel::ratedWithWarnings, this, [this](const QString& warnings) {
        say(tr("Rated as the calculator rates it: %1").arg(warnings.trimmed()));
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        selectionChanged();
        updateEmptyWords();
    });
    // Sorting, filtering, an edit, an added or removed ship, an undo move
    // the rows: the selection moves with its ships, and the comparison is
    // drawn again.
    connect(model_, &QAbstractItemModel::layoutChanged, this, [this] {
        keepACurrentCell();
        selectionChanged();
        updateTitle();
        updateEmptyWords();
    });
    connect(model_->undoStack(), &QUndoStack::cleanChanged, this, &FleetWindow::updateTitle);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &FleetWindow::selectionChanged);
    connect(table_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        if (!model_->hasFleet()) return;
        const bool highest = order == Qt::DescendingOrder;
        say(tr("%1, by %2, %3 first")
                .arg(ships_counted(static_cast<std::size_t>(model_->rowCount())),
                     qstring(form::FleetView::meaning(static_cast<std::size_t>(column))),
                     highest ? tr("highest") : tr("lowest")));
    });

    filter_->setPlaceholderText(tr("Filter by name"));
    filter_->setAccessibleName(tr("Filter by name"));
    filter_->setClearButtonEnabled(true);
    connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_->setNameFilter(text);
        if (model_->hasFleet())
            say(tr("%1 of %2").arg(model_->rowCount()).arg(ships_counted(model_->view().order_size())));
    });

    // The comparison takes no room until two ships are picked.
    comparison_->hide();
    connect(comparison_, &Comparison::described, this, [this](const QString& words) {
        if (!words.isEmpty()) announcer_->announce(tr("Comparing %1").arg(words));
    });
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
    announcer_->lower();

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
    // Another program changed the fleet's file or took it away: said at
    // once, and asked about before saving over it.
    connect(disk_, &DiskWatch::changedOnDisk, this, [this](DiskWatch::Since since) {
        const QString name = disk_->path().fileName();
        say(since == DiskWatch::Since::gone
                ? tr("%1 was removed from the disk since it was opened; saving will ask first").arg(name)
                : tr("%1 changed on disk since it was opened; saving over it will ask first").arg(name));
    });

    makeMenus();
    // The columns hidden last time stay hidden.
    for (const QVariant& column : QSettings().value(kHiddenColumns).toList()) {
        const int c = column.toInt();
        if (c > 0 && c < model_->columnCount()) table_->setColumnHidden(c, true);
    }
    updateTitle();
    updateEmptyWords();
}

// The loader cancels its load and waits for it. The children go after this
// window's own part: the undo stack, which says on its way out that it is
// clean, must no longer reach the title.
FleetWindow::~FleetWindow() { model_->undoStack()->disconnect(this); }

QTableView* FleetWindow::table() const { return table_; }

void FleetWindow::makeMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open fleet\u2026"), QKeySequence::Open, this, &FleetWindow::openDialog);
    recent_menu_ = file->addMenu(tr("Open &recent"));
    connect(recent_menu_, &QMenu::aboutToShow, this, &FleetWindow::fillRecentMenu);
    fillRecentMenu();
    file->addAction(tr("&Save"), QKeySequence::Save, this, &FleetWindow::save);
    file->addAction(tr("Save &as\u2026"), QKeySequence::SaveAs, this, &FleetWindow::saveAs);
    save_comparison_ = file->addAction(tr("Save the &comparison as a picture\u2026"), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, tr("Save the comparison"), tr("comparison.png"),
                                                          tr("PNG pictures (*.png)"));
        if (!path.isEmpty()) saveComparison(path);
    });
    save_comparison_->setEnabled(false);
    file->addSeparator();
    file->addAction(tr("&Close"), QKeySequence::Close, this, &QWidget::close);

    // Every change can be undone and done again, with the platform's keys
    // (Redo's include Ctrl+Shift+Z on every platform, as on the page); each
    // is said once made: what was undone is then what the stack would redo.
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QUndoStack* stack = model_->undoStack();
    QAction* undo = stack->createUndoAction(this, tr("&Undo"));
    undo->setShortcuts(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this, stack] { say(tr("Undone: %1").arg(stack->redoText())); });
    edit->addAction(undo);
    QAction* redo = stack->createRedoAction(this, tr("&Redo"));
    redo->setShortcuts(QKeySequence::Redo);
    connect(redo, &QAction::triggered, this, [this, stack] { say(tr("Done again: %1").arg(stack->undoText())); });
    edit->addAction(redo);

    QMenu* ships = menuBar()->addMenu(tr("S&hips"));
    // Enter opens the current row's ship while the table itself has the
    // focus; while a cell is edited, Enter only ends the edit.
    QAction* open_ship = ships->addAction(tr("Open in the calculator"), this, [this] { openShipAt(table_->currentIndex()); });
    open_ship->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    open_ship->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(open_ship);
    ships->addAction(tr("&Copy rows"), QKeySequence::Copy, this, &FleetWindow::copySelection);
    QAction* remove = ships->addAction(tr("&Remove"), this, &FleetWindow::removeSelection);
    remove->setShortcut(QKeySequence::Delete);
    remove->setShortcutContext(Qt::WidgetShortcut);
    table_->addAction(remove);

    // The columns, hidden and shown: the headings' context menu, and View.
    columns_menu_ = menuBar()->addMenu(tr("&View"))->addMenu(tr("&Columns"));
    for (int c = 1; c < model_->columnCount(); ++c) {
        QAction* shown = columns_menu_->addAction(model_->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString());
        shown->setCheckable(true);
        shown->setChecked(!table_->isColumnHidden(c));
        connect(shown, &QAction::toggled, this, [this, c](bool on) { setColumnShown(c, on); });
    }
}

// Hides or shows a column, brings its menu entry into line and stores the list of hidden columns.
// It can be called from the menu or directly, with the same outcome.
void FleetWindow::setColumnShown(int column, bool shown) {
    if (column <= 0 || column >= model_->columnCount()) return;  // the name always shows
    table_->setColumnHidden(column, !shown);
    const QList<QAction*> actions = columns_menu_->actions();
    // Setting the check mark emits toggled, which calls this method again with the same values.
    // That second call finds the mark already right, so it goes no deeper.
    if (column - 1 < actions.size() && actions[column - 1]->isChecked() != shown) actions[column - 1]->setChecked(shown);
    QVariantList hidden;
    for (int c = 1; c < model_->columnCount(); ++c)
        if (table_->isColumnHidden(c)) hidden << c;
    // The whole list is written anew each time, so a column shown again drops out of it.
    QSettings().setValue(kHiddenColumns, hidden);
}

void FleetWindow::fillRecentMenu() {
    recent_menu_->clear();
    const QList<FleetPath> paths = RecentFleets().paths();
    for (const FleetPath& path : paths)
        recent_menu_->addAction(path.fileName() + QStringLiteral("  \u2014  ") + path.shown(), this, [this, path] {
            if (!platform::identity_of(path.nativeString()).exists) {
                RecentFleets().forget(path);
                fillRecentMenu();
                tell_(tr("Fleet"), tr("%1 is no longer there; it was taken off the list.").arg(path.shown()), QString());
                return;
            }
            openFile(path);
        });
    recent_menu_->setEnabled(!paths.isEmpty());
}

// Shows a passing message for eight seconds and hands the same words to the announcer. It suits
// results that need no answer; failures that must be noticed go through tell_.
void FleetWindow::say(const QString& text) {
    statusBar()->showMessage(text, 8000);
    announcer_->announce(text);
}

void FleetWindow::updateTitle() {
    QString title = tr("Fleet");
    if (model_->hasFleet()) {
        const QString file = model_->filePath().isEmpty() ? tr("new fleet") : model_->filePath().fileName();
        title = tr("Fleet \u2014 %1 (%2)[*]").arg(file, ships_counted(model_->view().order_size()));
    }
    setWindowTitle(title);
    setWindowModified(model_->isModified());
}

// isHidden asks about the label's own state. isVisible would also be false while the window itself
// is not shown yet.
QString FleetWindow::emptyWords() const { return empty_->isHidden() ? QString() : empty_->text(); }

// The order of the tests matters: the view may only be read once there is a fleet, and a fleet
// without ships also has no rows, so it must be caught before the filter is blamed.
void FleetWindow::updateEmptyWords() {
    QString words;
    if (!model_->hasFleet())
        words = tr("No fleet is open. Open a fleet file (Ctrl+O), drop one here, or add the calculator's ship (Ctrl+D).");
    else if (model_->view().order_size() == 0)
        words = tr("This fleet has no ships. Add the calculator's ship with Ctrl+D.");
    else if (model_->rowCount() == 0)
        words = tr("No ship's name holds \u201c%1\u201d.").arg(filter_->text());
    empty_->setText(words);
    empty_->setVisible(!words.isEmpty());
    table_->viewport()->setAccessibleDescription(words);
}

// Tells whether the fleet may be given up. Choosing Save returns what save returns, so a save that
// fails or is called off counts as no and keeps the fleet.
bool FleetWindow::mayDiscard() {
    if (!model_->hasFleet() || !model_->isModified()) return true;
    switch (ask_(tr("The fleet has changes that are not saved. Save them?"),
                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
        case QMessageBox::Save: return save();
        case QMessageBox::Discard: return true;
        default: return false;
    }
}

QMessageBox::StandardButton FleetWindow::ask(const QString& question, QMessageBox::StandardButtons buttons,
                                             const QMap<QMessageBox::StandardButton, QString>& words) {
    button_words_ = words;
    const QMessageBox::StandardButton answer = ask_(question, buttons);
    button_words_.clear();
    return answer;
}

FleetWindow::OverChanged FleetWindow::mayWriteOver(const FleetPath& path) {
    if (disk_->path().isEmpty() || path.absolute() != disk_->path().absolute()) return OverChanged::write;
    const QString name = path.fileName();
    switch (disk_->since()) {
        case DiskWatch::Since::same: return OverChanged::write;
        case DiskWatch::Since::changed:
            // Reset: read the file again (the fleet's changes given up, as
            // chosen); Save: write over it; Save All: to another file.
            switch (ask(tr("%1 changed on disk since it was opened: another program wrote to it. Saving now would "
                           "write over what it wrote.")
                            .arg(name),
                        QMessageBox::Reset | QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel,
                        {{QMessageBox::Reset, tr("Reload")},
                         {QMessageBox::Save, tr("Save anyway")},
                         {QMessageBox::SaveAll, tr("Save as\u2026")}})) {
                case QMessageBox::Reset: load(path); return OverChanged::not_now;
                case QMessageBox::Save: return OverChanged::write;
                case QMessageBox::SaveAll: return saveAs() ? OverChanged::saved_elsewhere : OverChanged::not_now;
                default: return OverChanged::not_now;
            }
        case DiskWatch::Since::gone:
            switch (ask(tr("%1 is no longer on the disk: it was removed or moved since it was opened. Save the fleet "
                           "there again?")
                            .arg(name),
                        QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel,
                        {{QMessageBox::SaveAll, tr("Save as\u2026")}})) {
                case QMessageBox::Save: return OverChanged::write;
                case QMessageBox::SaveAll: return saveAs() ? OverChanged::saved_elsewhere : OverChanged::not_now;
                default: return OverChanged::not_now;
            }
    }
    return OverChanged::not_now;
}

void FleetWindow::keepACurrentCell() {
    // Rows back after a filter hid them all (or a removal took the current
    // one): Tab into the table and typing edits its first cell, as it did.
    if (model_->rowCount() > 0 && !table_->currentIndex().isValid())
        table_->selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

void FleetWindow::openDialog() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Open fleet"), QString(),
                                                      tr("Fleet files (*.csv *.tsv *.txt);;All files (*)"));
    if (!path.isEmpty()) openFile(path);
}

void FleetWindow::openFile(const FleetPath& path) {
    if (loader_->isLoading() || !mayDiscard()) return;
    load(path);
}

void FleetWindow::load(const FleetPath& path) {
    if (loader_->isLoading()) return;
    changes_at_load_ = model_->changes();
    loader_->start(path, row_limit_);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    statusBar()->showMessage(tr("Loading %1\u2026").arg(path.fileName()));
}

bool FleetWindow::isLoading() const { return loader_->isLoading(); }

void FleetWindow::cancelLoading() { loader_->cancel(); }

void FleetWindow::finishLoading() {
    progress_->hide();
    cancel_->hide();
    FleetLoader::Result loaded = loader_->take();
    const QString name = loaded.path.fileName();
    statusBar()->clearMessage();
    if (!loaded.error.isEmpty()) {
        tell_(tr("Fleet"), tr("%1 could not be opened: %2").arg(name, loaded.error), QString());
    } else if (loaded.cancelled && !loaded.view) {
        say(tr("Loading %1 was cancelled").arg(name));
    } else if (!loaded.view) {
        tell_(tr("Fleet"), tr("%1 is not a fleet file the calculator can read.").arg(name), qstring(loaded.problems));
    } else if (model_->changes() != changes_at_load_ && !mayDiscard()) {
        // Edited while the file loaded: the edits are not given up unasked.
        say(tr("%1 was not opened; the fleet's changes are kept").arg(name));
    } else {
        model_->setView(std::move(*loaded.view), loaded.path);
        read_from_ = loaded.path;
        disk_->watch(loaded.path, loaded.stamp);
        // Remembered once the table is drawn: the settings' first write takes longer than the drawing.
        QTimer::singleShot(0, this, [path = loaded.path] { RecentFleets().remember(path); });
        fitColumns();
        say(tr("%1, ranked by total").arg(ships_counted(static_cast<std::size_t>(model_->rowCount()))));
        if (!loaded.problems.empty())
            tell_(tr("Fleet"),
                  tr("Some rows of %1 have problems; the ships that could be rated are shown, and every row is kept "
                     "for saving.")
                      .arg(name),
                  qstring(loaded.problems));
        if (model_->rowCount() > 0) table_->setCurrentIndex(model_->index(0, 0));
    }
    updateTitle();
    updateEmptyWords();
    emit loadFinished();
}

bool FleetWindow::save() {
    if (!model_->hasFleet()) return false;
    if (model_->filePath().isEmpty()) return saveAs();
    return saveTo(model_->filePath());
}

bool FleetWindow::saveAs() {
    if (!model_->hasFleet()) return false;
    const QString path = QFileDialog::getSaveFileName(this, tr("Save fleet"), model_->fileName(),
                                                      tr("Fleet files (*.csv);;All files (*)"));
    return !path.isEmpty() && saveTo(FleetPath::fromShown(path));
}

bool FleetWindow::saveTo(const FleetPath& path) {
    // Rows too long to keep cannot be written: saving over the file they are
    // in would lose them, so that needs the user's word, with another file offered.
    const std::size_t lost = model_->fleet().count(formats::Fleet::RowKind::lost);
    if (lost > 0 && !read_from_.isEmpty() && path.absolute() == read_from_.absolute()) {
        const QString question =
            tr("%1 of %2 %3 longer than the record limit and could not be kept: saving over %2 would lose "
               "them. Save the fleet to another file instead?")
                .arg(counted(lost, tr("row"), tr("rows")), path.fileName(), lost == 1 ? tr("is") : tr("are"));
        switch (ask_(question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
            case QMessageBox::Yes: return saveAs();
            case QMessageBox::No: break;
            default: return false;
        }
    }
    switch (mayWriteOver(path)) {
        case OverChanged::write: break;
        case OverChanged::not_now: return false;
        case OverChanged::saved_elsewhere: return true;
    }
    // Written whole or not at all: the file is replaced only once every
    // byte is on the disk.
    const std::string bytes = model_->fleet().csv();
    const std::string failure = platform::write_whole_file(path.nativeString(), bytes);
    if (!failure.empty()) {
        tell_(tr("Fleet"), tr("The fleet could not be saved to %1: %2").arg(path.shown(), QString::fromStdString(failure)),
              QString());
        return false;
    }
    disk_->watch(path, {platform::identity_of(path.nativeString()), DiskStamp::hashOf(bytes)});
    model_->setFilePath(path);
    model_->setSaved();
    RecentFleets().remember(path);
    say(tr("Saved %1").arg(path.fileName()));
    updateTitle();
    return true;
}

void FleetWindow::addShip(const calc::ShipInputs& ship) {
    if (!model_->hasFleet()) {
        model_->setFleet(formats::Fleet::empty(ship.separator), FleetPath());
        disk_->watch(FleetPath(), DiskStamp());
        fitColumns();
    }
    const QString name = qstring(form::next_ship_name(model_->fleet()));
    QString why, warnings;
    if (!model_->addShip(ship.view(), name, &why, &warnings)) {
        tell_(tr("Fleet"), tr("The ship could not be added: %1").arg(why), QString());
        return;
    }
    const int row = model_->rowOf(model_->fleet().size() - 1);
    if (row >= 0) table_->setCurrentIndex(model_->index(row, 0));
    if (warnings.isEmpty())
        say(tr("Added %1").arg(name));
    else
        say(tr("Added %1, rated as the calculator rates it: %2").arg(name, warnings.trimmed()));
    updateTitle();
}

std::vector<std::size_t> FleetWindow::selectedShips() const {
    // The rows whose every column is selected, as selectedRows() finds them,
    // but a range as wide as the table taken whole: Ctrl+A on a million
    // ships is one range, not a million rows asked about each column.
    const QItemSelectionModel* selection = table_->selectionModel();
    const int last_column = model_->columnCount() - 1;
    std::vector<bool> picked(static_cast<std::size_t>(model_->rowCount()));
    for (const QItemSelectionRange& range : selection->selection()) {
        const bool whole = range.left() == 0 && range.right() == last_column;
        for (int row = range.top(); row <= range.bottom(); ++row)
            if (!picked[static_cast<std::size_t>(row)] && (whole || selection->isRowSelected(row)))
                picked[static_cast<std::size_t>(row)] = true;
    }
    std::vector<std::size_t> ships;
    for (std::size_t row = 0; row < picked.size(); ++row)
        if (picked[row]) ships.push_back(model_->shipAt(static_cast<int>(row)));
    return ships;
}

void FleetWindow::copySelection() {
    if (!model_->hasFleet()) return;
    const std::vector<std::size_t> ships = selectedShips();
    QApplication::clipboard()->setText(model_->rowsAsCsv(ships));
    say(tr("Copied %1").arg(ships_counted(ships.size())));
}

void FleetWindow::removeSelection() {
    if (!model_->hasFleet()) return;
    const int removed = model_->removeShips(selectedShips());
    // With nothing selected no ship is removed and nothing is said.
    if (removed > 0) say(tr("Removed %1; Ctrl+Z brings back").arg(ships_counted(static_cast<std::size_t>(removed))));
    updateTitle();
}

bool FleetWindow::saveComparison(const QString& path) {
    if (!comparison_->savePicture(path)) {
        tell_(tr("Fleet"), tr("The comparison could not be saved to %1.").arg(path), QString());
        return false;
    }
    say(tr("Saved the comparison as %1").arg(QFileInfo(path).fileName()));
    return true;
}

void FleetWindow::openShipAt(const QModelIndex& index) {
    // Pressing Enter with no current row passes an invalid index, which ends here.
    if (!model_->hasFleet() || !index.isValid()) return;
    const calc::ShipTexts ship = model_->fleet().ship(model_->shipAt(index.row()));
    emit openShipRequested(calc::with_separator(ship, ship.separator));  // its texts, owned, in the fleet's separator
}

void FleetWindow::fitColumns() {
    // Wide enough for the headings (sizing to every cell would read every ship).
    table_->horizontalHeader()->setSortIndicator(static_cast<int>(form::kFleetTotalColumn), Qt::DescendingOrder);
    const QFontMetrics metrics(table_->horizontalHeader()->font());
    for (int c = 0; c < model_->columnCount(); ++c) {
        // A heading 60 pixels wide asks for 88 and gets it; one of 300 asks for 328 and is cut to
        // 240; one of 20 asks for 48 and is raised to 64. The name column never gets less than
        // 140.
        const int heading = metrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString()) + 28;
        table_->setColumnWidth(c, std::max(c == 0 ? 140 : 64, std::min(heading, 240)));
    }
}

// Brings the comparison, its menu entry and the hint in the status bar into line with the selected
// ships. Whether there is something to show is decided by compare, not here.
void FleetWindow::selectionChanged() {
    const std::vector<std::size_t> ships = model_->hasFleet() ? selectedShips() : std::vector<std::size_t>{};
    const bool compared = comparison_->compare(*model_, ships);
    comparison_->setVisible(compared);
    save_comparison_->setEnabled(compared);
    // Kept in a variable so that the last branch can recognise this very hint and clear it,
    // leaving other messages to run their time.
    const QString pick_more = tr("Select one to three more ships to compare them");
    if (ships.size() == 1)
        statusBar()->showMessage(pick_more, 5000);
    else if (ships.size() > form::kCompareMost)
        statusBar()->showMessage(tr("Compare at most %1 ships").arg(form::kCompareMost), 5000);
    else if (statusBar()->currentMessage() == pick_more)
        statusBar()->clearMessage();  // the hint for one ship no longer holds
}

// The load is cancelled only after the question, so a close that the user calls off leaves it
// running.
void FleetWindow::closeEvent(QCloseEvent* event) {
    if (!mayDiscard()) {
        event->ignore();
        return;
    }
    cancelLoading();
    QMainWindow::closeEvent(event);
}

// Takes a drag only when it holds exactly one local file. dropEvent counts on this when it reads
// the first address without a test.
void FleetWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() == 1 && urls.first().isLocalFile()) event->acceptProposedAction();
}

void FleetWindow::dropEvent(QDropEvent* event) {
    openFile(FleetPath::fromUrl(event->mimeData()->urls().first()));
    event->acceptProposedAction();
}

}  // namespace shipmark::ui

// The fleet view: a second window beside the calculator. A fleet file opens
// in a worker (with a progress bar and Cancel), read as shipmark-rate reads
// it; its ships show ranked by total, the name in sight whatever the
// scrolling, the total and the marks as bars first; they can be sorted,
// filtered, compared (two to four, as a chart and in words), edited, added
// to, removed, opened in the calculator, copied, and saved as the tool
// writes them, every change undoable. Columns can be hidden; the last fleets
// are kept in Open Recent. What it does is announced to screen readers.
#pragma once

#include <QMainWindow>
#include <QMessageBox>

#include <QMap>

#include <functional>

#include "calc/rules/ship.h"
#include "form/fleet_table.h"
#include "ui/fleet/fleet_path.h"

class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;

namespace shipmark::ui {

class Comparison;
class DiskWatch;
class FleetLoader;
class FleetModel;
class FrozenNameTable;
class TAnnouncer;

class FleetWindow : public QMainWindow {
    Q_OBJECT

public:
    // Tells the user something (a title, the text, details such as the rows
    // that could not be rated); asks a question with buttons. The window
    // uses message boxes; tests put their own in.
    using Telling = std::function<void(const QString& title, const QString& text, const QString& details)>;
    using Asking = std::function<QMessageBox::StandardButton(const QString& question, QMessageBox::StandardButtons)>;

    explicit FleetWindow(QWidget* parent = nullptr);
    ~FleetWindow() override;
    void setTelling(Telling telling) { tell_ = std::move(telling); }
    void setAsking(Asking asking) { ask_ = std::move(asking); }

    // Opens a fleet file (after asking about unsaved changes; again when it
    // arrives, where the fleet was edited meanwhile): named by its bytes, or
    // as Qt names it.
    void openFile(const FleetPath& path);
    void openFile(const QString& path) { openFile(FleetPath::fromShown(path)); }
    void openDialog();
    bool isLoading() const;
    void cancelLoading();
    // The most rows a fleet opened may have (a smaller limit for tests).
    void setRowLimit(std::size_t rows) { row_limit_ = rows; }
    // Saves every row to the fleet's file, or asks for one; false when
    // nothing was saved. Saving over the file the fleet was read from,
    // where rows of it were too long to keep, asks first; so does saving
    // over the fleet's file where another program changed or removed it
    // since it was read or saved (Reload, Save anyway, Save as...).
    bool save();
    bool saveAs();
    bool saveTo(const FleetPath& path);
    bool saveTo(const QString& path) { return saveTo(FleetPath::fromShown(path)); }
    // Adds the calculator's ship, named "ship N", its texts carried over to
    // the fleet's separator; a fleet in the ship's separator's dialect is
    // started where none is open.
    void addShip(const calc::ShipInputs& ship);
    // The selected ships' rows, as CSV, on the clipboard; removed (undoably).
    void copySelection();
    void removeSelection();
    // The comparison as a PNG picture; false where none is drawn or it cannot be written.
    bool saveComparison(const QString& path);
    // Hides or shows a column of the table (remembered for the next time).
    void setColumnShown(int column, bool shown);
    // The menu of the columns, as the headings' context menu offers it.
    QMenu* columnsMenu() const { return columns_menu_; }
    QMenu* recentMenu() const { return recent_menu_; }

    FleetModel* model() const { return model_; }
    QTableView* table() const;
    Comparison* comparison() const { return comparison_; }
    QLineEdit* filter() const { return filter_; }
    QProgressBar* progress() const { return progress_; }
    TAnnouncer* announcer() const { return announcer_; }
    DiskWatch* diskWatch() const { return disk_; }
    // The words shown where the table has no rows ("" where it has some).
    QString emptyWords() const;

signals:
    // A ship to show in the calculator (double-click or Enter on its row),
    // in the fleet's separator.
    void openShipRequested(const calc::ShipInputs& ship);
    // A load has ended, the fleet shown or not.
    void loadFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void makeMenus();
    // Whether the fleet may be put away: saved or its changes given up.
    bool mayDiscard();
    // Starts reading a fleet file, nothing asked.
    void load(const FleetPath& path);
    // Asks with buttons that say words of their own (the standard ones'
    // answers, for tests' askers), where the window's box shows them.
    QMessageBox::StandardButton ask(const QString& question, QMessageBox::StandardButtons buttons,
                                    const QMap<QMessageBox::StandardButton, QString>& words);
    // Whether the fleet may be written over path, where it is the fleet's
    // file and another program changed or removed it since: asked.
    enum class OverChanged { write, not_now, saved_elsewhere };
    OverChanged mayWriteOver(const FleetPath& path);
    // Gives the table a current cell where it has rows and none.
    void keepACurrentCell();
    void finishLoading();
    void openShipAt(const QModelIndex& index);
    void selectionChanged();
    std::vector<std::size_t> selectedShips() const;
    void fitColumns();
    void updateTitle();
    void updateEmptyWords();
    void fillRecentMenu();
    // Says a change in the status bar and to screen readers.
    void say(const QString& text);

    FleetModel* model_;
    FrozenNameTable* table_;
    QLineEdit* filter_;
    Comparison* comparison_;
    QLabel* empty_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    TAnnouncer* announcer_;
    FleetLoader* loader_;
    DiskWatch* disk_;
    QMenu* columns_menu_ = nullptr;
    QMenu* recent_menu_ = nullptr;
    QAction* save_comparison_ = nullptr;
    std::size_t row_limit_ = form::kMostFleetRows;
    long long changes_at_load_ = 0;  // the model's changes when the load started
    FleetPath read_from_;            // the file the fleet was read from
    QMap<QMessageBox::StandardButton, QString> button_words_;  // for the question being asked
    Telling tell_;
    Asking ask_;
};

}  // namespace shipmark::ui

// The calculator's one window, Form1 of class TForm1. Its edits, labels and
// list are the cells the rules work on; its events run the rules of the
// calculation library, wired as the library's tables say.
#pragma once

#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/accessibility.h"
#include "calc/rules/cells.h"
#include "calc/rules/rules.h"
#include "calc/rules/ship.h"
#include "ui/components.h"
#include "form/form_layout.h"

class QAction;
class QMenu;

namespace shipmark::ui {

class TForm1 : public QWidget, public calc::Cells {
    Q_OBJECT

public:
    // Shows a failure that reached the message loop: title and text.
    using ErrorBox = std::function<void(QWidget* parent, const QString& title, const QString& text)>;

    // The decimal separator starts as given (the program passes the user's
    // locale's); see set_decimal_separator.
    explicit TForm1(char decimal_separator, QWidget* parent = nullptr);

    // Replaces the modal message box (tests use this so nothing blocks).
    void setErrorBox(ErrorBox box) { error_box_ = std::move(box); }

    // The cells over the widgets. The texts are kept as bytes beside the
    // widgets, the edits' as the user changes them.
    std::string_view text(calc::Cell cell) const override;
    void set_text(calc::Cell label, std::string_view text) override;
    void clear_edit(calc::Cell edit) override;
    int item_index() const override;
    void set_item_index(int index) override;
    char decimal_separator() const override { return separator_; }
    // The user's decimal symbol changed. Precondition, checked:
    // calc::usable_decimal_separator(separator); otherwise std::invalid_argument.
    void set_decimal_separator(char separator);

    // The ship's rating as shipmark-rate writes it (two CSV lines), also put
    // on the clipboard by Ctrl+Shift+C and the context menu's "Copy rating",
    // once the focused input's pending exit rule has run: the copy always
    // rates to what it shows.
    QString rating() const;
    void copyRating();

    // The focused input's exit rule, run as if the user left it now (as a
    // click on Clear all does first); nothing when no input has focus.
    void runPendingExitRule();
    // The ship as entered: the texts in the edits and the picked caliber,
    // the pending exit rule run first.
    calc::ShipInputs currentShip();
    // The ship as shown: the edits' texts and the picked caliber, no rule run.
    calc::ShipInputs shownShip() const;
    // Shows a ship as if its texts were typed and each input left in tab
    // order, starting from a cleared window: the texts the tool writes.
    void showShip(const calc::ShipTexts& ship);

    // The status object that announces each event's results to readers.
    TAnnouncer* announcer() const { return announcer_; }

    // The actions every control's context menu offers.
    QAction* copyRatingAction() const { return copy_rating_; }
    QAction* openFleetAction() const { return open_fleet_; }
    QAction* addToFleetAction() const { return add_to_fleet_; }
    QAction* improveAction() const { return improve_; }
    QAction* helpAction() const { return help_; }

    // The components, in the order of the stored description.
    const std::vector<QWidget*>& components() const { return components_; }
    QWidget* component(std::string_view name) const;
    TEdit* edit(calc::Cell edit) const;
    TLabel* label(calc::Cell label) const;
    TComboBox* caliberList() const { return caliber_list_; }
    QPushButton* clearAllButton() const { return clear_all_button_; }
    // The window's context menu (every control's edits add their own first).
    QMenu* contextMenu() const { return context_menu_; }

signals:
    // "Open fleet..." (Ctrl+O), "Add to fleet" (Ctrl+D), a file dropped
    // (its name, and its bytes: FleetPath).
    void openFleetRequested();
    void addToFleetRequested();
    void fleetFileDropped(const QString& path, const QByteArray& native);
    // "Improve..." (Ctrl+I): the advice for the ship.
    void improveRequested();
    // "Help" (F1): the shortcuts, the inputs and marks, About.
    void helpRequested();
    // A rule ran (an input left, the caliber picked, Clear all, a ship shown):
    // what the window shows may have changed.
    void rulesRan();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QWidget* make_widget(const form::ComponentRow& row, QWidget* parent);
    void describe(QWidget* widget, const form::ComponentRow& row);
    void bind_tab_order();
    void wire_events();
    // An edit's or the list's description: its percentage cell and the text
    // that cell shows, so a reader says "hull, 900, hull percentage 2.6".
    void describe_percentage_of(QWidget* input, calc::Cell percentage);
    // Runs one event's handler; a failure that escapes it is shown in the
    // error box here, at the edge, and never reaches Qt's event loop. Where
    // the event had an input (an edit left, the list picked), its
    // percentage and the total are announced.
    void run_event(calc::Rule handler, std::optional<calc::Cell> percentage = std::nullopt);
    void make_actions();
    // The window's menu of actions, at a place on the screen.
    void show_menu(QMenu* menu, const QPoint& global);

    std::vector<QWidget*> components_;                       // one per row of kComponents
    std::array<QWidget*, calc::kCellCount> cell_widgets_{};  // the edit or label of each cell
    std::array<std::string, calc::kCellCount> texts_;        // what each shows, as bytes
    QObject text_keeper_;                                    // receives the edits' changes of text
    std::array<QWidget*, calc::kCellCount> described_by_{};  // the input a percentage cell describes
    TComboBox* caliber_list_ = nullptr;
    QPushButton* clear_all_button_ = nullptr;
    QMenu* context_menu_ = nullptr;
    QAction* copy_rating_ = nullptr;
    QAction* open_fleet_ = nullptr;
    QAction* add_to_fleet_ = nullptr;
    QAction* improve_ = nullptr;
    QAction* help_ = nullptr;
    TAnnouncer* announcer_ = nullptr;
    ErrorBox error_box_;
    char separator_;
    bool closing_ = false;
    // Places the frame at the stored position, or where it fits (FrameFitting).
    void place(const QMargins& frame);
};

}  // namespace shipmark::ui

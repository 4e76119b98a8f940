// The calculator's one window, Form1 of class TForm1. Its edits, labels and
// list are the cells the rules work on; its events run the rules of the
// calculation library, wired as the library's tables say.
#pragma once

#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "calc/rules/cells.h"
#include "calc/rules/rules.h"
#include "components.h"
#include "form/form_layout.h"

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
    const std::string& text(calc::Cell cell) const override;
    void set_text(calc::Cell label, std::string_view text) override;
    void clear_edit(calc::Cell edit) override;
    int item_index() const override;
    void set_item_index(int index) override;
    char decimal_separator() const override { return separator_; }
    // The user's decimal symbol changed. Precondition, checked:
    // calc::usable_decimal_separator(separator); otherwise std::invalid_argument.
    void set_decimal_separator(char separator);

    // The ship's rating as shipmark-rate writes it (two CSV lines), also put
    // on the clipboard by Ctrl+Shift+C and the context menu's "Copy rating".
    QString rating() const;
    void copyRating() const;

    // The components, in the order of the stored description.
    const std::vector<QWidget*>& components() const { return components_; }
    QWidget* component(std::string_view name) const;
    TEdit* edit(calc::Cell edit) const;
    TLabel* label(calc::Cell label) const;
    TComboBox* caliberList() const { return caliber_list_; }
    QPushButton* clearAllButton() const { return clear_all_button_; }
    // The context menu of the window outside its edits and list.
    QMenu* contextMenu() const { return context_menu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* make_widget(const form::ComponentRow& row, QWidget* parent);
    void describe(QWidget* widget, const form::ComponentRow& row);
    void bind_tab_order();
    void wire_events();
    // An edit's or the list's description: its percentage cell and the text
    // that cell shows, so a reader says "hull, 900, hull percentage 2.6".
    void describe_percentage_of(QWidget* input, calc::Cell percentage);
    // Runs one event's handler; a failure that escapes it is shown in the
    // error box here, at the edge, and never reaches Qt's event loop.
    void run_event(calc::Rule handler);

    std::vector<QWidget*> components_;                       // one per row of kComponents
    std::array<QWidget*, calc::kCellCount> cell_widgets_{};  // the edit or label of each cell
    std::array<std::string, calc::kCellCount> texts_;        // what each shows, as bytes
    QObject text_keeper_;                                    // receives the edits' changes of text
    std::array<QWidget*, calc::kCellCount> described_by_{};  // the input a percentage cell describes
    TComboBox* caliber_list_ = nullptr;
    QPushButton* clear_all_button_ = nullptr;
    QMenu* context_menu_ = nullptr;
    ErrorBox error_box_;
    char separator_;
    bool closing_ = false;
    bool placed_ = false;
};

}  // namespace shipmark::ui

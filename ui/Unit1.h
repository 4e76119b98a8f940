// The calculator's one window. Its edits, labels and list are the cells the
// rules work on; its handlers call the rules of the calculation library.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <functional>

#include "cells.h"
#include "components.h"
#include "rules.h"

namespace shipmark::ui {

class TForm1 : public QWidget, public calc::Cells {
    Q_OBJECT

public:
    // Shows a failure that reached the message loop: title and text.
    using ErrorBox = std::function<void(QWidget* parent, const QString& title, const QString& text)>;

    explicit TForm1(QWidget* parent = nullptr);

    // Replaces the modal message box (tests use this so nothing blocks).
    void setErrorBox(ErrorBox box) { error_box_ = std::move(box); }

    // The cells over the widgets.
    std::string text(calc::Cell cell) const override;
    void set_text(calc::Cell label, std::string_view text) override;
    void clear_edit(calc::Cell edit) override;
    int item_index() const override;
    void set_item_index(int index) override;

    // The components, by their names.
    TImage* Image1;
    TLabel *lbl_kor_prcntage, *lbl_frdwnd_prcntage, *lbl_man_prcntage, *lbl_tr_prcntage, *lbl_ek_min_prcntage,
        *lbl_or_prcntage, *lbl_kal_prcntage, *lbl_bdwnd_prcntage, *lbl_ek_opt_prcntage, *lbl_ek_max_prcntage;
    TLabel* Label1;
    QLineEdit *txt_frdwnd, *txt_bdwnd, *txt_man, *txt_kor, *txt_tr, *txt_ek_min, *txt_ek_opt, *txt_ek_max;
    QComboBox* cbo_kal;
    QLineEdit* txt_or;
    QPushButton* btn_clear_all;
    QGroupBox* GroupBox1;
    TLabel *lbl_overall_mark, *Label9, *Label7, *lbl_or_mark, *lbl_ek_mark, *Label6, *Label5, *lbl_tr_mark,
        *lbl_kor_mark, *Label4, *Label3, *lbl_man_mark, *lbl_sk_mark, *Label2;
    TBevel* Bevel1;

public slots:
    // The handlers: each calls the one copy of its rule.
    void txt_korExit(QObject* Sender);
    void get_sk_mark(QObject* Sender);
    void txt_manExit(QObject* Sender);
    void txt_trExit(QObject* Sender);
    void txt_orExit(QObject* Sender);
    void get_ek_mark(QObject* Sender);
    void cbo_kalChange(QObject* Sender);
    void btn_clear_allClick(QObject* Sender);
    void FormCreate(QObject* Sender);
    void get_overall_mark();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void create_components();
    void wire_events();
    // Runs one event's handler; a failure that escapes it is shown in the
    // error box here, at the edge, and never reaches Qt's event loop.
    void run_event(const std::function<void()>& handler);
    void edit_left(QLineEdit* edit);

    std::array<QLineEdit*, calc::kEditCount> edits_{};
    std::array<TLabel*, calc::kCellCount> labels_{};  // indexed by cell; edits' slots stay null
    ErrorBox error_box_;
    bool closing_ = false;
};

}  // namespace shipmark::ui

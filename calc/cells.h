// The cells: the named texts of the window that the rules read and set, and
// the selected index of the caliber list. The rules see the window only
// through the five operations of Cells, so they run just as well on
// MemoryCells, without a window.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The 26 text cells, named by their control names: the nine edits in tab
// order, the ten percentage cells, the six mark cells and the total.
enum class Cell {
    txt_kor, txt_frdwnd, txt_man, txt_tr, txt_ek_opt, txt_ek_max, txt_ek_min, txt_or, txt_bdwnd,
    lbl_kor_prcntage, lbl_frdwnd_prcntage, lbl_man_prcntage, lbl_tr_prcntage, lbl_ek_opt_prcntage,
    lbl_ek_max_prcntage, lbl_ek_min_prcntage, lbl_or_prcntage, lbl_kal_prcntage, lbl_bdwnd_prcntage,
    lbl_sk_mark, lbl_man_mark, lbl_kor_mark, lbl_tr_mark, lbl_ek_mark, lbl_or_mark,
    lbl_overall_mark,
};

inline constexpr int kCellCount = 26;
inline constexpr int kEditCount = 9;
inline constexpr int kNoItem = -1;    // ItemIndex of cbo_kal when nothing is selected
inline constexpr int kItemCount = 5;  // "12", "16", "24", "32", "48"

inline constexpr std::array<std::string_view, kItemCount> kCaliberItems = {"12", "16", "24", "32", "48"};

std::string_view cell_name(Cell cell);
std::optional<Cell> cell_from_name(std::string_view name);
bool is_edit(Cell cell);
// The text a cell holds at start-up: empty for edits and percentage cells,
// "0" for the mark cells and the total.
std::string_view start_text(Cell cell);
// Every cell, in the order of the enumeration.
std::array<Cell, kCellCount> all_cells();

// Empty means length 0, and nothing else: a blank is not empty.
inline bool is_empty(std::string_view text) { return text.empty(); }

class Cells {
public:
    virtual ~Cells() = default;
    // The text the user left in an edit, or the text last set on a label.
    virtual std::string text(Cell cell) const = 0;
    // Sets a label's text. Runs no rule.
    virtual void set_text(Cell label, std::string_view text) = 0;
    // Empties an edit. Runs no rule.
    virtual void clear_edit(Cell edit) = 0;
    // ItemIndex of cbo_kal: kNoItem or 0 .. kItemCount - 1.
    virtual int item_index() const = 0;
    // Runs no rule.
    virtual void set_item_index(int index) = 0;
};

// The cells without a window, starting with the start-up texts. Edits can
// also be typed into, as a user does.
class MemoryCells : public Cells {
public:
    MemoryCells();
    std::string text(Cell cell) const override;
    void set_text(Cell label, std::string_view text) override;
    void clear_edit(Cell edit) override;
    int item_index() const override;
    void set_item_index(int index) override;

    // What the user does, outside the rules.
    void type(Cell edit, std::string text);

    // The text of a cell without a copy, for reading results out.
    const std::string& shown(Cell cell) const { return texts_[static_cast<int>(cell)]; }

private:
    std::array<std::string, kCellCount> texts_;
    int item_index_ = kNoItem;
};

}  // namespace calc

// The cells: the named texts of the window that the rules read and set, the
// selected index of the caliber list, and the decimal separator their number
// texts are read and written with. The rules see the window only through the
// operations of Cells, so they run just as well on MemoryCells, without one.
//
// This header is the one home of what each cell is (name, kind, start text,
// meaning, Marks heading) and of the caliber list's items; the window, the
// tool and the web page derive theirs from it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/text/short_copy.h"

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

enum class CellKind {
    input,       // an edit the user types into; empty at start
    percentage,  // a label beside an input; empty at start
    mark,        // a label in the Marks panel; "0" at start
    overall,     // the total; "0" at start
};

struct CellFacts {
    Cell cell;
    std::string_view name;     // the control name, also the cell's public name in replays
    CellKind kind;
    std::string_view meaning;  // what it stands for, in words (tooltips, screen readers, the tool's tables)
    std::optional<Cell> percentage = std::nullopt;  // an input's percentage cell
    std::string_view heading = {};                  // a mark's or the total's column header in the Marks panel
};

inline constexpr std::array<CellFacts, kCellCount> kCells = {{
    {Cell::txt_kor, "txt_kor", CellKind::input, "hull", Cell::lbl_kor_prcntage},
    {Cell::txt_frdwnd, "txt_frdwnd", CellKind::input, "first speed value", Cell::lbl_frdwnd_prcntage},
    {Cell::txt_man, "txt_man", CellKind::input, "manoeuvrability", Cell::lbl_man_prcntage},
    {Cell::txt_tr, "txt_tr", CellKind::input, "hold", Cell::lbl_tr_prcntage},
    {Cell::txt_ek_opt, "txt_ek_opt", CellKind::input, "optimal crew", Cell::lbl_ek_opt_prcntage},
    {Cell::txt_ek_max, "txt_ek_max", CellKind::input, "maximum crew", Cell::lbl_ek_max_prcntage},
    {Cell::txt_ek_min, "txt_ek_min", CellKind::input, "minimum crew", Cell::lbl_ek_min_prcntage},
    {Cell::txt_or, "txt_or", CellKind::input, "guns", Cell::lbl_or_prcntage},
    {Cell::txt_bdwnd, "txt_bdwnd", CellKind::input, "second speed value", Cell::lbl_bdwnd_prcntage},
    {Cell::lbl_kor_prcntage, "lbl_kor_prcntage", CellKind::percentage, "hull percentage"},
    {Cell::lbl_frdwnd_prcntage, "lbl_frdwnd_prcntage", CellKind::percentage, "first speed percentage"},
    {Cell::lbl_man_prcntage, "lbl_man_prcntage", CellKind::percentage, "manoeuvrability percentage"},
    {Cell::lbl_tr_prcntage, "lbl_tr_prcntage", CellKind::percentage, "hold percentage"},
    {Cell::lbl_ek_opt_prcntage, "lbl_ek_opt_prcntage", CellKind::percentage, "optimal crew percentage"},
    {Cell::lbl_ek_max_prcntage, "lbl_ek_max_prcntage", CellKind::percentage, "maximum crew percentage"},
    {Cell::lbl_ek_min_prcntage, "lbl_ek_min_prcntage", CellKind::percentage, "minimum crew percentage"},
    {Cell::lbl_or_prcntage, "lbl_or_prcntage", CellKind::percentage, "guns percentage"},
    {Cell::lbl_kal_prcntage, "lbl_kal_prcntage", CellKind::percentage, "caliber factor"},
    {Cell::lbl_bdwnd_prcntage, "lbl_bdwnd_prcntage", CellKind::percentage, "second speed percentage"},
    {Cell::lbl_sk_mark, "lbl_sk_mark", CellKind::mark, "speed mark", std::nullopt, "C"},
    {Cell::lbl_man_mark, "lbl_man_mark", CellKind::mark, "manoeuvrability mark", std::nullopt, "M"},
    {Cell::lbl_kor_mark, "lbl_kor_mark", CellKind::mark, "hull mark", std::nullopt, "K"},
    {Cell::lbl_tr_mark, "lbl_tr_mark", CellKind::mark, "hold mark", std::nullopt, "T"},
    {Cell::lbl_ek_mark, "lbl_ek_mark", CellKind::mark, "crew mark", std::nullopt, "E"},
    {Cell::lbl_or_mark, "lbl_or_mark", CellKind::mark, "guns mark", std::nullopt, "O"},
    {Cell::lbl_overall_mark, "lbl_overall_mark", CellKind::overall, "total", std::nullopt, "All"},
}};

constexpr const CellFacts& facts(Cell cell) { return kCells[static_cast<int>(cell)]; }
constexpr std::string_view cell_name(Cell cell) { return facts(cell).name; }
constexpr bool is_edit(Cell cell) { return facts(cell).kind == CellKind::input; }
// Empty for edits and percentage cells, "0" for the marks and the total.
constexpr std::string_view start_text(Cell cell) {
    return facts(cell).kind == CellKind::mark || facts(cell).kind == CellKind::overall ? "0" : "";
}
constexpr std::optional<Cell> cell_from_name(std::string_view name) {
    for (int i = 0; i < kCellCount; ++i)
        if (kCells[i].name == name) return static_cast<Cell>(i);
    return std::nullopt;
}
// Every cell, in the order of the enumeration.
std::array<Cell, kCellCount> all_cells();

// ---- The caliber list ---------------------------------------------------
// Its items, and the caliber factor that picking each writes.
struct CaliberItem {
    std::string_view text;
    std::string_view factor;
};
inline constexpr std::array<CaliberItem, 5> kCaliberItems = {{
    {"12", "20"}, {"16", "70"}, {"24", "100"}, {"32", "100"}, {"48", "500"},
}};
inline constexpr std::string_view kCaliberListName = "cbo_kal";
inline constexpr std::string_view kCaliberListMeaning = "caliber";
inline constexpr Cell kCaliberFactor = Cell::lbl_kal_prcntage;
inline constexpr int kNoItem = -1;  // ItemIndex when nothing is selected
inline constexpr int kItemCount = static_cast<int>(kCaliberItems.size());

// Empty means length 0, and nothing else: a blank is not empty.
inline bool is_empty(std::string_view text) { return text.empty(); }

// ---- The cell operations -------------------------------------------------
// What the rules need of the window, and all they use: the texts, the list's
// selection and the separator their numbers are written with.
class Cells {
public:
    virtual ~Cells() = default;
    // The text the user left in an edit, or the text last set on a label.
    // The view stays valid, and the text unchanged, until the cell's text
    // next changes.
    virtual std::string_view text(Cell cell) const = 0;
    // Sets a label's text. Runs no rule.
    virtual void set_text(Cell label, std::string_view text) = 0;
    // Empties an edit. Runs no rule.
    virtual void clear_edit(Cell edit) = 0;
    // ItemIndex of cbo_kal: kNoItem or 0 .. kItemCount - 1.
    virtual int item_index() const = 0;
    // Runs no rule.
    virtual void set_item_index(int index) = 0;
    // The separator the number texts in these cells are read and written
    // with. Texts already shown are not rewritten when it changes.
    virtual char decimal_separator() const = 0;
};

// The cells without a window, starting with the start-up texts. Edits can
// also be typed into, as a user does.
class MemoryCells : public Cells {
public:
    // Precondition, checked: usable_decimal_separator(separator); otherwise
    // std::invalid_argument.
    explicit MemoryCells(char separator);
    std::string_view text(Cell cell) const override { return texts_[static_cast<int>(cell)].view(); }
    void set_text(Cell label, std::string_view text) override { texts_[static_cast<int>(label)].assign(text); }
    void clear_edit(Cell edit) override { texts_[static_cast<int>(edit)].clear(); }
    int item_index() const override { return item_index_; }
    void set_item_index(int index) override { item_index_ = index; }
    char decimal_separator() const override { return separator_; }

    // What the user does, outside the rules: typing into an edit (the text
    // replaces the edit's, as a paste over a selection does).
    void type(Cell edit, std::string_view text) { texts_[static_cast<int>(edit)].assign(text); }
    // Back to the start-up texts and no selection, the separator kept.
    void reset();
    // The system's decimal symbol changed (same precondition as above).
    void set_decimal_separator(char separator);

    // The text of a cell, for reading results out (the same as text(), without a virtual call).
    std::string_view shown(Cell cell) const { return texts_[static_cast<int>(cell)].view(); }

private:
    // A cell's text: held in place up to kInPlace bytes (every text the
    // rules write, and the numbers people type), on the heap when longer.
    // A ship sets some forty texts; copying each into place, rather than
    // through std::string's general assignment, is a tenth of a ship's time.
    class Text {
    public:
        static constexpr std::size_t kInPlace = 22;
        std::string_view view() const { return size_ <= kInPlace ? std::string_view(bytes_, size_) : std::string_view(long_); }
        void assign(std::string_view text) {
            if (text.size() <= kInPlace) {
                copy_short(bytes_, text.data(), text.size());
                size_ = static_cast<unsigned char>(text.size());
            } else {
                long_.assign(text);
                size_ = kOnHeap;
            }
        }
        void clear() { size_ = 0; }
        // One character, or empty where it is '\0'.
        void set_start(char first) {
            bytes_[0] = first;
            size_ = first != '\0';
        }

    private:
        static constexpr unsigned char kOnHeap = kInPlace + 1;
        char bytes_[kInPlace];
        unsigned char size_ = 0;
        std::string long_;  // its storage kept for the next long text
    };

    std::array<Text, kCellCount> texts_;
    int item_index_ = kNoItem;
    char separator_;
};

}  // namespace calc

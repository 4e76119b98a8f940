/*
 * Turns a Cell into its position in the enumeration and uses that one number to find its name, its
 * kind, its start-up text and its slot in MemoryCells. The enumeration's order therefore carries
 * meaning: edits come first, then percentages, then marks and the total. Reordering it changes
 * what the range tests here answer.
 */
#include "cells.h"

#include <utility>

namespace calc {

namespace {

// Must list the names in the enumeration's order, since both lookups go by position.
constexpr std::array<std::string_view, kCellCount> kNames = {
    "txt_kor", "txt_frdwnd", "txt_man", "txt_tr", "txt_ek_opt", "txt_ek_max", "txt_ek_min", "txt_or", "txt_bdwnd",
    "lbl_kor_prcntage", "lbl_frdwnd_prcntage", "lbl_man_prcntage", "lbl_tr_prcntage", "lbl_ek_opt_prcntage",
    "lbl_ek_max_prcntage", "lbl_ek_min_prcntage", "lbl_or_prcntage", "lbl_kal_prcntage", "lbl_bdwnd_prcntage",
    "lbl_sk_mark", "lbl_man_mark", "lbl_kor_mark", "lbl_tr_mark", "lbl_ek_mark", "lbl_or_mark",
    "lbl_overall_mark",
};

constexpr int index_of(Cell cell) { return static_cast<int>(cell); }

}  // namespace

std::string_view cell_name(Cell cell) { return kNames[index_of(cell)]; }

// A linear search for an exact, case-sensitive match; an unknown or empty name gives nullopt.
std::optional<Cell> cell_from_name(std::string_view name) {
    for (int i = 0; i < kCellCount; ++i)
        if (kNames[i] == name) return static_cast<Cell>(i);
    return std::nullopt;
}

bool is_edit(Cell cell) { return index_of(cell) < kEditCount; }

// lbl_sk_mark is position 19, so 19 to 25 start as "0" and 0 to 18 start empty.
std::string_view start_text(Cell cell) { return index_of(cell) >= index_of(Cell::lbl_sk_mark) ? "0" : ""; }

std::array<Cell, kCellCount> all_cells() {
    std::array<Cell, kCellCount> cells{};
    for (int i = 0; i < kCellCount; ++i) cells[i] = static_cast<Cell>(i);
    return cells;
}

MemoryCells::MemoryCells() {
    for (Cell cell : all_cells()) texts_[index_of(cell)] = std::string(start_text(cell));
}

std::string MemoryCells::text(Cell cell) const { return texts_[index_of(cell)]; }
void MemoryCells::set_text(Cell label, std::string_view text) { texts_[index_of(label)] = text; }
void MemoryCells::clear_edit(Cell edit) { texts_[index_of(edit)].clear(); }
int MemoryCells::item_index() const { return item_index_; }
void MemoryCells::set_item_index(int index) { item_index_ = index; }
void MemoryCells::type(Cell edit, std::string text) { texts_[index_of(edit)] = std::move(text); }

}  // namespace calc

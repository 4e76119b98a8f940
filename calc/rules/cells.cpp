#include "calc/rules/cells.h"

#include "calc/text/decimal_separator.h"

namespace calc {

namespace {

constexpr int index_of(Cell cell) { return static_cast<int>(cell); }

// What the rest of the program takes for granted of the cells' table,
// checked when the library builds: the cells in the order of the
// enumeration; the edits first (kEditCount of them), as the tool's and the
// page's edit indexes assume; every edit with a percentage cell of its own,
// and every percentage cell but the caliber factor belonging to one edit.
constexpr bool cells_table_is_sound() {
    int percentage_owners[kCellCount] = {};
    for (int i = 0; i < kCellCount; ++i) {
        const CellFacts& cell = kCells[i];
        if (index_of(cell.cell) != i) return false;
        if ((cell.kind == CellKind::input) != (i < kEditCount)) return false;
        if ((cell.kind == CellKind::input) != cell.percentage.has_value()) return false;
        if (cell.percentage) {
            if (facts(*cell.percentage).kind != CellKind::percentage) return false;
            ++percentage_owners[index_of(*cell.percentage)];
        }
        if ((cell.kind == CellKind::mark || cell.kind == CellKind::overall) == cell.heading.empty()) return false;
    }
    for (int i = 0; i < kCellCount; ++i) {
        const bool percentage = kCells[i].kind == CellKind::percentage;
        const int owners = static_cast<Cell>(i) == kCaliberFactor ? 0 : percentage ? 1 : 0;
        if (percentage_owners[i] != owners) return false;
    }
    return true;
}
static_assert(cells_table_is_sound());

}  // namespace

std::array<Cell, kCellCount> all_cells() {
    std::array<Cell, kCellCount> cells{};
    for (int i = 0; i < kCellCount; ++i) cells[i] = static_cast<Cell>(i);
    return cells;
}

// ---- MemoryCells -------------------------------------------------------------------

MemoryCells::MemoryCells(char separator) : separator_(checked_decimal_separator(separator)) { reset(); }

void MemoryCells::reset() {
    // Each start text is empty or one character ("0"): set in place.
    static constexpr auto kStartTexts = [] {
        std::array<char, kCellCount> first{};
        for (int i = 0; i < kCellCount; ++i) {
            const std::string_view text = start_text(static_cast<Cell>(i));
            if (text.size() > 1) throw "a start text longer than one character";
            first[i] = text.empty() ? '\0' : text[0];
        }
        return first;
    }();
    for (int i = 0; i < kCellCount; ++i) texts_[i].set_start(kStartTexts[i]);
    item_index_ = kNoItem;
}

void MemoryCells::set_decimal_separator(char separator) { separator_ = checked_decimal_separator(separator); }

}  // namespace calc

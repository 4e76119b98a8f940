#include "calc/rules/cells.h"

#include <stdexcept>
#include <utility>

#include "calc/text/decimal_separator.h"

namespace calc {

namespace {

constexpr int index_of(Cell cell) { return static_cast<int>(cell); }

// The table lists the cells in the order of the enumeration, and an input's
// percentage cell is a percentage cell.
constexpr bool table_in_enum_order() {
    for (int i = 0; i < kCellCount; ++i) {
        if (index_of(kCells[i].cell) != i) return false;
        if (kCells[i].percentage && facts(*kCells[i].percentage).kind != CellKind::percentage) return false;
    }
    return true;
}
static_assert(table_in_enum_order());

char checked_separator(char separator) {
    if (!usable_decimal_separator(separator))
        throw std::invalid_argument("a digit, sign, exponent letter or blank cannot be the decimal separator");
    return separator;
}

}  // namespace

std::array<Cell, kCellCount> all_cells() {
    std::array<Cell, kCellCount> cells{};
    for (int i = 0; i < kCellCount; ++i) cells[i] = static_cast<Cell>(i);
    return cells;
}

MemoryCells::MemoryCells(char separator) : separator_(checked_separator(separator)) {
    for (Cell cell : all_cells()) texts_[index_of(cell)] = std::string(start_text(cell));
}

std::string MemoryCells::text(Cell cell) const { return texts_[index_of(cell)]; }
void MemoryCells::set_text(Cell label, std::string_view text) { texts_[index_of(label)] = text; }
void MemoryCells::clear_edit(Cell edit) { texts_[index_of(edit)].clear(); }
int MemoryCells::item_index() const { return item_index_; }
void MemoryCells::set_item_index(int index) { item_index_ = index; }
void MemoryCells::type(Cell edit, std::string text) { texts_[index_of(edit)] = std::move(text); }
void MemoryCells::set_decimal_separator(char separator) { separator_ = checked_separator(separator); }

}  // namespace calc

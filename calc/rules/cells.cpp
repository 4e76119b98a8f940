#include "calc/rules/cells.h"

#include <stdexcept>
#include <utility>

#include "calc/text/number_text.h"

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

}  // namespace

std::array<Cell, kCellCount> all_cells() {
    std::array<Cell, kCellCount> cells{};
    for (int i = 0; i < kCellCount; ++i) cells[i] = static_cast<Cell>(i);
    return cells;
}

// ---- The derived operations, from the five -------------------------------------

Extended Cells::number(Cell cell) const { return StrToFloat(text(cell), decimal_separator()); }

void Cells::set_hundredths(Cell label, std::int64_t count) {
    set_text(label, HundredthsCountText(count, decimal_separator()));
}

// ---- MemoryCells -------------------------------------------------------------------

MemoryCells::MemoryCells(char separator) : separator_(checked_decimal_separator(separator)) { reset(); }

void MemoryCells::reset() {
    for (Cell cell : all_cells()) MemoryCells::set_text(cell, start_text(cell));
    item_index_ = kNoItem;
}

std::string MemoryCells::text(Cell cell) const { return texts_[index_of(cell)]; }

void MemoryCells::set_text(Cell label, std::string_view text) {
    const int i = index_of(label);
    texts_[i].assign(text);
    forget(i);
    if (text == "0") {  // the literal zero the rules write is the count 0's text
        counts_[i] = 0;
        count_known_[i] = true;
    }
}

void MemoryCells::set_hundredths(Cell label, std::int64_t count) {
    const int i = index_of(label);
    texts_[i].clear();
    AppendHundredthsCountText(texts_[i], count, separator_);
    forget(i);
    counts_[i] = count;
    count_known_[i] = true;
}

Extended MemoryCells::number(Cell cell) const {
    const int i = index_of(cell);
    if (!number_known_[i]) {
        if (!count_known_[i]) return StrToFloat(std::string_view(texts_[i]), separator_);
        numbers_[i] = HundredthsCountValue(counts_[i]);
        number_known_[i] = true;
    }
    return numbers_[i];
}

std::optional<std::int64_t> MemoryCells::hundredths(Cell cell) const {
    const int i = index_of(cell);
    return count_known_[i] ? std::optional<std::int64_t>(counts_[i]) : std::nullopt;
}

void MemoryCells::clear_edit(Cell edit) {
    texts_[index_of(edit)].clear();
    forget(index_of(edit));
}
int MemoryCells::item_index() const { return item_index_; }
void MemoryCells::set_item_index(int index) { item_index_ = index; }
void MemoryCells::type(Cell edit, std::string_view text) { set_text(edit, text); }
void MemoryCells::type(Cell edit, std::string_view text, const Extended& reads_as) {
    const int i = index_of(edit);
    texts_[i].assign(text);
    forget(i);
    numbers_[i] = reads_as;
    number_known_[i] = true;
}
void MemoryCells::set_decimal_separator(char separator) {
    separator_ = checked_decimal_separator(separator);
    // A text read as a number before may be none now, and the counts' texts
    // written before are not what they would be now.
    for (int i = 0; i < kCellCount; ++i) forget(i);
}

}  // namespace calc

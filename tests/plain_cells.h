// Cells with the six operations and nothing else: texts in an array, no
// knowledge of what they hold. The reference the program's own cells are
// compared with.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/rules/cells.h"

class PlainCells : public calc::Cells {
public:
    explicit PlainCells(char separator) : separator_(separator) {
        for (calc::Cell cell : calc::all_cells()) texts_[static_cast<int>(cell)] = std::string(calc::start_text(cell));
    }
    std::string_view text(calc::Cell cell) const override { return texts_[static_cast<int>(cell)]; }
    void set_text(calc::Cell label, std::string_view text) override { texts_[static_cast<int>(label)] = std::string(text); }
    void clear_edit(calc::Cell edit) override { texts_[static_cast<int>(edit)] = std::string(); }
    int item_index() const override { return index_; }
    void set_item_index(int index) override { index_ = index; }
    char decimal_separator() const override { return separator_; }

    // What the user does.
    void type(calc::Cell edit, std::string_view text) { texts_[static_cast<int>(edit)] = std::string(text); }
    void set_decimal_separator(char separator) { separator_ = separator; }

private:
    std::array<std::string, calc::kCellCount> texts_;
    int index_ = calc::kNoItem;
    char separator_;
};

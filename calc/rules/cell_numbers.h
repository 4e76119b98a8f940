// How the rules read the cells: a cell's text, read once, tested for being
// empty and parsed with the cells' own separator. Internal to the rules.
#pragma once

#include <string_view>

#include "calc/arith/extended.h"
#include "calc/rules/cells.h"
#include "calc/text/number_text.h"

namespace calc {

class CellText {
public:
    CellText(const Cells& cells, Cell cell) : text_(cells.text(cell)), separator_(cells.decimal_separator()) {}
    bool filled() const { return !is_empty(text_); }
    // StrToFloat of the text: EConvertError for a text that is not a number.
    Extended number() const { return StrToFloat(text_, separator_); }
    std::string_view text() const { return text_; }

private:
    std::string_view text_;  // unchanged while the rule reads it: rules write other cells
    char separator_;
};

}  // namespace calc

// Shared set-up of the rule tests: cells filled by name, with the full stop
// as their decimal separator.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "calc/arith/errors.h"
#include "calc/rules/cells.h"
#include "calc/rules/rules.h"
#include "calc/text/number_text.h"
#include "tests/recording_cells.h"

using calc::Cell;

using Texts = std::initializer_list<std::pair<Cell, const char*>>;

inline void fill(calc::MemoryCells& cells, Texts texts) {
    for (const auto& [cell, text] : texts) {
        if (calc::is_edit(cell))
            cells.type(cell, text);
        else
            cells.set_text(cell, text);
    }
}

inline void expect_texts(const calc::Cells& cells, Texts texts) {
    for (const auto& [cell, text] : texts) EXPECT_EQ(cells.text(cell), text) << calc::cell_name(cell);
}

class Rules : public ::testing::Test {
protected:
    RecordingCells cells;
};

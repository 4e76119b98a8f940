// Shared set-up of the rule tests: cells filled by name, the decimal
// separator put back to "." around every test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

#include "cells.h"
#include "errors.h"
#include "number_text.h"
#include "recording_cells.h"
#include "rules.h"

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
    void SetUp() override { calc::set_decimal_separator('.'); }
    void TearDown() override { calc::set_decimal_separator('.'); }
    RecordingCells cells;
};

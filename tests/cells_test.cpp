#include "cells.h"

#include <gtest/gtest.h>

using calc::Cell;
using calc::MemoryCells;

TEST(Cells, StartTexts) {
    const MemoryCells cells;
    for (Cell cell : calc::all_cells()) {
        const bool is_mark_or_total = calc::cell_name(cell).ends_with("_mark");
        EXPECT_EQ(cells.text(cell), is_mark_or_total ? "0" : "") << calc::cell_name(cell);
    }
    EXPECT_EQ(cells.item_index(), calc::kNoItem);
}

TEST(Cells, NamesRoundTrip) {
    for (Cell cell : calc::all_cells()) EXPECT_EQ(calc::cell_from_name(calc::cell_name(cell)), cell);
    EXPECT_FALSE(calc::cell_from_name("cbo_kal").has_value());
    EXPECT_FALSE(calc::cell_from_name("TXT_KOR").has_value());
    EXPECT_TRUE(calc::is_edit(Cell::txt_bdwnd));
    EXPECT_FALSE(calc::is_edit(Cell::lbl_kor_prcntage));
}

TEST(Cells, EmptyMeansLengthZeroOnly) {
    EXPECT_TRUE(calc::is_empty(""));
    EXPECT_FALSE(calc::is_empty(" "));
    EXPECT_FALSE(calc::is_empty("0"));
}

TEST(Cells, OperationsChangeOnlyTheirCell) {
    MemoryCells cells;
    cells.type(Cell::txt_kor, " ");
    cells.set_text(Cell::lbl_kor_prcntage, "2.6");
    cells.set_item_index(3);
    EXPECT_EQ(cells.text(Cell::txt_kor), " ");
    EXPECT_EQ(cells.text(Cell::lbl_kor_prcntage), "2.6");
    EXPECT_EQ(cells.item_index(), 3);
    cells.clear_edit(Cell::txt_kor);
    cells.set_item_index(calc::kNoItem);
    EXPECT_EQ(cells.text(Cell::txt_kor), "");
    EXPECT_EQ(cells.item_index(), calc::kNoItem);
    EXPECT_EQ(cells.text(Cell::lbl_overall_mark), "0");
}

/*
 * Checks the store that the rules work on: one text for each cell, the selected caliber item and
 * the decimal separator, all held together. It also pins the tables that describe the cells,
 * namely their names, which of them are edits, the percentage cell that belongs to an edit, and
 * the tab order. Other code can look cells up by these names, so a renamed or added cell has to
 * keep to the naming pattern checked here.
 */
#include "calc/rules/cells.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "calc/rules/tab_order.h"

using calc::Cell;
using calc::MemoryCells;

TEST(Cells, StartTexts) {
    const MemoryCells cells('.');
    for (Cell cell : calc::all_cells()) {
        // The total's name ends in "_mark" as well, so it starts at "0" with the marks; edits and
        // percentages start empty.
        const bool is_mark_or_total = calc::cell_name(cell).ends_with("_mark");
        EXPECT_EQ(cells.text(cell), is_mark_or_total ? "0" : "") << calc::cell_name(cell);
    }
    EXPECT_EQ(cells.item_index(), calc::kNoItem);
}

TEST(Cells, NamesRoundTrip) {
    for (Cell cell : calc::all_cells()) EXPECT_EQ(calc::cell_from_name(calc::cell_name(cell)), cell);
    // The caliber box is no cell, since its state is an item index and not a text. Names are
    // matched with their case.
    EXPECT_FALSE(calc::cell_from_name("cbo_kal").has_value());
    EXPECT_FALSE(calc::cell_from_name("TXT_KOR").has_value());
    EXPECT_TRUE(calc::is_edit(Cell::txt_bdwnd));
    EXPECT_FALSE(calc::is_edit(Cell::lbl_kor_prcntage));
}

TEST(Cells, EveryInputHasItsPercentageCell) {
    // The percentage cell of an input joins "lbl_", the input's stem and "_prcntage".
    for (Cell cell : calc::all_cells()) {
        if (!calc::is_edit(cell)) continue;
        const std::string_view name = calc::cell_name(cell);
        // For example, txt_ek_min without its first four characters is ek_min, which gives
        // lbl_ek_min_prcntage. The dereference relies on each edit having a percentage cell.
        EXPECT_EQ(calc::cell_name(*calc::facts(cell).percentage),
                  "lbl_" + std::string(name.substr(4)) + "_prcntage");
    }
}

TEST(Cells, TabOrder) {
    std::string order;
    for (const calc::FocusStop& stop : calc::kTabOrder) order += std::string(calc::control_name(stop)) + " ";
    // The caliber box and the button are stops too, though neither is a cell. The second speed
    // box, txt_bdwnd, comes after the caliber, not next to txt_frdwnd.
    EXPECT_EQ(order, "txt_kor txt_frdwnd txt_man txt_tr txt_ek_opt txt_ek_max txt_ek_min txt_or cbo_kal "
                     "txt_bdwnd btn_clear_all ");
}

TEST(Cells, EmptyMeansLengthZeroOnly) {
    EXPECT_TRUE(calc::is_empty(""));
    // A blank counts as content, so a box holding one space is not treated as left empty.
    EXPECT_FALSE(calc::is_empty(" "));
    EXPECT_FALSE(calc::is_empty("0"));
}

TEST(Cells, OperationsChangeOnlyTheirCell) {
    MemoryCells cells('.');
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
    // A cell that none of the calls named still has its start text.
    EXPECT_EQ(cells.text(Cell::lbl_overall_mark), "0");
}

TEST(Cells, TheSeparatorTravelsWithTheCells) {
    MemoryCells cells(',');
    EXPECT_EQ(cells.decimal_separator(), ',');
    cells.set_decimal_separator(';');
    EXPECT_EQ(cells.decimal_separator(), ';');
    // A separator that is part of the number syntax is refused.
    for (char bad : {'5', '-', 'e', ' '}) {
        EXPECT_THROW(MemoryCells{bad}, std::invalid_argument) << bad;
        EXPECT_THROW(cells.set_decimal_separator(bad), std::invalid_argument) << bad;
    }
    // The refused calls threw before changing anything, so the last good separator is still in
    // force.
    EXPECT_EQ(cells.decimal_separator(), ';');
}

TEST(Cells, TextsOfEveryLengthComeBackAsSet) {
    // Short texts are held in place and long ones elsewhere: every length
    // round the border, one after another in the same cell, each whole.
    MemoryCells cells('.');
    // The lengths step across the border one by one, then jump from long to short and back (100,
    // 5, 1000, 22, 0), so a leftover length or tail of the earlier text would show.
    for (std::size_t length : {0, 1, 2, 3, 4, 7, 8, 15, 16, 21, 22, 23, 24, 100, 5, 1000, 22, 0}) {
        std::string text;  // any bytes
        // Adding the length shifts the bytes from one text to the next: length 3 gives 3, 40, 77
        // and length 4 gives 4, 41, 78, 115. As 37 is odd, 256 bytes in a row take every value, so
        // the text of 1000 also holds NULs.
        for (std::size_t i = 0; i < length; ++i) text += static_cast<char>((i * 37 + length) % 256);
        cells.type(Cell::txt_kor, text);
        cells.set_text(Cell::lbl_overall_mark, text);
        EXPECT_EQ(cells.text(Cell::txt_kor), text) << length;
        EXPECT_EQ(cells.shown(Cell::lbl_overall_mark), text) << length;
    }
    // Resetting brings back the start texts, so the total returns to "0" and not to an empty text.
    cells.reset();
    EXPECT_EQ(cells.text(Cell::txt_kor), "");
    EXPECT_EQ(cells.text(Cell::lbl_overall_mark), "0");
}

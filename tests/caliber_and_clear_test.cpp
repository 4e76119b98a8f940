/*
 * Runs the rules for choosing a caliber and for Clear all on cells that record each write, so the
 * tests can check the order of writes as well as the texts left at the end. A rule reads its
 * inputs from the cells and writes its results back there, which is how the guns percentage left
 * by one rule reaches the next. Writes made while a test sets up are recorded too, so a test that
 * checks the record empties it just before the rule it is about.
 */
#include "tests/rules_test_support.h"

TEST_F(Rules, CaliberFactors) {
    const std::pair<int, const char*> cases[] = {{0, "20"}, {1, "70"}, {2, "100"}, {3, "100"}, {4, "500"}};
    // Items are counted from 0, and two of them share the factor 100. Fresh cells for each one
    // keep an earlier factor from hiding a missing write.
    for (const auto& [index, factor] : cases) {
        RecordingCells fresh;
        fresh.set_item_index(index);
        fresh.writes.clear();
        calc::cbo_kalChange(fresh);
        EXPECT_EQ(fresh.writes.front(), (Write{"lbl_kal_prcntage", factor}));
        // The guns percentage is empty, so nothing writes the guns mark.
        EXPECT_TRUE(fresh.written_to(Cell::lbl_or_mark).empty());
    }
}

TEST_F(Rules, CaliberWithoutSelectionResetsTheGunsMark) {
    // No selection, one past the last item (4) and a negative index other than kNoItem must all
    // act alike. The old texts 100 and 25 are filled in first so that the reset has something to
    // overwrite.
    for (int index : {calc::kNoItem, 5, -7}) {
        RecordingCells fresh;
        fill(fresh, {{Cell::lbl_kal_prcntage, "100"}, {Cell::lbl_or_mark, "25"}});
        fresh.set_item_index(index);
        fresh.writes.clear();
        calc::cbo_kalChange(fresh);
        const std::vector<Write> first_two(fresh.writes.begin(), fresh.writes.begin() + 2);
        EXPECT_EQ(first_two, (std::vector<Write>{{"lbl_kal_prcntage", "0"}, {"lbl_or_mark", "0"}}));
    }
}

TEST_F(Rules, CaliberFeedsTheGunsMark) {
    fill(cells, {{Cell::txt_or, "50"}});
    // The guns rule must run first: it writes the percentage that the caliber rule reads. With 50
    // guns and the factor 100 the mark is 25, and as the one mark set it is the total too.
    calc::txt_orExit(cells);
    cells.set_item_index(2);
    calc::cbo_kalChange(cells);
    expect_texts(cells, {{Cell::lbl_or_mark, "25"}, {Cell::lbl_overall_mark, "25"}});
    cells.set_item_index(3);
    calc::cbo_kalChange(cells);
    expect_texts(cells, {{Cell::lbl_kal_prcntage, "100"}, {Cell::lbl_or_mark, "25"}});
}

TEST_F(Rules, ClearAllWritesTheStartTextsInOrder) {
    // A filled-in ship, a stray empty mark, then Clear all.
    fill(cells, {{Cell::txt_kor, "900"}, {Cell::txt_frdwnd, "14"}, {Cell::txt_bdwnd, "5"}, {Cell::txt_man, "20"},
                 {Cell::txt_tr, "500"}, {Cell::txt_ek_min, "7"}, {Cell::txt_ek_opt, "66"}, {Cell::txt_ek_max, "100"},
                 {Cell::txt_or, "50"}});
    // Each rule fills in its own percentages and marks, so that Clear all has results to remove
    // and not just inputs.
    for (auto rule : {calc::txt_korExit, calc::get_sk_mark, calc::txt_manExit, calc::txt_trExit, calc::get_ek_mark,
                      calc::txt_orExit})
        rule(cells);
    cells.set_item_index(4);
    calc::cbo_kalChange(cells);
    cells.set_text(Cell::lbl_ek_mark, "");
    // Were the total still "0" here, the comparison with the start state below would prove little.
    ASSERT_NE(cells.text(Cell::lbl_overall_mark), "0");

    cells.writes.clear();
    calc::btn_clear_allClick(cells);
    // The order is part of the check: the nine edits, the selection, then the labels, with the
    // total last. An edit is recorded as "<cleared>" and not as an empty text, which tells
    // clearing it apart from setting it to "". Percentages end up empty but marks "0", the emptied
    // crew mark among them.
    const std::vector<Write> expected = {
        {"txt_frdwnd", "<cleared>"},    {"txt_bdwnd", "<cleared>"},     {"txt_man", "<cleared>"},
        {"txt_kor", "<cleared>"},       {"txt_tr", "<cleared>"},        {"txt_ek_min", "<cleared>"},
        {"txt_ek_opt", "<cleared>"},    {"txt_ek_max", "<cleared>"},    {"txt_or", "<cleared>"},
        {"cbo_kal", "-1"},              {"lbl_kal_prcntage", ""},       {"lbl_or_prcntage", ""},
        {"lbl_ek_min_prcntage", ""},    {"lbl_ek_opt_prcntage", ""},    {"lbl_ek_max_prcntage", ""},
        {"lbl_tr_prcntage", ""},        {"lbl_kor_prcntage", ""},       {"lbl_kor_mark", "0"},
        {"lbl_man_prcntage", ""},       {"lbl_man_mark", "0"},          {"lbl_frdwnd_prcntage", ""},
        {"lbl_bdwnd_prcntage", ""},     {"lbl_sk_mark", "0"},           {"lbl_tr_mark", "0"},
        {"lbl_ek_mark", "0"},           {"lbl_or_mark", "0"},           {"lbl_overall_mark", "0"},
    };
    EXPECT_EQ(cells.writes, expected);

    const calc::MemoryCells start('.');
    for (Cell cell : calc::all_cells()) EXPECT_EQ(cells.text(cell), start.text(cell)) << calc::cell_name(cell);
    EXPECT_EQ(cells.item_index(), calc::kNoItem);
}

TEST_F(Rules, ClearAllOnStartStateChangesNothing) {
    // Clearing twice must be harmless: the texts come out the same, although the writes may still
    // take place.
    calc::btn_clear_allClick(cells);
    const calc::MemoryCells start('.');
    for (Cell cell : calc::all_cells()) EXPECT_EQ(cells.text(cell), start.text(cell));
}

TEST_F(Rules, CaliberAfterClearAllLeavesGunsMarkAndTotalAtZero) {
    calc::btn_clear_allClick(cells);
    cells.set_item_index(0);
    calc::cbo_kalChange(cells);
    // The factor is written, but the guns percentage is empty after the clear, so the guns mark
    // keeps the "0" that the clear gave it.
    expect_texts(cells, {{Cell::lbl_kal_prcntage, "20"}, {Cell::lbl_or_mark, "0"}, {Cell::lbl_overall_mark, "0"}});
}

TEST_F(Rules, FormCreateDoesNothing) {
    calc::FormCreate(cells);
    EXPECT_TRUE(cells.writes.empty());
}

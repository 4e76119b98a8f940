/*
 * Checks how calc::get_overall_mark turns percentage labels into six marks and a total, and how
 * much of the form has changed when a text cannot be read. Each test fills cells, runs the
 * recomputation directly or through calc::txt_korExit, and compares texts or the logged writes.
 * The marks come first and the total is then added up from the mark cells, so order decides what a
 * failure leaves behind. The separator is switched only after filling, because the cells then hold
 * texts written under the old one.
 */
#include "tests/rules_test_support.h"

namespace {

const Texts kTenFilled = {
    {Cell::lbl_kor_prcntage, "10"},    {Cell::lbl_frdwnd_prcntage, "10"}, {Cell::lbl_bdwnd_prcntage, "10"},
    {Cell::lbl_man_prcntage, "10"},    {Cell::lbl_tr_prcntage, "10"},     {Cell::lbl_ek_min_prcntage, "20"},
    {Cell::lbl_ek_opt_prcntage, "20"}, {Cell::lbl_ek_max_prcntage, "10"}, {Cell::lbl_or_prcntage, "6.7"},
    {Cell::lbl_kal_prcntage, "20"},
};

}  // namespace

TEST_F(Rules, AllTenPercentagesFilled) {
    fill(cells, kTenFilled);
    // fill goes through set_text for labels and is logged too, so the log is emptied to leave only
    // the writes of the recomputation.
    cells.writes.clear();
    calc::get_overall_mark(cells);
    // All six marks are written before the total starts. The total is reset to "0" and rewritten
    // after each addition: 2.02 + 1.11 = 3.13, then + 3, + 1, + 2.2 and + 0.67 make 10. Repeated
    // writes to the same cell are part of the expected order.
    const std::vector<Write> expected = {
        {"lbl_sk_mark", "2.02"},     {"lbl_man_mark", "1.11"},    {"lbl_kor_mark", "3"},
        {"lbl_tr_mark", "1"},        {"lbl_ek_mark", "2.2"},      {"lbl_or_mark", "0.67"},
        {"lbl_overall_mark", "0"},   {"lbl_overall_mark", "2.02"}, {"lbl_overall_mark", "3.13"},
        {"lbl_overall_mark", "6.13"}, {"lbl_overall_mark", "7.13"}, {"lbl_overall_mark", "9.33"},
        {"lbl_overall_mark", "10"},
    };
    EXPECT_EQ(cells.writes, expected);
}

// Marks are not capped at 100, and the total is their plain sum: 201.51 + 111.4 + 30 + 10 + 30 +
// 250 = 632.91. The 250 fits 100 × 500 / 200, just as 6.7 × 20 / 200 gives 0.67 in the test above.
TEST_F(Rules, LargestMarks) {
    fill(cells, {{Cell::lbl_kor_prcntage, "100"},    {Cell::lbl_frdwnd_prcntage, "100"},
                 {Cell::lbl_bdwnd_prcntage, "100"},  {Cell::lbl_man_prcntage, "100"},
                 {Cell::lbl_tr_prcntage, "100"},     {Cell::lbl_ek_min_prcntage, "100"},
                 {Cell::lbl_ek_opt_prcntage, "100"}, {Cell::lbl_ek_max_prcntage, "100"},
                 {Cell::lbl_or_prcntage, "100"},     {Cell::lbl_kal_prcntage, "500"}});
    calc::get_overall_mark(cells);
    expect_texts(cells, {{Cell::lbl_sk_mark, "201.51"}, {Cell::lbl_man_mark, "111.4"}, {Cell::lbl_kor_mark, "30"},
                         {Cell::lbl_tr_mark, "10"},     {Cell::lbl_ek_mark, "30"},     {Cell::lbl_or_mark, "250"},
                         {Cell::lbl_overall_mark, "632.91"}});
}

// A mark is recomputed only when none of its percentages is empty; otherwise its cell keeps the
// old text, which still enters the total. So 12.5 left in lbl_sk_mark plus 50 × 0.3 = 15 gives
// 27.5.
TEST_F(Rules, MarksNeedAllTheirPercentages) {
    struct Case {
        Texts given;
        Texts expected;
    };
    const Case cases[] = {
        // Only the hull percentage: the speed and manoeuvre marks keep "0".
        {{{Cell::lbl_kor_prcntage, "50"}},
         {{Cell::lbl_kor_mark, "15"}, {Cell::lbl_sk_mark, "0"}, {Cell::lbl_man_mark, "0"}, {Cell::lbl_overall_mark, "15"}}},
        // "0" is not empty and counts as zero.
        {{{Cell::lbl_kor_prcntage, "50"}, {Cell::lbl_frdwnd_prcntage, "2"}, {Cell::lbl_bdwnd_prcntage, "0"}},
         {{Cell::lbl_sk_mark, "1.01"}}},
        {{{Cell::lbl_ek_min_prcntage, "0"}, {Cell::lbl_ek_opt_prcntage, "60"}, {Cell::lbl_ek_max_prcntage, "90"}},
         {{Cell::lbl_ek_mark, "20.7"}}},
        {{{Cell::lbl_or_prcntage, "45"}, {Cell::lbl_kal_prcntage, "0"}, {Cell::lbl_or_mark, "3"}},
         {{Cell::lbl_or_mark, "0"}}},
        // A mark that cannot be computed keeps its text, and counts.
        {{{Cell::lbl_sk_mark, "12.5"}, {Cell::lbl_kor_prcntage, "50"}, {Cell::lbl_bdwnd_prcntage, "5"}},
         {{Cell::lbl_sk_mark, "12.5"}, {Cell::lbl_overall_mark, "27.5"}}},
        // The total adds the displayed marks, not the unrounded ones.
        {{{Cell::lbl_kor_prcntage, "50"}, {Cell::lbl_frdwnd_prcntage, "1"}, {Cell::lbl_bdwnd_prcntage, "5"},
          {Cell::lbl_man_prcntage, "12"}},
         {{Cell::lbl_sk_mark, "3.02"}, {Cell::lbl_man_mark, "6.68"}, {Cell::lbl_kor_mark, "15"},
          {Cell::lbl_overall_mark, "24.7"}}},
        // An empty mark cell is skipped.
        {{{Cell::lbl_ek_mark, ""}, {Cell::lbl_ek_min_prcntage, "50"}, {Cell::lbl_tr_prcntage, "43"}},
         {{Cell::lbl_ek_mark, ""}, {Cell::lbl_tr_mark, "4.3"}, {Cell::lbl_overall_mark, "4.3"}}},
        {{{Cell::lbl_sk_mark, ""}, {Cell::lbl_man_mark, ""}, {Cell::lbl_kor_mark, ""}, {Cell::lbl_tr_mark, ""},
          {Cell::lbl_ek_mark, ""}, {Cell::lbl_or_mark, ""}, {Cell::lbl_overall_mark, "5"}},
         {{Cell::lbl_overall_mark, "0"}}},
        {{{Cell::lbl_tr_prcntage, "243"}}, {{Cell::lbl_tr_mark, "24.3"}}},
    };
    for (const auto& c : cases) {
        // New cells for each case, since a mark that is not recomputed would carry its text over
        // from the case before.
        RecordingCells fresh;
        fill(fresh, c.given);
        calc::get_overall_mark(fresh);
        expect_texts(fresh, c.expected);
    }
}

// The new hull text reads well under ",", so its percentage and mark are written before "4.73"
// fails. lbl_or_mark comes later and stays "0" although both its percentages are filled, and the
// old total is not even reset.
TEST_F(Rules, TextWrittenUnderAnotherSeparatorStopsTheRecomputation) {
    // The hold percentage was shown with ".", then the separator became ",".
    fill(cells, {{Cell::txt_kor, "11411,5"}, {Cell::lbl_tr_prcntage, "4.73"}, {Cell::lbl_tr_mark, "0.47"},
                 {Cell::lbl_or_prcntage, "50"}, {Cell::lbl_kal_prcntage, "100"}, {Cell::lbl_overall_mark, "0.47"}});
    cells.set_decimal_separator(',');
    try {
        calc::txt_korExit(cells);
        FAIL() << "the failure must reach the caller";
    } catch (const calc::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'4.73' is not a valid floating point value");
    }
    // The input rule and the steps before the failing one wrote; the rest stands.
    expect_texts(cells, {{Cell::lbl_kor_prcntage, "50"}, {Cell::lbl_kor_mark, "15"}, {Cell::lbl_tr_mark, "0.47"},
                         {Cell::lbl_or_mark, "0"}, {Cell::lbl_overall_mark, "0.47"}});
}

// No percentage is filled, so the marks stay as given and the failure comes in the adding. "1"
// reads under either separator and is stored as the total; "2.5" then fails under ",", leaving
// "1".
TEST_F(Rules, FailureWhileAddingLeavesAPartialSum) {
    fill(cells, {{Cell::lbl_sk_mark, "1"}, {Cell::lbl_man_mark, "2.5"}, {Cell::lbl_kor_mark, "3"}});
    cells.set_decimal_separator(',');
    EXPECT_THROW(calc::get_overall_mark(cells), calc::EConvertError);
    EXPECT_EQ(cells.text(Cell::lbl_overall_mark), "1");
}

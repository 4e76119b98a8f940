/*
 * Checks the crew rule by entering three numbers as text, running calc::get_ek_mark and reading
 * back the percentage and mark cells. The table-driven tests take a new RecordingCells for each
 * case, so no text carries over, and its list of writes shows what was written on the way as well
 * as what is left. Two kinds of refusal are kept apart: failing the gate writes zeros to all four
 * results, while a minimum out of range loses only its own percentage. The last two tests run the
 * rule twice on the same cells to see old results replaced.
 */
#include "tests/rules_test_support.h"

namespace {

void enter_crew(calc::MemoryCells& cells, const char* min, const char* opt, const char* max) {
    fill(cells, {{Cell::txt_ek_min, min}, {Cell::txt_ek_opt, opt}, {Cell::txt_ek_max, max}});
}

}  // namespace

TEST_F(Rules, CrewGateRejectsAllThree) {
    struct Case { const char *min, *opt, *max; };
    // The numeric cases each break one condition: a max of 34 is too small and 1564 too large, min
    // 50 exceeds opt 40, and opt 101 exceeds max 100. Empty, blank or non-numeric text in any one
    // cell is enough to refuse all three.
    const Case cases[] = {
        {"", "", ""},       {"10", "", "100"},    {"10", "50", ""},      {"", "50", "100"},
        {"10", "30", "34"}, {"10", "50", "1564"}, {"10", "50", "1e9"},   {"50", "40", "100"},
        {"10", "101", "100"}, {"abc", "50", "100"}, {"10", "abc", "100"}, {"10", "50", "abc"},
        {" ", "50", "100"}, {"10", " ", "100"},   {"10", "50", " "},     {"-", "50", "100"},
    };
    for (const auto& c : cases) {
        RecordingCells fresh;
        // Old results are put in first, so the zeros must really be written and cannot be mistaken
        // for cells left alone.
        fill(fresh, {{Cell::lbl_ek_opt_prcntage, "50"}, {Cell::lbl_ek_mark, "7"}});
        enter_crew(fresh, c.min, c.opt, c.max);
        // Forgets the writes made while filling the cells, so that the list begins with the rule's
        // own.
        fresh.writes.clear();
        calc::get_ek_mark(fresh);
        // Only the first four writes are compared, in order; whatever is written after them is
        // left open, apart from the final mark.
        const std::vector<Write> first_four(fresh.writes.begin(), fresh.writes.begin() + 4);
        const std::vector<Write> zeros = {{"lbl_ek_min_prcntage", "0"}, {"lbl_ek_opt_prcntage", "0"},
                                          {"lbl_ek_max_prcntage", "0"}, {"lbl_ek_mark", "0"}};
        EXPECT_EQ(first_four, zeros) << c.min << "/" << c.opt << "/" << c.max;
        EXPECT_EQ(fresh.text(Cell::lbl_ek_mark), "0");
    }
}

TEST_F(Rules, CrewMaxPercentage) {
    // The accepted range runs from 35, which gives 0, to 1563, which gives 100; 1562 already shows
    // 100 as well.
    const std::pair<const char*, const char*> cases[] = {
        {"35", "0"}, {"36", "0.13"}, {"50", "1.93"}, {"56", "2.7"}, {"100", "8.24"}, {"1563", "100"}, {"1562", "100"},
    };
    for (const auto& [max, expected] : cases) {
        RecordingCells fresh;
        // An opt of 35 is not above any max in the table, so only max varies. With max 100 a min
        // of 5 is itself refused, and the max percentage must appear all the same.
        enter_crew(fresh, "5", "35", max);
        calc::get_ek_mark(fresh);
        EXPECT_EQ(fresh.text(Cell::lbl_ek_max_prcntage), expected) << max;
    }
}

TEST_F(Rules, CrewOptPercentage) {
    // The order here is max, opt, unlike the min, opt, max of enter_crew.
    struct Case { const char *max, *opt, *expected; };
    // The percentage peaks at two thirds of max and falls to 0 at one third and at max itself: for
    // 300, an opt of 100 gives 0, 200 gives 100 and 300 gives 0. It is not held within 0 to 100:
    // 50 of 300 gives -50, and 40.2 of 61 gives 101.
    const Case cases[] = {
        {"300", "35", "-65"},  {"300", "50", "-50"}, {"300", "100", "0"},   {"300", "150", "50"},
        {"300", "200", "100"}, {"300", "250", "50"}, {"300", "300", "0"},   {"100", "35", "6.06"},
        {"100", "66", "100"},  {"100", "67", "100"}, {"100", "77", "69.7"}, {"100", "100", "0"},
        {"61", "40", "100"},   {"61", "40.2", "101"}, {"35", "35", "0"},    {"96", "35", "9.37"},
        {"37.5", "37", "0"},
    };
    for (const auto& c : cases) {
        RecordingCells fresh;
        enter_crew(fresh, "5", c.opt, c.max);
        calc::get_ek_mark(fresh);
        EXPECT_EQ(fresh.text(Cell::lbl_ek_opt_prcntage), c.expected) << "max " << c.max << " opt " << c.opt;
    }
    // For every whole-number max, opt = max gives 0.
    for (int max = 35; max <= 1563; ++max) {
        RecordingCells fresh;
        const std::string m = std::to_string(max);
        enter_crew(fresh, "5", m.c_str(), m.c_str());
        calc::get_ek_mark(fresh);
        // ASSERT stops at the first max that fails, where EXPECT could print up to 1529 failures.
        ASSERT_EQ(fresh.text(Cell::lbl_ek_opt_prcntage), "0") << max;
    }
}

TEST_F(Rules, CrewMinPercentage) {
    struct Case { const char *min, *max, *expected; bool rejected; };
    // The cases sit on both sides of the limits: for max 100, a min of 7 to 56 is accepted and 6
    // and 57 are refused; for 700, 363 passes and 364 does not.
    const Case cases[] = {
        {"7", "100", "100", false},  {"15", "100", "83.9", false}, {"32", "100", "49.7", false},
        {"56", "100", "1.41", false}, {"6", "100", "0", true},      {"57", "100", "0", true},
        {"363", "700", "9.74", false}, {"364", "700", "0", true},   {"4", "50", "0", true},
        {"20", "35", "0", true},
    };
    for (const auto& c : cases) {
        RecordingCells fresh;
        // Max is entered as opt too, so opt is never below min and the gate lets every case
        // through to the check of the minimum.
        enter_crew(fresh, c.min, c.max, c.max);
        calc::get_ek_mark(fresh);
        EXPECT_EQ(fresh.text(Cell::lbl_ek_min_prcntage), c.expected) << c.min << "/" << c.max;
        // What the rule itself writes to the crew mark, before the recomputation.
        const auto marks = fresh.written_to(Cell::lbl_ek_mark);
        // A refused minimum first empties the crew mark, and the recomputation then writes a
        // number over it. The final text cannot show this, so the first recorded write is
        // examined.
        const bool rule_wrote_empty = !marks.empty() && marks.front().empty();
        EXPECT_EQ(rule_wrote_empty, c.rejected) << c.min << "/" << c.max;
    }
}

TEST_F(Rules, CrewWholeRuns) {
    struct Case { const char *min, *opt, *max, *min_pct, *opt_pct, *max_pct; bool rule_writes_empty; const char* mark; };
    // With the max percentage at 8.24 throughout, the mark runs from 1.65, when the other two are
    // 0, to 2.47, when both are 100. A refused minimum therefore still leaves a mark.
    const Case cases[] = {
        {"7", "66", "100", "100", "100", "8.24", false, "2.47"},
        {"55", "100", "100", "3.42", "0", "8.24", false, "1.66"},
        {"5", "35", "100", "0", "6.06", "8.24", true, "1.67"},
        {"66", "77", "100", "0", "69.7", "8.24", true, "1.94"},
        {"100", "100", "100", "0", "0", "8.24", true, "1.65"},
        {"12", "35", "42", "56.6", "50", "0.9", false, "0.23"},
        {"16", "37", "56", "56.6", "100", "2.7", false, "0.75"},
    };
    for (const auto& c : cases) {
        RecordingCells fresh;
        enter_crew(fresh, c.min, c.opt, c.max);
        calc::get_ek_mark(fresh);
        const auto what = std::string(c.min) + "/" + c.opt + "/" + c.max;
        expect_texts(fresh, {{Cell::lbl_ek_min_prcntage, c.min_pct}, {Cell::lbl_ek_opt_prcntage, c.opt_pct},
                             {Cell::lbl_ek_max_prcntage, c.max_pct}, {Cell::lbl_ek_mark, c.mark}});
        const auto marks = fresh.written_to(Cell::lbl_ek_mark);
        ASSERT_FALSE(marks.empty()) << what;
        // The mark is written once by the recomputation, and once more before it only when the
        // minimum was refused.
        EXPECT_EQ(marks.size(), c.rule_writes_empty ? 2u : 1u) << what;
        if (c.rule_writes_empty) {
            EXPECT_EQ(marks.front(), "") << what;
        }
    }
}

TEST_F(Rules, LeavingAnyCrewInputRecomputesAllThree) {
    enter_crew(cells, "12", "35", "42");
    calc::get_ek_mark(cells);
    expect_texts(cells, {{Cell::lbl_ek_opt_prcntage, "50"}, {Cell::lbl_ek_max_prcntage, "0.9"}});
    // Only max changes, yet the opt percentage must drop from 50 to 6.06, because the same 35 is
    // now measured against 100 instead of 42.
    cells.type(Cell::txt_ek_max, "100");
    calc::get_ek_mark(cells);
    expect_texts(cells, {{Cell::lbl_ek_opt_prcntage, "6.06"}, {Cell::lbl_ek_max_prcntage, "8.24"}});
}

TEST_F(Rules, CrewOptBelowThirtyFiveShowsZeroNotAnEarlierPercentage) {
    enter_crew(cells, "12", "35", "42");
    calc::get_ek_mark(cells);
    ASSERT_EQ(cells.text(Cell::lbl_ek_opt_prcntage), "50");

    // An opt of 20 passes the gate, as 10, 20 and 100 are in order, but it is too low to be rated.
    // The 50 from the first run must give way to 0, or it would still count in the mark.
    enter_crew(cells, "10", "20", "100");
    calc::get_ek_mark(cells);
    // min 10 of 100 rates 93.96; the crew mark follows from the "0".
    expect_texts(cells, {{Cell::lbl_ek_min_prcntage, "93.96"}, {Cell::lbl_ek_opt_prcntage, "0"},
                         {Cell::lbl_ek_max_prcntage, "8.24"}, {Cell::lbl_ek_mark, "2.04"}});

    // Also straight after start, when the cell was empty.
    RecordingCells fresh;
    // Without an earlier run the result must be the same "0" and the same mark, so the outcome
    // does not depend on what the cell held before.
    enter_crew(fresh, "10", "20", "100");
    calc::get_ek_mark(fresh);
    expect_texts(fresh, {{Cell::lbl_ek_opt_prcntage, "0"}, {Cell::lbl_ek_mark, "2.04"}});
}

#include "tests/rules_test_support.h"

#include <stdexcept>

namespace {

using Handler = void (*)(calc::Cells&);

// Ties an edit to the handler that judges it and the cells it fills. The two speed inputs have
// different percentage cells but the same handler and mark cell.
struct Input {
    Cell edit;
    Handler handler;
    Cell percentage;
    Cell mark;
};

const Input kHull{Cell::txt_kor, calc::txt_korExit, Cell::lbl_kor_prcntage, Cell::lbl_kor_mark};
const Input kSpeed1{Cell::txt_frdwnd, calc::get_sk_mark, Cell::lbl_frdwnd_prcntage, Cell::lbl_sk_mark};
const Input kSpeed2{Cell::txt_bdwnd, calc::get_sk_mark, Cell::lbl_bdwnd_prcntage, Cell::lbl_sk_mark};
const Input kManoeuvre{Cell::txt_man, calc::txt_manExit, Cell::lbl_man_prcntage, Cell::lbl_man_mark};
const Input kHold{Cell::txt_tr, calc::txt_trExit, Cell::lbl_tr_prcntage, Cell::lbl_tr_mark};
const Input kGuns{Cell::txt_or, calc::txt_orExit, Cell::lbl_or_prcntage, Cell::lbl_or_mark};

// Refers to one of the constants above, which outlive the tables, so the reference stays valid.
struct Case {
    const Input& input;
    const char* typed;
    const char* percentage;
};

}  // namespace

// Most inputs lie on a straight line between their bounds: speed 6 in 5 to 21.1 gives 1 / 16.1, so
// 6.21. The hold input does not: 4400 is halfway from 300 to 8500 yet gives 74.12.
TEST_F(Rules, ComputedPercentages) {
    const Case cases[] = {
        {kHull, "323", "0"},         {kHull, "500", "0.8"},       {kHull, "600", "1.25"},
        {kHull, "900", "2.6"},       {kHull, "22500", "100"},     {kHull, "11411.5", "50"},
        {kSpeed1, "5", "0"},         {kSpeed1, "6", "6.21"},      {kSpeed1, "14", "55.9"},
        {kSpeed1, "21.1", "100"},    {kSpeed1, "13.05", "50"},    {kSpeed2, "0.8", "0"},
        {kSpeed2, "1", "2.06"},      {kSpeed2, "5", "43.3"},      {kSpeed2, "10.5", "100"},
        {kSpeed2, "5.65", "50"},     {kManoeuvre, "14", "0"},     {kManoeuvre, "15", "1.49"},
        {kManoeuvre, "20", "8.96"},  {kManoeuvre, "47.5", "50"},  {kManoeuvre, "81", "100"},
        {kHold, "300", "0"},         {kHold, "500", "4.73"},      {kHold, "700", "9.35"},
        {kHold, "8500", "100"},      {kHold, "4400", "74.12"},    {kGuns, "0", "0"},
        {kGuns, "0.004", "0"},       {kGuns, "0.006", "0.01"},    {kGuns, "37.5", "37.5"},
        {kGuns, "100", "100"},       {kGuns, "50", "50"},         {kHull, " 900 ", "2.6"},
    };
    for (const auto& c : cases) {
        RecordingCells fresh;
        fresh.type(c.input.edit, c.typed);
        c.input.handler(fresh);
        EXPECT_EQ(fresh.text(c.input.percentage), c.percentage) << calc::cell_name(c.input.edit) << " " << c.typed;
        EXPECT_EQ(fresh.text(c.input.edit), c.typed) << "the input text is never changed";
    }
}

// For the manoeuvre input, a text that does not parse, even a lone blank, leaves the percentage
// empty, while an empty text or a number out of range gives "0".
TEST_F(Rules, RejectedOrFailedInputsShowZero) {
    // Each sets its percentage cell and its mark cell to "0", whatever they showed.
    const Case cases[] = {
        {kHull, "322", "0"},   {kHull, "22500.001", "0"}, {kHull, "1e9", "0"},     {kSpeed1, "4.99", "0"},
        {kSpeed1, "21.11", "0"}, {kSpeed2, "0.79", "0"},  {kSpeed2, "10.6", "0"},  {kManoeuvre, "82", "0"},
        {kManoeuvre, "13.9", "0"}, {kHold, "299", "0"},   {kHold, "8501", "0"},    {kGuns, "-1", "0"},
        {kGuns, "101", "0"},   {kHull, "", "0"},          {kManoeuvre, "", "0"},   {kManoeuvre, "90", "0"},
        {kHull, "abc", "0"},   {kHold, "abc", "0"},       {kGuns, "abc", "0"},     {kSpeed1, " ", "0"},
        {kManoeuvre, "abc", ""}, {kManoeuvre, " ", ""},   {kManoeuvre, "12,5", ""},
    };
    for (const auto& c : cases) {
        RecordingCells fresh;
        // Stale values first, so that a "0" found later must have been written by the handler.
        fresh.set_text(c.input.percentage, "55");
        fresh.set_text(c.input.mark, "9");
        fresh.type(c.input.edit, c.typed);
        // Drops what the set-up recorded, so index 0 is the handler's own first write.
        fresh.writes.clear();
        c.input.handler(fresh);
        const auto what = std::string(calc::cell_name(c.input.edit)) + " '" + c.typed + "'";
        EXPECT_EQ(fresh.text(c.input.percentage), c.percentage) << what;
        // The rule writes the percentage cell, then the mark cell.
        ASSERT_GE(fresh.writes.size(), 2u) << what;
        // The first speed rule meets an empty edit here and writes its own percentage and mark, so
        // the second rule's pair starts at index 2.
        const bool speed = c.input.handler == calc::get_sk_mark && c.input.edit == Cell::txt_bdwnd;
        const std::size_t first = speed ? 2 : 0;  // the first speed rule ran before
        EXPECT_EQ(fresh.writes[first], (Write{std::string(calc::cell_name(c.input.percentage)), c.percentage})) << what;
        EXPECT_EQ(fresh.writes[first + 1], (Write{std::string(calc::cell_name(c.input.mark)), "0"})) << what;
    }
}

TEST_F(Rules, ManoeuvreTextThatDoesNotParseLeavesItsMarkAtZero) {
    fill(cells, {{Cell::lbl_kor_prcntage, "50"}, {Cell::lbl_man_mark, "6.68"}, {Cell::txt_man, "abc"}});
    calc::txt_manExit(cells);
    expect_texts(cells, {{Cell::lbl_man_prcntage, ""}, {Cell::lbl_man_mark, "0"}, {Cell::lbl_overall_mark, "15"}});
}

TEST_F(Rules, BothSpeedValuesAreEvaluatedOnEveryCall) {
    // The second value is still empty: its rule rejects and resets the speed mark.
    fill(cells, {{Cell::txt_frdwnd, "14"}});
    calc::get_sk_mark(cells);
    // The shared mark ends at "0" despite the valid 55.9, because the second rule runs last.
    expect_texts(cells, {{Cell::lbl_frdwnd_prcntage, "55.9"}, {Cell::lbl_bdwnd_prcntage, "0"}, {Cell::lbl_sk_mark, "0"}});

    // A failure in the first does not stop the second.
    fill(cells, {{Cell::txt_frdwnd, "abc"}, {Cell::txt_bdwnd, "5"}});
    calc::get_sk_mark(cells);
    expect_texts(cells, {{Cell::lbl_frdwnd_prcntage, "0"}, {Cell::lbl_bdwnd_prcntage, "43.3"}});

    // Leaving either re-reads both.
    fill(cells, {{Cell::txt_frdwnd, "6"}, {Cell::txt_bdwnd, "1"}});
    calc::get_sk_mark(cells);
    expect_texts(cells, {{Cell::lbl_frdwnd_prcntage, "6.21"}, {Cell::lbl_bdwnd_prcntage, "2.06"}});
}

TEST_F(Rules, ValueAtTheLowestBoundLeavesTheMarkToTheRecomputation) {
    fill(cells, {{Cell::txt_kor, "323"}, {Cell::lbl_kor_mark, "7"}});
    cells.writes.clear();
    calc::txt_korExit(cells);
    // Exactly one write: a rejected value such as 322 has the rule write the mark itself, whereas
    // 323 is accepted with percentage 0.
    EXPECT_EQ(cells.written_to(Cell::lbl_kor_mark), (std::vector<std::string>{"0"}));  // from the recomputation
    EXPECT_EQ(cells.writes.front(), (Write{"lbl_kor_prcntage", "0"}));
}

// The exact count matters: a handler that recomputed twice would leave more than seven writes.
TEST_F(Rules, EveryHandlerRecomputesTheTotalOnce) {
    const Handler handlers[] = {calc::txt_korExit, calc::get_sk_mark, calc::txt_manExit, calc::txt_trExit,
                                calc::txt_orExit,  calc::get_ek_mark, calc::cbo_kalChange};
    for (Handler handler : handlers) {
        RecordingCells fresh;
        handler(fresh);  // every input empty: rejected, then the total
        // One recomputation: the reset, then one sum for each of the six marks.
        EXPECT_EQ(fresh.written_to(Cell::lbl_overall_mark), std::vector<std::string>(7, "0"));
    }
}

// (900 - 323) / (22500 - 323) is 2.6018 percent, rounded to 2.6; the mark is 0.3 of that, 0.78,
// and with the other marks at 0 it is also the total.
TEST_F(Rules, HullOfNineHundred) {
    fill(cells, {{Cell::txt_kor, "900"}});
    calc::txt_korExit(cells);
    expect_texts(cells, {{Cell::lbl_kor_prcntage, "2.6"}, {Cell::lbl_kor_mark, "0.78"}, {Cell::lbl_sk_mark, "0"},
                         {Cell::lbl_man_mark, "0"}, {Cell::lbl_overall_mark, "0.78"}});
}

TEST(ExitRules, OnlyEditsHaveOne) {
    EXPECT_EQ(calc::exit_rule(Cell::txt_ek_min), calc::get_ek_mark);
    EXPECT_EQ(calc::exit_rule(Cell::txt_bdwnd), calc::get_sk_mark);
    EXPECT_THROW(calc::exit_rule(Cell::lbl_kor_prcntage), std::invalid_argument);
    EXPECT_THROW(calc::input_rule(Cell::lbl_overall_mark), std::invalid_argument);
}

#include "calc/rules/formulas.h"
#include "calc/rules/input_ranges.h"

namespace {

// The double path's exact bounds are those of the one table of ranges.
TEST(InputRanges, TheFormulasBoundsAreTheRangesTable) {
    using calc::Extended;
    namespace f = calc::formulas;
    auto value = [](f::Ratio r) { return Extended::from_int64(r.num) / Extended::from_int64(r.den); };
    const struct {
        calc::Cell edit;
        f::Ratio lowest, highest;
    } rows[] = {
        {calc::Cell::txt_kor, f::HullPercentage::lowest, f::HullPercentage::highest},
        {calc::Cell::txt_frdwnd, f::Speed1Percentage::lowest, f::Speed1Percentage::highest},
        {calc::Cell::txt_bdwnd, f::Speed2Percentage::lowest, f::Speed2Percentage::highest},
        {calc::Cell::txt_man, f::ManoeuvrePercentage::lowest, f::ManoeuvrePercentage::highest},
        {calc::Cell::txt_tr, f::HoldPercentage::lowest, f::HoldPercentage::highest},
        {calc::Cell::txt_or, f::GunsPercentage::lowest, f::GunsPercentage::highest},
        {calc::Cell::txt_ek_max, f::kCrewMaximum.lowest, f::kCrewMaximum.highest},
        {calc::Cell::txt_ek_opt, f::kCrewOptimum.lowest, f::kCrewOptimum.highest},
        {calc::Cell::txt_ek_min, f::kCrewMinimum.lowest, f::kCrewMinimum.highest},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(value(row.lowest), calc::input_range(row.edit).lowest) << calc::cell_name(row.edit);
        EXPECT_EQ(value(row.highest), calc::input_range(row.edit).highest) << calc::cell_name(row.edit);
    }
    // The crew's gates compare with whole numbers, which double holds exactly.
    for (const f::Domain& domain : {f::kCrewMaximum, f::kCrewOptimum, f::kCrewMinimum})
        EXPECT_TRUE(domain.lowest.den == 1 && domain.highest.den == 1);
    EXPECT_EQ(value(f::CrewMinLowestShare::share), calc::kCrewMinLowestShare);
    EXPECT_EQ(value(f::CrewMinHighestShare::share), calc::kCrewMinHighestShare);
}

}  // namespace

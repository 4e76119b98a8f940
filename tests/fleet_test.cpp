// The fleet the window and the page hold: read as the tool reads a file,
// ranked, sorted, filtered, edited, added to, and saved as the tool writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "calc/text/number_text.h"
#include "cli/batch/batch.h"
#include "form/fleet_change_names.h"
#include "form/fleet_history.h"
#include "form/fleet_view.h"
#include "formats/fleet.h"
#include "formats/header.h"
#include "formats/rated_rows.h"

using calc::Cell;
using shipmark::form::FleetView;
using shipmark::formats::Fleet;

namespace {

const std::string kHeader = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
const std::string kFleet = kHeader +
                           "Victory,900,14,5,20,500,7,66,100,50,24\n"
                           "Sloop,400,9,3,60,350,5,20,40,4,12\n"
                           "Frigate,2500,12,6,40,1500,40,150,250,36,24\n"
                           "Wreck,9OO,,,,,,,,,\n";

// The table's columns by what they show.
constexpr std::size_t kTotal = shipmark::form::kFleetTotalColumn;
std::size_t input_column(Cell edit) {
    for (std::size_t c = 0; c < FleetView::kColumnCount; ++c)
        if (shipmark::form::kFleetColumns[c].kind == shipmark::form::FleetColumn::input &&
            shipmark::form::kFleetColumns[c].cell == edit)
            return c;
    return Fleet::kNone;
}

Fleet read(const std::string& text, std::string* problems = nullptr) {
    std::string said;
    auto fleet = Fleet::read(text, {}, said);
    EXPECT_TRUE(fleet.has_value()) << said;
    if (problems) *problems = said;
    return std::move(*fleet);
}

struct ToolRun {
    std::string out, err;
};
ToolRun tool(const std::string& input, const shipmark::BatchOptions& options = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    shipmark::run_batch(in, out, err, options);
    return {out.str(), err.str()};
}

std::vector<std::string> names_in(const Fleet& fleet, const std::vector<std::uint32_t>& order) {
    std::vector<std::string> names;
    for (auto s : order) names.push_back(fleet.name(s));
    return names;
}

}  // namespace

// A fleet's rated rows are the tool's output for the same file, byte for
// byte, and its problems the tool's messages, in each dialect; saved, every
// row is kept: the ships rated, the others as they were read.
TEST(Fleet, RatedAsTheToolRatesItEveryRowKept) {
    struct Case {
        std::string input;
        shipmark::formats::FleetDialect dialect;
        shipmark::BatchOptions options;
    };
    std::string semicolons = kFleet;
    for (char& c : semicolons) if (c == ',') c = ';';
    std::vector<Case> cases = {
        {kFleet, {}, {}},
        {"\xEF\xBB\xBF" + semicolons, {}, {}},
        {"Note,HULL,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber,total\r\n"
         "\"a, b\",900,14,5,20,500,7,66,100,50,24,99\r\n",
         {},
         {}},
    };
    shipmark::BatchOptions dash;
    dash.delimiter = '-';
    std::string dashed = kFleet;
    for (char& c : dashed) if (c == ',') c = '-';
    cases.push_back({dashed, {'-', std::nullopt}, dash});
    for (const auto& c : cases) {
        std::string problems;
        auto fleet = Fleet::read(c.input, c.dialect, problems);
        ASSERT_TRUE(fleet) << problems;
        const ToolRun run = tool(c.input, c.options);
        EXPECT_EQ(fleet->rated_csv(), run.out) << c.input;
        EXPECT_EQ(fleet->csv(), run.out) << c.input;  // every row rated
        EXPECT_EQ(problems, run.err);
        // Read again, the saved file gives itself back.
        auto again = Fleet::read(fleet->csv(), c.dialect, problems);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->csv(), fleet->csv());
    }

    // Rows that cannot be rated are named as the tool names them, and kept.
    const std::string bad = kFleet + "Bad,900,14,5,20,500,7,66,100,50,33\nShort,1,2\n\"Open,1\n";
    std::string problems;
    const Fleet fleet = read(bad, &problems);
    EXPECT_EQ(fleet.size(), 7u);
    EXPECT_EQ(fleet.count(Fleet::RowKind::ship), 4u);
    EXPECT_EQ(fleet.count(Fleet::RowKind::unrated), 3u);
    EXPECT_EQ(problems, tool(bad).err);
    EXPECT_EQ(fleet.rated_csv(), tool(bad).out);
    const std::string saved = fleet.csv();
    EXPECT_EQ(saved.substr(saved.find("Bad,")),
              "Bad,900,14,5,20,500,7,66,100,50,33\nShort,1,2\n\"Open,1\n\"\n");
    std::string again_problems;
    const Fleet again = read(saved, &again_problems);
    EXPECT_EQ(again.csv(), saved);
    EXPECT_EQ(again.count(Fleet::RowKind::unrated), 3u);
}

// Read on several threads, a fleet is the same, row for row, message for
// message, the rows that cannot be rated included.
TEST(Fleet, ReadOnSeveralThreadsTheSame) {
    std::string text = kHeader;
    for (int i = 0; i < 20000; ++i) {
        text += "s" + std::to_string(i) + "," + std::to_string(300 + i) + ",14,5,20,500,7,66,100,50,24\n";
        if (i % 997 == 0) text += "bad" + std::to_string(i) + ",1,2\n";
        if (i % 1999 == 0) text += "odd,9OO,14,5,20,500,7,66,100,50,24\n";
    }
    std::string one_problems, three_problems;
    std::istringstream one_in(text), three_in(text);
    const auto one = Fleet::read(one_in, "the input", {}, one_problems, {}, 1);
    const auto three = Fleet::read(three_in, "the input", {}, three_problems, {}, 3);
    ASSERT_TRUE(one && three);
    EXPECT_EQ(three->csv(), one->csv());
    EXPECT_EQ(three_problems, one_problems);
    EXPECT_EQ(three->size(), one->size());
    EXPECT_EQ(one_problems, tool(text).err);
}

TEST(Fleet, NamesAndColumns) {
    const Fleet fleet = read(kFleet);
    EXPECT_EQ(fleet.name(0), "Victory");
    EXPECT_EQ(fleet.text(0, fleet.result_column(Cell::lbl_overall_mark)), "31.58");
    EXPECT_EQ(fleet.text(0, fleet.input_column(Cell::txt_kor)), "900");
    EXPECT_EQ(fleet.column_count(), 11u + 17u);
    // No name column: the first passed-through column names the ships; none: the row.
    const Fleet noted = read("note,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n"
                             "first,900,14,5,20,500,7,66,100,50,24\n");
    EXPECT_EQ(noted.name(0), "first");
    const Fleet bare = read(kHeader.substr(5) + "900,1,2\n900,14,5,20,500,7,66,100,50,24\n");
    EXPECT_EQ(bare.name(1), "row 2");  // the file's row, as the messages number it
    EXPECT_EQ(bare.name_column(), Fleet::kNone);
}

// Editing a cell rates the ship again, its warnings said; results and
// unrateable texts are refused.
TEST(Fleet, EditingAndAdding) {
    Fleet fleet = read(kFleet);
    auto change = fleet.set_text(0, fleet.input_column(Cell::txt_kor), "2500");
    ASSERT_TRUE(change.done) << change.reason;
    EXPECT_EQ(change.warnings, "");
    EXPECT_EQ(fleet.text(0, fleet.result_column(Cell::lbl_kor_prcntage)), "9.82");
    change = fleet.set_text(0, fleet.caliber_column(), "33");
    EXPECT_FALSE(change.done);
    EXPECT_EQ(change.reason, "caliber \"33\" is not one of 12, 16, 24, 32, 48 (or empty)");
    EXPECT_FALSE(fleet.set_text(0, fleet.result_column(Cell::lbl_overall_mark), "100").done);
    change = fleet.set_text(0, fleet.input_column(Cell::txt_man), "2O");
    EXPECT_TRUE(change.done);
    EXPECT_EQ(change.warnings,
              "row 1: warning: column \"manoeuvrability\" holds \"2O\", which is not a number; rated as the window rates it\n");
    EXPECT_TRUE(fleet.set_text(0, 0, "HMS Victory").done);
    EXPECT_EQ(fleet.name(0), "HMS Victory");

    calc::ShipInputs ship('.');
    ship.text(Cell::txt_kor) = "900";
    ship.caliber = 2;
    ASSERT_TRUE(fleet.add(ship.view(), "New").done);
    EXPECT_EQ(fleet.size(), 5u);
    EXPECT_EQ(fleet.name(4), "New");
    EXPECT_EQ(fleet.text(4, fleet.caliber_column()), "24");
    EXPECT_EQ(fleet.text(4, fleet.result_column(Cell::lbl_overall_mark)), "0.78");

    // A new fleet has the tool's columns and the separator's dialect.
    Fleet fresh = Fleet::empty(',');
    ASSERT_TRUE(fresh.add(ship.view(), "Mine").done);
    EXPECT_EQ(fresh.csv().substr(0, 10), "name;hull;");
    EXPECT_EQ(read(fresh.csv()).csv(), fresh.csv());
}

// A ship added from cells of another separator is carried over to the
// fleet's, and rates there as it rated where it came from; going back, the
// same. A text that is not a number crosses as it is.
TEST(Fleet, ShipsCrossInTheirSeparator) {
    for (const char fleet_separator : {'.', ','}) {
        for (const char ship_separator : {'.', ','}) {
            Fleet fleet = Fleet::empty(fleet_separator);
            calc::ShipInputs ship(ship_separator);
            const std::string point(1, ship_separator);
            const std::string texts[] = {"900", "13" + point + "5", "20", "500", "66", "100", "7", "50", "5"};
            for (int e = 0; e < calc::kEditCount; ++e) ship.edits[e] = texts[e];
            ship.caliber = 2;
            ship.text(Cell::txt_tr) = "5OO";
            calc::MemoryCells there(ship_separator);
            calc::rate_ship(there, ship.view());
            ASSERT_TRUE(fleet.add(ship.view(), "Crossing").done);
            const std::size_t total = fleet.result_column(Cell::lbl_overall_mark);
            const std::string where = std::string(1, fleet_separator) + " fleet, " + ship_separator + " ship";
            EXPECT_EQ(calc::WithSeparator(fleet.text(0, total), fleet_separator, ship_separator),
                      there.text(Cell::lbl_overall_mark))
                << where;
            EXPECT_EQ(fleet.text(0, fleet.input_column(Cell::txt_tr)), "5OO") << where;
            calc::MemoryCells back(ship_separator);
            calc::rate_ship(back, fleet.ship(0));
            EXPECT_EQ(back.text(Cell::lbl_overall_mark), there.text(Cell::lbl_overall_mark)) << where;
            EXPECT_EQ(back.text(Cell::txt_frdwnd), texts[1]) << where;
        }
    }
}

TEST(Fleet, HeaderProblemsAreTheTools) {
    std::string problems;
    EXPECT_FALSE(Fleet::read("name,hull\nx,1\n", {}, problems));
    EXPECT_EQ(problems.substr(0, 30), "header: the input columns \"spe");
    problems.clear();
    EXPECT_FALSE(Fleet::read(std::string("\xFF\xFEn\0", 4), {}, problems));
    EXPECT_EQ(problems, "header: the input is UTF-16 (little-endian) text; save it as UTF-8 (\"CSV UTF-8\") and rate that\n");
}

// Ranked by the total, or by any column: numbers by value, then texts, then
// empty ones; ties in file order. Filtered by name, any case.
TEST(FleetView, RankingSortingAndFiltering) {
    FleetView view(read(kFleet));
    EXPECT_EQ(names_in(view.fleet(), view.shown()), (std::vector<std::string>{"Frigate", "Victory", "Sloop", "Wreck"}));
    struct Case {
        std::size_t column;
        bool descending;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {input_column(Cell::txt_kor), false, {"Sloop", "Victory", "Frigate", "Wreck"}},  // "9OO" is a text
        {input_column(Cell::txt_kor), true, {"Frigate", "Victory", "Sloop", "Wreck"}},
        {input_column(Cell::txt_frdwnd), false, {"Sloop", "Frigate", "Victory", "Wreck"}},  // empty last
        {0, false, {"Frigate", "Sloop", "Victory", "Wreck"}},
        {0, true, {"Wreck", "Victory", "Sloop", "Frigate"}},
    };
    for (const auto& c : cases) {
        view.sort(c.column, c.descending);
        EXPECT_EQ(names_in(view.fleet(), view.shown()), c.names) << c.column;
    }
    view.sort(kTotal, true);
    view.filter("R");
    EXPECT_EQ(names_in(view.fleet(), view.shown()), (std::vector<std::string>{"Frigate", "Victory", "Wreck"}));
    view.filter("");
    EXPECT_EQ(view.shown().size(), 4u);
}

// Numbers ranked by their exact value whatever their sign and size (a
// large fleet in two halves merged), ties in file order, then texts, then
// empty ones: against a plain stable sort of the values as the rules read them.
TEST(FleetView, NumbersOfEverySignAndSizeRankByValue) {
    const std::string values[] = {"-5", "-0", "0", "5", "-1e4000", "1e4000", "1e-4940", "-1e-4940", "-0.5", "0.25",
                                  "1.000000000000000001", "1.000000000000000002", "1", "9OO", "", "abc"};
    std::mt19937_64 rng(29);
    for (const std::size_t ships : {std::size(values), std::size_t{30000}}) {
        std::string text = kHeader;
        std::vector<std::string> hulls;
        for (std::size_t i = 0; i < ships; ++i) {
            hulls.push_back(i < std::size(values) ? values[i] : values[rng() % std::size(values)]);
            text += "s" + std::to_string(i) + "," + hulls.back() + ",14,5,20,500,7,66,100,50,24\n";
        }
        FleetView view(read(text));
        for (const bool descending : {false, true}) {
            view.sort(input_column(Cell::txt_kor), descending);
            std::vector<std::size_t> expected(ships);
            for (std::size_t i = 0; i < ships; ++i) expected[i] = i;
            auto group = [&](std::size_t i, calc::Extended& value) {
                return hulls[i].empty() ? 2 : calc::TryStrToFloat(hulls[i], '.', value) ? 0 : 1;
            };
            std::stable_sort(expected.begin(), expected.end(), [&](std::size_t a, std::size_t b) {
                calc::Extended x, y;
                const int ga = group(a, x), gb = group(b, y);
                if (ga != gb) return ga < gb;
                if (ga == 0) return descending ? y < x : x < y;
                if (ga == 1) return descending ? hulls[b] < hulls[a] : hulls[a] < hulls[b];
                return false;
            });
            const std::vector<std::uint32_t>& shown = view.shown();
            ASSERT_EQ(shown.size(), ships);
            for (std::size_t at = 0; at < ships; ++at)
                ASSERT_EQ(shown[at], expected[at]) << "place " << at << " of " << ships << (descending ? ", descending" : "");
        }
    }
}

// The table both front ends show: ranked by total at first, the bars
// scaled to the fleet's largest, headings from the file, the order and the
// filter kept across an added ship; with no name column, rows by number.
TEST(FleetView, RankedBarsHeadingsAndOrderKept) {
    FleetView view(read(kFleet));
    EXPECT_EQ(view.share(view.shown()[0], kTotal), 1.0);
    EXPECT_GT(view.share(view.shown()[1], kTotal), 0.0);
    EXPECT_LT(view.share(view.shown()[1], kTotal), 1.0);
    EXPECT_EQ(view.share(view.shown()[3], kTotal), 0.0);
    const std::size_t hull = input_column(Cell::txt_kor);
    EXPECT_EQ(view.share(view.shown().front(), hull), 0.0);  // the hull has no bar
    EXPECT_EQ(view.label(0), "name");
    EXPECT_EQ(view.label(hull), "hull");
    EXPECT_EQ(view.label(2), "speed (C)");
    EXPECT_EQ(FleetView::meaning(kTotal), "total");

    view.sort(0, false);  // by name, A to Z
    view.filter("R");
    EXPECT_EQ(names_in(view.fleet(), view.shown()), (std::vector<std::string>{"Frigate", "Victory", "Wreck"}));
    calc::ShipInputs ship('.');
    ship.text(Cell::txt_kor) = "900";
    const shipmark::form::Proposal addition = view.propose_addition(ship.view(), "Brigantine");
    ASSERT_TRUE(addition.change.done);
    view.apply(addition.revision);
    EXPECT_EQ(names_in(view.fleet(), view.shown()),
              (std::vector<std::string>{"Brigantine", "Frigate", "Victory", "Wreck"}));

    FleetView unnamed(read(kHeader.substr(5) + "900,14,5,20,500,7,66,100,50,24\n400,9,3,60,350,5,20,40,4,12\n"));
    unnamed.sort(0, true);
    EXPECT_EQ(names_in(unnamed.fleet(), unnamed.shown()), (std::vector<std::string>{"row 2", "row 1"}));
}

// An edited ship takes its place in the ranking, and the bars follow:
// after any edits, additions, removals, undos and redos, the view is what a
// fresh ranking of the same fleet shows.
TEST(FleetView, ChangesKeepTheRankingAsAFreshOneWouldBe) {
    std::string text = kHeader;
    std::mt19937_64 rng(26);
    auto number = [&] { return std::to_string(rng() % 3000) + (rng() % 2 ? ".5" : ""); };
    for (int i = 0; i < 60; ++i) {
        text += "s" + std::to_string(i) + "," + number() + ",14,5," + number() + ",500,7,66,100," + number() + ",24\n";
    }
    FleetView view(read(text));
    shipmark::form::FleetHistory history;
    const std::size_t columns[] = {kTotal, 0, input_column(Cell::txt_kor), 3};
    for (int step = 0; step < 400; ++step) {
        if (step % 50 == 0) view.sort(columns[(step / 50) % 4], step % 100 == 0);
        const std::size_t ship = view.shown()[rng() % view.shown().size()];
        switch (rng() % 8) {
            case 0:
                history.undo(view);
                break;
            case 1:
                history.redo(view);
                break;
            case 2:
                if (view.shown().size() > 10)
                    history.push(view, view.propose_removal({ship, view.shown().back()}), "Remove");
                break;
            case 3: {
                calc::ShipInputs added('.');
                added.text(Cell::txt_kor) = number();
                ASSERT_TRUE(history.push(view, view.propose_addition(added.view(), "added"), "Add").done);
                break;
            }
            default: {
                const std::size_t column = step % 7 == 0 ? 0 : input_column(step % 2 ? Cell::txt_kor : Cell::txt_or);
                const std::string value = step % 11 == 0 ? "" : step % 13 == 0 ? "x" : number();
                const std::string typed = column == 0 ? "n" + value : value;
                ASSERT_TRUE(history.push(view, view.propose_edit(ship, column, typed), "Edit").done);
            }
        }
        // The same ships by name, as a fleet read from the file written now ranks them.
        FleetView fresh(read(view.fleet().csv()));
        fresh.sort(view.sort_column(), view.descending());
        ASSERT_EQ(names_in(view.fleet(), view.shown()), names_in(fresh.fleet(), fresh.shown())) << "step " << step;
        for (std::size_t c = 0; c < FleetView::kColumnCount; ++c) ASSERT_EQ(view.largest(c), fresh.largest(c)) << c;
    }
}

// Many ships changed at once (a few, more than are placed one by one, most
// of the fleet, all of it) keep the view as a fresh ranking shows it, done,
// undone and done again, by every kind of column.
TEST(FleetView, ManyShipsChangedAtOnceKeepTheRanking) {
    std::string text = kHeader;
    std::mt19937_64 rng(39);
    auto number = [&] { return std::to_string(rng() % 3000) + (rng() % 2 ? ".5" : ""); };
    for (int i = 0; i < 200; ++i) {
        const std::string hull = i % 17 == 0 ? "" : i % 23 == 0 ? "x" : number();
        text += "s" + std::to_string(i) + "," + hull + ",14,5," + number() + ",500,7,66,100," + number() + ",24\n";
    }
    const auto same_as_fresh = [](const FleetView& view, const std::string& where) {
        FleetView fresh(read(view.fleet().csv()));
        fresh.sort(view.sort_column(), view.descending());
        EXPECT_EQ(names_in(view.fleet(), view.shown()), names_in(fresh.fleet(), fresh.shown())) << where;
        for (std::size_t c = 0; c < FleetView::kColumnCount; ++c) EXPECT_EQ(view.largest(c), fresh.largest(c)) << where << c;
    };
    for (const std::size_t column : {kTotal, std::size_t{0}, input_column(Cell::txt_kor)}) {
        FleetView view(read(text));
        view.sort(column, column != 0);
        shipmark::form::FleetHistory history;
        for (const std::size_t count : {std::size_t{3}, FleetView::kPlacedOneByOne + 1, std::size_t{60}, std::size_t{137}}) {
            const std::string where = "column " + std::to_string(column) + ", " + std::to_string(count) + " ships ";
            std::vector<std::size_t> ships(view.shown().begin(), view.shown().end());
            std::shuffle(ships.begin(), ships.end(), rng);
            ships.resize(std::min(count, ships.size()));
            ASSERT_TRUE(history.push(view, view.propose_removal(ships), "Remove").done);
            same_as_fresh(view, where + "removed");
            ASSERT_TRUE(history.undo(view));
            same_as_fresh(view, where + "put back");
            ASSERT_TRUE(history.redo(view));
            same_as_fresh(view, where + "removed again");
        }
        while (history.undo(view)) same_as_fresh(view, "undone");
        EXPECT_EQ(view.shown().size(), 200u);
    }
}

// The history: a refused change is not kept, undo and redo in turn, a new
// change drops what was undone, and the fleet is clean where it stood when
// saved, and only there.
TEST(FleetHistory, UndoRedoAndTheSavedState) {
    FleetView view(read(kFleet));
    shipmark::form::FleetHistory history;
    const std::string saved = view.fleet().csv();
    EXPECT_TRUE(history.clean());
    EXPECT_FALSE(history.undo(view));
    EXPECT_FALSE(history.push(view, view.propose_edit(0, kTotal, "100"), "Edit total").done);  // refused: not kept
    EXPECT_FALSE(history.can_undo());
    ASSERT_TRUE(history.push(view, view.propose_edit(0, input_column(Cell::txt_kor), "2500"), "Edit hull").done);
    history.push(view, view.propose_removal({1, 2}), "Remove 2 ships");
    EXPECT_EQ(names_in(view.fleet(), view.shown()), (std::vector<std::string>{"Victory", "Wreck"}));
    EXPECT_FALSE(history.clean());
    EXPECT_EQ(history.undo_name(), "Remove 2 ships");
    ASSERT_TRUE(history.undo(view));
    EXPECT_EQ(view.shown().size(), 4u);
    EXPECT_EQ(history.redo_name(), "Remove 2 ships");
    ASSERT_TRUE(history.undo(view));
    EXPECT_TRUE(history.clean());
    EXPECT_EQ(view.fleet().csv(), saved);
    ASSERT_TRUE(history.redo(view));
    EXPECT_EQ(view.fleet().text(0, view.fleet().input_column(Cell::txt_kor)), "2500");
    history.set_clean();
    ASSERT_TRUE(history.undo(view));
    calc::ShipInputs ship('.');
    ASSERT_TRUE(history.push(view, view.propose_addition(ship.view(), "New"), "Add New").done);
    EXPECT_FALSE(history.can_redo());
    EXPECT_FALSE(history.clean());  // where it was saved cannot be reached again
    ASSERT_TRUE(history.undo(view));
    EXPECT_FALSE(history.clean());
    EXPECT_EQ(view.fleet().csv(), saved);  // the added ship undone: written nowhere
}

// A change proposed changes nothing, whatever it is: the same rows shown,
// written and measured; a refused one has no revision. Applied, it is made,
// and its revision undoes it and does it again.
TEST(FleetView, AProposalChangesNothingUntilApplied) {
    FleetView view(read(kFleet));
    calc::ShipInputs ship = calc::with_separator(view.fleet().ship(1), '.');
    ship.text(Cell::txt_kor) = "22500";  // the Sloop, with the largest total there would be
    const std::string before = view.fleet().csv();
    const std::size_t rows = view.fleet().size();
    const std::vector<std::uint32_t> shown = view.shown();
    const double largest = view.largest(kTotal);
    const std::size_t hull = input_column(Cell::txt_kor);
    std::size_t caliber = 0;
    while (shipmark::form::kFleetColumns[caliber].kind != shipmark::form::FleetColumn::caliber) ++caliber;
    struct Case {
        const char* what;
        shipmark::form::Proposal proposal;
        bool done;
    };
    Case cases[] = {
        {"an edit", view.propose_edit(shown[0], hull, "1"), true},
        {"an addition", view.propose_addition(ship.view(), "Largest"), true},
        {"a removal", view.propose_removal({shown[0], shown[1]}), true},
        {"a result typed", view.propose_edit(shown[0], kTotal, "100"), false},
        {"a caliber not in the list", view.propose_edit(shown[0], caliber, "33"), false},
        {"a removal of no ship", view.propose_removal({}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.proposal.change.done, c.done);
        EXPECT_EQ(c.proposal.revision.empty(), !c.done);
        EXPECT_EQ(c.proposal.change.reason.empty(), c.done);
        EXPECT_EQ(view.fleet().csv(), before);
        EXPECT_EQ(view.fleet().size(), rows);  // an addition leaves no row behind
        EXPECT_EQ(view.shown(), shown);
        EXPECT_EQ(view.largest(kTotal), largest);
    }
    view.apply(cases[1].proposal.revision);
    EXPECT_EQ(names_in(view.fleet(), view.shown()).front(), "Largest");
    EXPECT_GT(view.largest(kTotal), largest);
    view.undo(cases[1].proposal.revision);
    EXPECT_EQ(view.fleet().csv(), before);
    EXPECT_EQ(view.largest(kTotal), largest);
    view.apply(cases[1].proposal.revision);
    EXPECT_EQ(names_in(view.fleet(), view.shown()).front(), "Largest");
}

// What the changes are called, in the window's menu and on the page alike.
TEST(FleetView, ChangesNames) {
    FleetView view(read(kFleet));
    EXPECT_EQ(shipmark::form::edit_name(input_column(Cell::txt_kor)), "Edit hull");
    EXPECT_EQ(shipmark::form::edit_name(kTotal), "Edit total");
    EXPECT_EQ(shipmark::form::next_ship_name(view.fleet()), "ship 5");
    EXPECT_EQ(shipmark::form::addition_name("ship 5"), "Add ship 5");
    EXPECT_EQ(shipmark::form::removal_name(1), "Remove 1 ship");
    EXPECT_EQ(shipmark::form::removal_name(2), "Remove 2 ships");
}

// Black text on every bar keeps a contrast of at least 4.5:1 (WCAG's
// relative luminance, worked out from the bar's colour).
TEST(FleetTable, TextOnEveryBarIsReadable) {
    auto linear = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    for (const auto& column : shipmark::form::kFleetColumns) {
        const auto colour = shipmark::form::mark_colour(column.cell);
        if (!colour || (column.kind != shipmark::form::FleetColumn::mark && column.kind != shipmark::form::FleetColumn::total))
            continue;
        const auto tint = shipmark::form::bar_tint(*colour);
        const double luminance = 0.2126 * linear(tint.r) + 0.7152 * linear(tint.g) + 0.0722 * linear(tint.b);
        EXPECT_GE((luminance + 0.05) / 0.05, 4.5) << calc::cell_name(column.cell);
    }
}

// The rater names every input text that is not a number, as reading each
// one would, though it reads only those whose percentage came out "0" or
// empty (the proof at name_texts_that_are_not_numbers): random records,
// fixed seed, against every input read.
TEST(RowRater, NamesEveryTextThatIsNotANumber) {
    std::vector<std::string> header;
    std::string problems;
    for (const auto& name : shipmark::formats::input_column_names()) header.emplace_back(name);
    const auto layout = shipmark::formats::read_layout(header, ',', false, problems);
    ASSERT_TRUE(layout);
    std::mt19937_64 rng(2902);
    const std::string pieces[] = {"", "0", "5", "14", "35", "66", "100", "363", "900", "1563", "22500", "-3", "1e3",
                                  "12.5", "12,5", "9OO", " 7", "7 ", ".", "x", "1e9999", "0.07"};
    for (const bool strict : {false, true}) {
        const auto format = shipmark::formats::make_row_format(shipmark::formats::OutputFormat::csv, ',', '.', strict,
                                                               header, *layout, 1 << 20);
        shipmark::formats::RowRater rater(format);
        for (int i = 0; i < 20000; ++i) {
            std::vector<std::string> fields(header.size());
            for (std::size_t f = 0; f + 1 < fields.size(); ++f) fields[f] = pieces[rng() % std::size(pieces)];
            fields.back() = rng() % 2 ? "24" : "";
            std::string said;
            const std::vector<std::string_view> views(fields.begin(), fields.end());
            const bool rated = rater.rate(i + 1, i + 2, views.data(), views.size(), "", said);
            // The columns named, and the columns that hold a text that is no number.
            std::vector<std::string> named, expected;
            for (std::size_t at = said.find("column \""); at != std::string::npos; at = said.find("column \"", at + 1))
                named.push_back(said.substr(at + 8, said.find('"', at + 8) - at - 8));
            for (std::size_t f = 0; f + 1 < fields.size(); ++f) {
                if (!fields[f].empty() && !calc::IsNumberText(fields[f], '.')) expected.push_back(header[f]);
            }
            ASSERT_EQ(named, expected) << said;
            if (strict && !expected.empty()) {
                ASSERT_FALSE(rated) << said;
            }
        }
    }
}

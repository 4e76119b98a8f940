// The fleet the window and the page hold: read as the tool reads a file,
// ranked, sorted, filtered, edited, added to, and saved as the tool writes.
#include <gtest/gtest.h>

#include <sstream>

#include "batch/batch.h"
#include "formats/fleet.h"
#include "formats/fleet_view.h"

using calc::Cell;
using shipmark::formats::Fleet;

namespace {

const std::string kHeader = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
const std::string kFleet = kHeader +
                           "Victory,900,14,5,20,500,7,66,100,50,24\n"
                           "Sloop,400,9,3,60,350,5,20,40,4,12\n"
                           "Frigate,2500,12,6,40,1500,40,150,250,36,24\n"
                           "Wreck,9OO,,,,,,,,,\n";

Fleet read(const std::string& text, std::string* problems = nullptr) {
    std::string said;
    auto fleet = Fleet::read(text, {}, said);
    EXPECT_TRUE(fleet.has_value()) << said;
    if (problems) *problems = said;
    return std::move(*fleet);
}

std::string tool_output(const std::string& input, const shipmark::BatchOptions& options = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    shipmark::run_batch(in, out, err, options);
    return out.str();
}

std::vector<std::string> names_in(const Fleet& fleet, const std::vector<std::uint32_t>& order) {
    std::vector<std::string> names;
    for (auto s : order) names.push_back(fleet.name(s));
    return names;
}

}  // namespace

// Saved, a fleet is the tool's output for the same file, byte for byte, in
// each dialect; a bad row is named and left out, as the tool does.
TEST(Fleet, SavedAsTheToolWritesIt) {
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
        EXPECT_EQ(fleet->csv(), tool_output(c.input, c.options)) << c.input;
        // Rated again, the saved file gives itself back.
        auto again = Fleet::read(fleet->csv(), c.dialect, problems);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->csv(), fleet->csv());
    }
    std::string problems;
    const Fleet fleet = read(kFleet + "Bad,900,14,5,20,500,7,66,100,50,33\n", &problems);
    EXPECT_EQ(fleet.size(), 4u);
    EXPECT_EQ(problems,
              "row 4 (line 5): warning: column \"hull\" holds \"9OO\", which is not a number; rated as the window rates it\n"
              "row 5 (line 6): caliber \"33\" is not one of 12, 16, 24, 32, 48 (or empty)\n");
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
    const Fleet bare = read(kHeader.substr(5) + "900,14,5,20,500,7,66,100,50,24\n");
    EXPECT_EQ(bare.name(0), "row 1");
    EXPECT_EQ(bare.name_column(), Fleet::kNone);
}

// Ranked by the total, or by any column: numbers by value, then texts, then
// empty ones; ties in file order. Filtered by name, any case.
TEST(Fleet, RankingSortingAndFiltering) {
    const Fleet fleet = read(kFleet);
    const std::size_t total = fleet.result_column(Cell::lbl_overall_mark);
    EXPECT_EQ(names_in(fleet, ordered_by(fleet, total, true)),
              (std::vector<std::string>{"Frigate", "Victory", "Sloop", "Wreck"}));
    struct Case {
        std::size_t column;
        bool descending;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {fleet.input_column(Cell::txt_kor), false, {"Sloop", "Victory", "Frigate", "Wreck"}},  // "9OO" is a text
        {fleet.input_column(Cell::txt_kor), true, {"Frigate", "Victory", "Sloop", "Wreck"}},
        {fleet.input_column(Cell::txt_frdwnd), false, {"Sloop", "Frigate", "Victory", "Wreck"}},  // empty last
        {0, false, {"Frigate", "Sloop", "Victory", "Wreck"}},
        {0, true, {"Wreck", "Victory", "Sloop", "Frigate"}},
    };
    for (const auto& c : cases) EXPECT_EQ(names_in(fleet, ordered_by(fleet, c.column, c.descending)), c.names) << c.column;
    const auto all = ordered_by(fleet, total, true);
    EXPECT_EQ(names_in(fleet, named_like(fleet, all, "R")), (std::vector<std::string>{"Frigate", "Victory", "Wreck"}));
    EXPECT_EQ(names_in(fleet, named_like(fleet, all, "")).size(), 4u);
}

// Editing a cell rates the ship again; results and unrateable texts are refused.
TEST(Fleet, EditingAndAdding) {
    Fleet fleet = read(kFleet);
    std::string why;
    ASSERT_TRUE(fleet.set_text(0, fleet.input_column(Cell::txt_kor), "2500", why)) << why;
    EXPECT_EQ(fleet.text(0, fleet.result_column(Cell::lbl_kor_prcntage)), "9.82");
    EXPECT_FALSE(fleet.set_text(0, fleet.caliber_column(), "33", why));
    EXPECT_EQ(why, "caliber \"33\" is not one of 12, 16, 24, 32, 48 (or empty)");
    EXPECT_FALSE(fleet.set_text(0, fleet.result_column(Cell::lbl_overall_mark), "100", why));
    EXPECT_TRUE(fleet.set_text(0, 0, "HMS Victory", why));
    EXPECT_EQ(fleet.name(0), "HMS Victory");

    calc::ShipTexts ship{{}, 2};
    ship.edits[static_cast<int>(Cell::txt_kor)] = "900";
    ASSERT_TRUE(fleet.add(ship, "New", why)) << why;
    EXPECT_EQ(fleet.size(), 5u);
    EXPECT_EQ(fleet.name(4), "New");
    EXPECT_EQ(fleet.text(4, fleet.caliber_column()), "24");
    EXPECT_EQ(fleet.text(4, fleet.result_column(Cell::lbl_overall_mark)), "0.78");

    // A new fleet has the tool's columns and the separator's dialect.
    Fleet fresh = Fleet::empty(',');
    ASSERT_TRUE(fresh.add(ship, "Mine", why));
    EXPECT_EQ(fresh.csv().substr(0, 10), "name;hull;");
    EXPECT_EQ(read(fresh.csv()).csv(), fresh.csv());
}

TEST(Fleet, HeaderProblemsAreTheTools) {
    std::string problems;
    EXPECT_FALSE(Fleet::read("name,hull\nx,1\n", {}, problems));
    EXPECT_EQ(problems.substr(0, 30), "header: the input columns \"spe");
    problems.clear();
    EXPECT_FALSE(Fleet::read(std::string("\xFF\xFEn\0", 4), {}, problems));
    EXPECT_EQ(problems, "header: the input is UTF-16 (little-endian) text; save it as UTF-8 (\"CSV UTF-8\") and rate that\n");
}

// The table both front ends show: ranked by total at first, the bars
// scaled to the fleet's largest, headings from the file, the order and the
// filter kept across an added ship; with no name column, rows by number.
TEST(FleetView, RankedBarsHeadingsAndOrderKept) {
    using shipmark::formats::FleetView;
    FleetView view(read(kFleet));
    const std::size_t total = FleetView::kTotalColumn;
    EXPECT_EQ(names_in(view.fleet(), view.shown()), (std::vector<std::string>{"Frigate", "Victory", "Sloop", "Wreck"}));
    EXPECT_EQ(view.share(view.shown()[0], total), 1.0);
    EXPECT_GT(view.share(view.shown()[1], total), 0.0);
    EXPECT_LT(view.share(view.shown()[1], total), 1.0);
    EXPECT_EQ(view.share(view.shown()[3], total), 0.0);
    EXPECT_EQ(view.share(view.shown().front(), 1), 0.0);  // the hull has no bar
    EXPECT_EQ(view.label(0), "name");
    EXPECT_EQ(view.label(1), "hull");
    EXPECT_EQ(FleetView::meaning(total), "total");

    view.sort(0, false);  // by name, A to Z
    view.filter("R");
    EXPECT_EQ(names_in(view.fleet(), view.shown()), (std::vector<std::string>{"Frigate", "Victory", "Wreck"}));
    std::string why;
    calc::ShipInputs ship;
    ship.text(Cell::txt_kor) = "900";
    ASSERT_TRUE(view.add(ship.view(), "Brigantine", why)) << why;
    EXPECT_EQ(names_in(view.fleet(), view.shown()),
              (std::vector<std::string>{"Brigantine", "Frigate", "Victory", "Wreck"}));
    EXPECT_TRUE(view.modified());

    FleetView unnamed(read(kHeader.substr(5) + "900,14,5,20,500,7,66,100,50,24\n400,9,3,60,350,5,20,40,4,12\n"));
    unnamed.sort(0, true);
    EXPECT_EQ(names_in(unnamed.fleet(), unnamed.shown()), (std::vector<std::string>{"row 2", "row 1"}));
}

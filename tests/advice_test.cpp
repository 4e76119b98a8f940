// The advice against ratings made here, one ship at a time: every row it
// gives re-rated on fresh cells, every total change recomputed in
// hundredths, best values and targets against every value of the grid.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/advice/advice.h"
#include "calc/advice/decimal_math.h"
#include "calc/advice/explanations.h"
#include "calc/rules/input_ranges.h"
#include "calc/text/number_text.h"

namespace {

using calc::Cell;
using calc::ShipInputs;
using calc::advice::Advice;
using calc::advice::ChangeKind;
using calc::advice::Variant;

ShipInputs ship_of(std::initializer_list<std::pair<Cell, const char*>> texts, std::optional<int> caliber,
                   char separator = '.') {
    ShipInputs ship(separator);
    for (const auto& [cell, text] : texts) ship.text(cell) = text;
    ship.caliber = caliber;
    return ship;
}

// The README's ship: total 31.58.
ShipInputs readme_ship(char separator = '.') {
    return ship_of({{Cell::txt_kor, "900"}, {Cell::txt_frdwnd, "14"}, {Cell::txt_bdwnd, "5"}, {Cell::txt_man, "20"},
                    {Cell::txt_tr, "500"}, {Cell::txt_ek_min, "7"}, {Cell::txt_ek_opt, "66"}, {Cell::txt_ek_max, "100"},
                    {Cell::txt_or, "50"}},
                   2, separator);
}

std::vector<ShipInputs> table_of_ships() {
    std::vector<ShipInputs> ships = {
        readme_ship(),
        readme_ship(','),
        // At the bounds, between grid values, with an exponent.
        ship_of({{Cell::txt_kor, "22500"}, {Cell::txt_frdwnd, "21.1"}, {Cell::txt_bdwnd, "0.8"}, {Cell::txt_man, "14"},
                 {Cell::txt_tr, "8500"}, {Cell::txt_ek_min, "5"}, {Cell::txt_ek_opt, "35"}, {Cell::txt_ek_max, "1563"},
                 {Cell::txt_or, "37.2519"}},
                4),
        ship_of({{Cell::txt_kor, "323"}, {Cell::txt_frdwnd, "9.777e+00"}, {Cell::txt_bdwnd, "10.5"}, {Cell::txt_man, "81"},
                 {Cell::txt_tr, "300.5"}, {Cell::txt_ek_min, "20"}, {Cell::txt_ek_opt, "200"}, {Cell::txt_ek_max, "400"},
                 {Cell::txt_or, "100"}},
                0),
        // Rejected inputs: out of range, not numbers, empty; a crew the gate refuses.
        ship_of({{Cell::txt_kor, "22501"}, {Cell::txt_frdwnd, "abc"}, {Cell::txt_man, "13.99"}, {Cell::txt_tr, "500"},
                 {Cell::txt_ek_min, "80"}, {Cell::txt_ek_opt, "66"}, {Cell::txt_ek_max, "100"}, {Cell::txt_or, "-1"}},
                std::nullopt),
        // A crew the gate lets through but the minimum's share does not.
        ship_of({{Cell::txt_kor, "5000"}, {Cell::txt_ek_min, "60"}, {Cell::txt_ek_opt, "70"}, {Cell::txt_ek_max, "100"},
                 {Cell::txt_or, "20"}},
                1),
        // Crews between whole numbers: grids of a tenth, cut where the thirds change.
        ship_of({{Cell::txt_kor, "1500"}, {Cell::txt_ek_min, "12.5"}, {Cell::txt_ek_opt, "140.5"}, {Cell::txt_ek_max, "212.3"},
                 {Cell::txt_or, "30"}},
                3),
        ShipInputs('.'),
    };
    return ships;
}

struct Rated {
    std::array<std::string, calc::kCellCount> shown;
    bool rated;
};

Rated rate(const ShipInputs& ship) {
    calc::MemoryCells cells(ship.separator);
    Rated rated{{}, true};
    try {
        calc::rate_ship(cells, ship.view());
    } catch (const std::exception&) {
        rated.rated = false;
    }
    for (int c = 0; c < calc::kCellCount; ++c) rated.shown[c] = std::string(cells.shown(static_cast<Cell>(c)));
    return rated;
}

// A total in hundredths (every total the rules write here has at most two decimals).
std::int64_t hundredths(std::string text, char separator) {
    const std::size_t at = text.find(separator);
    std::string decimals = at == std::string::npos ? "" : text.substr(at + 1);
    if (at != std::string::npos) text.erase(at);
    decimals.resize(2, '0');
    const bool negative = !text.empty() && text[0] == '-';
    const std::int64_t whole = std::stoll(negative ? text.substr(1) : text);
    const std::int64_t n = whole * 100 + std::stoll(decimals);
    return negative ? -n : n;
}

std::string change_in_hundredths(std::int64_t n, char separator) {
    if (n == 0) return "0";
    std::string text = calc::advice::steps_text(n < 0 ? -n : n, 2, separator);
    return (n < 0 ? "-" : "+") + text;
}

const std::string& total_of(const std::array<std::string, calc::kCellCount>& shown) {
    return shown[static_cast<int>(Cell::lbl_overall_mark)];
}

TEST(Advice, EveryRowIsTheRatingOfItsShipAndItsChangeTheDifferenceOfTheTotals) {
    for (const ShipInputs& ship : table_of_ships()) {
        const Advice advice = calc::advice::advise(ship.view(), "150");
        const Rated given = rate(ship);
        ASSERT_EQ(advice.ship.shown, given.shown);
        std::vector<const Variant*> rows;
        for (const Variant& v : advice.changes) rows.push_back(&v);
        for (const auto& answer : advice.targets)
            if (answer.variant) rows.push_back(&*answer.variant);
        for (const Variant* v : rows) {
            SCOPED_TRACE(v->words);
            const Rated again = rate(v->ship);
            EXPECT_EQ(v->shown, again.shown);
            EXPECT_EQ(v->total_change, change_in_hundredths(hundredths(total_of(again.shown), ship.separator) -
                                                                hundredths(total_of(given.shown), ship.separator),
                                                            ship.separator));
        }
        for (std::size_t i = 1; i < advice.changes.size(); ++i)
            EXPECT_GE(hundredths(advice.changes[i - 1].total_change, ship.separator),
                      hundredths(advice.changes[i].total_change, ship.separator));
    }
}

TEST(Advice, TheReadmeShipsChangesAreThoseRatedOneByOne) {
    const Advice advice = calc::advice::advise(readme_ship().view());
    EXPECT_EQ(advice.ship.total(), "31.58");
    auto change = [&](ChangeKind kind, std::optional<Cell> edit, const std::string& words) -> const Variant* {
        for (const Variant& v : advice.changes)
            if (v.kind == kind && v.edit == edit && v.words == words) return &v;
        return nullptr;
    };
    const struct {
        ChangeKind kind;
        std::optional<Cell> edit;
        const char* words;
        const char* total_change;
    } expected[] = {
        {ChangeKind::caliber, std::nullopt, "caliber 24 to 48", "+100"},
        {ChangeKind::caliber, std::nullopt, "caliber 24 to 32", "0"},
        {ChangeKind::up, Cell::txt_or, "guns +10 %: 50 to 55", "+2.5"},
        {ChangeKind::up, Cell::txt_kor, "hull +10 %: 900 to 990", "+0.57"},
        // 7.7 on the grid of whole crews.
        {ChangeKind::up, Cell::txt_ek_min, "minimum crew +10 %: 7 to 8", "-0.01"},
        {ChangeKind::up, Cell::txt_ek_max, "maximum crew +10 %: 100 to 110", "-0.2"},
        {ChangeKind::up, Cell::txt_frdwnd, "first speed value +10 %: 14 to 15.4", nullptr},
    };
    for (const auto& e : expected) {
        const Variant* v = change(e.kind, e.edit, e.words);
        ASSERT_NE(v, nullptr) << e.words;
        if (e.total_change) EXPECT_EQ(v->total_change, e.total_change) << e.words;
    }
    // The hull's best is the lowest of the highest totals' plateau, the nearest to 900.
    EXPECT_EQ(advice.changes.front().words, "hull at its best: 900 to 22499");
    EXPECT_EQ(advice.best_change, "The best single change: hull at its best: 900 to 22499, total +136.29 to 167.87.");
}

// The best value and the target of each input by rating every value of its
// grid (and, for the crew, asking the gate of every one).
TEST(Advice, BestValuesAndTargetsAreThoseOfTheWholeGrid) {
    for (const ShipInputs& ship : table_of_ships()) {
        const Rated given = rate(ship);
        const std::int64_t target = hundredths(total_of(given.shown), ship.separator) + 150;
        const std::string target_text = calc::advice::steps_text(target, 2, ship.separator);
        const Advice advice = calc::advice::advise(ship.view(), target_text);
        for (int e = 0; e < calc::kEditCount; ++e) {
            const Cell edit = static_cast<Cell>(e);
            SCOPED_TRACE(std::string(calc::cell_name(edit)) + " of a ship with hull " + ship.edits[0]);
            const calc::advice::Grid grid = calc::advice::grid_of(edit, ship.edits[e], ship.separator);
            const bool crew = edit == Cell::txt_ek_min || edit == Cell::txt_ek_opt || edit == Cell::txt_ek_max;
            // Today on the grid: the nearest grid value, where the typed value is in range.
            std::optional<std::int64_t> today;
            calc::Extended value;
            const calc::InputRange& range = calc::input_range(edit);
            if (calc::TryStrToFloat(ship.edits[e], ship.separator, value) && value >= range.lowest && value <= range.highest)
                today = calc::advice::nearest_step(*calc::ExactDecimal(ship.edits[e], ship.separator), 10, grid.decimals);
            std::optional<std::int64_t> best_total, best, reaching;
            auto distance = [&](std::int64_t s) { return today ? (s > *today ? s - *today : *today - s) : s - grid.lowest; };
            for (std::int64_t s = grid.lowest; s <= grid.highest; ++s) {
                ShipInputs changed = ship;
                changed.edits[e] = calc::advice::steps_text(s, grid.decimals, ship.separator);
                if (crew) {
                    calc::Extended min, opt, max;
                    auto read = [&](Cell c, calc::Extended& v) {
                        return calc::TryStrToFloat(changed.edits[static_cast<int>(c)], ship.separator, v);
                    };
                    if (!read(Cell::txt_ek_min, min) || !read(Cell::txt_ek_opt, opt) || !read(Cell::txt_ek_max, max) ||
                        !calc::crew_maximum_passes(max) || !calc::crew_order_passes(min, opt, max))
                        continue;
                }
                const std::int64_t total = hundredths(total_of(rate(changed).shown), ship.separator);
                if (!best_total || total > *best_total || (total == *best_total && distance(s) < distance(*best))) {
                    best_total = total;
                    best = s;
                }
                if (total >= target && (!reaching || distance(s) < distance(*reaching))) reaching = s;
            }
            const calc::advice::Curve& curve = advice.curves[static_cast<std::size_t>(e < 8 ? e : 9)];
            ASSERT_EQ(curve.edit, edit);
            const Variant* best_row = nullptr;
            for (const Variant& v : advice.changes)
                if (v.kind == ChangeKind::best && v.edit == edit) best_row = &v;
            if (!best) {
                EXPECT_EQ(curve.best, -1);
                EXPECT_EQ(best_row, nullptr);
            } else {
                const std::string best_text = calc::advice::steps_text(*best, grid.decimals, ship.separator);
                ASSERT_GE(curve.best, 0);
                if (best_row) {
                    EXPECT_EQ(best_row->ship.edits[e], best_text);
                } else {
                    ASSERT_TRUE(calc::ExactDecimal(ship.edits[e], ship.separator));
                    EXPECT_EQ(calc::advice::compare(*calc::ExactDecimal(ship.edits[e], ship.separator),
                                                    *calc::ExactDecimal(best_text, ship.separator)),
                              0);
                }
            }
            const calc::advice::TargetAnswer* answer = nullptr;
            for (const auto& a : advice.targets)
                if (a.edit == edit) answer = &a;
            ASSERT_NE(answer, nullptr);
            if (reaching) {
                ASSERT_TRUE(answer->variant) << answer->words;
                EXPECT_EQ(answer->variant->ship.edits[e], calc::advice::steps_text(*reaching, grid.decimals, ship.separator));
            } else {
                EXPECT_FALSE(answer->variant) << answer->words;
            }
        }
    }
}

TEST(DecimalMath, DifferencesStepsAndTexts) {
    auto d = [](const char* text) { return *calc::ExactDecimal(text, '.'); };
    using calc::advice::difference;
    using calc::advice::signed_text;
    EXPECT_EQ(signed_text(difference(d("34.08"), d("31.58")), '.'), "+2.5");
    EXPECT_EQ(signed_text(difference(d("31.38"), d("31.58")), ','), "-0,2");
    EXPECT_EQ(signed_text(difference(d("31.58"), d("31.58")), '.'), "0");
    EXPECT_EQ(signed_text(difference(d("0.05"), d("-1")), '.'), "+1.05");
    EXPECT_EQ(signed_text(difference(d("-1"), d("0.05")), '.'), "-1.05");
    EXPECT_EQ(signed_text(difference(d("1E-5"), d("0")), '.'), "+0.00001");
    EXPECT_EQ(signed_text(difference(d("1e3"), d("0.5")), '.'), "+999.5");
    EXPECT_EQ(calc::advice::compare(d("10.5"), d("10.50")), 0);
    EXPECT_LT(calc::advice::compare(d("-2"), d("-1")), 0);
    const struct {
        const char* value;
        int tenths, decimals;
        std::int64_t steps;
    } steps[] = {
        {"900", 11, 0, 990},   {"7", 11, 0, 8},      {"5", 11, 0, 6},   {"14", 11, 1, 154},  {"9.777e+00", 10, 2, 978},
        {"37.2519", 10, 2, 3725}, {"0.45", 11, 1, 5}, {"0.44", 11, 1, 5}, {"0.4", 11, 0, 0}, {"0.5", 9, 0, 0},
        {"1563", 11, 0, 1719}, {"0.0000000001", 10, 2, 0},
    };
    for (const auto& s : steps)
        EXPECT_EQ(calc::advice::nearest_step(d(s.value), s.tenths, s.decimals), s.steps) << s.value << " * " << s.tenths;
    EXPECT_EQ(calc::advice::nearest_step(d("1e30"), 10, 2), std::nullopt);
    // Rounded up past 15 digits: no count, as for the text written from the count below it.
    EXPECT_EQ(calc::advice::nearest_step(d("99999999999999.97"), 10, 1), std::nullopt);
    EXPECT_EQ(calc::advice::nearest_step(d("99999999999999.97"), 10, 0), 100000000000000);
    EXPECT_EQ(calc::advice::steps_text(154, 1, ','), "15,4");
    EXPECT_EQ(calc::advice::steps_text(5, 2, '.'), "0.05");
    EXPECT_EQ(calc::advice::steps_text(150, 2, '.'), "1.5");
}

TEST(Advice, GridsFollowTheTypedValueAndTheBounds) {
    const struct {
        Cell edit;
        const char* typed;
        int decimals;
    } cases[] = {
        {Cell::txt_kor, "900", 0}, {Cell::txt_kor, "900.5", 1}, {Cell::txt_frdwnd, "14", 1}, {Cell::txt_or, "37.25", 2},
        {Cell::txt_or, "37.2519", 2}, {Cell::txt_or, "9.777e+00", 2}, {Cell::txt_kor, "abc", 0}, {Cell::txt_bdwnd, "", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(calc::advice::grid_of(c.edit, c.typed, '.').decimals, c.decimals) << c.typed;
}

TEST(InputRanges, TheBoundsTextsReadAsTheRulesBounds) {
    for (const calc::InputRange& range : calc::kInputRanges) {
        EXPECT_EQ(calc::StrToFloat(range.lowest_text, '.'), range.lowest) << range.lowest_text;
        EXPECT_EQ(calc::StrToFloat(range.highest_text, '.'), range.highest) << range.highest_text;
    }
}

}  // namespace

namespace {

TEST(Explanations, SayTheRangesAndTheMarksFromTheRulesTables) {
    using calc::advice::input_explanation;
    using calc::advice::mark_explanation;
    EXPECT_EQ(input_explanation(Cell::txt_kor),
              "hull: accepted from 323 to 22500, best at the highest; feeds the speed (C), manoeuvrability (M) and "
              "hull (K) marks");
    EXPECT_EQ(input_explanation(Cell::txt_bdwnd),
              "second speed value: accepted from 0.8 to 10.5, best at the highest; feeds the speed (C) mark");
    EXPECT_EQ(input_explanation(Cell::txt_ek_min),
              "minimum crew: rated from 5 to 363 where it is 0.07 to 0.567 of the maximum crew, best at the least; "
              "feeds the crew (E) mark");
    EXPECT_EQ(mark_explanation(Cell::lbl_sk_mark), "speed mark (C): from the hull, first speed value and second speed value");
    EXPECT_EQ(mark_explanation(Cell::lbl_or_mark), "guns mark (O): from the guns and caliber");
    EXPECT_EQ(mark_explanation(Cell::lbl_overall_mark), "total (All): the sum of the six marks; higher is better");
    EXPECT_EQ(calc::advice::caliber_explanation(),
              "caliber: one of 12 (factor 20), 16 (factor 70), 24 (factor 100), 32 (factor 100) and 48 (factor 500); "
              "feeds the guns (O) mark with the guns");
}

}  // namespace

// The rules decided in double precision against the extended rules alone,
// byte for byte: every cell's text, the error raised and the unread inputs,
// on ships dense in the cases a bound must get right - inputs at exact
// half-hundredths of each percentage, one and two ulps either side of them
// and of every range limit, the limits themselves, texts of 3 to 25 digits
// and with exponents - and on realistic fleets, whose fallback rate is
// checked too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calc/arith/errors.h"
#include "calc/rules/evaluation.h"
#include "calc/rules/formulas.h"
#include "calc/rules/mark_ties.h"
#include "calc/text/number_text.h"
#include "calc/rules/ship.h"
#include "tests/both_paths.h"

namespace {

using calc::Cell;

using both_paths::rate;
using both_paths::Rated;
using both_paths::Ship;

// Both paths on one ship; false (with the difference reported) where they differ.
void expect_same_both_ways(const Ship& ship, char separator, calc::EvaluationCounts& counts) {
    const Rated fast = rate(ship, separator, calc::Evaluation(calc::Path::fastest, &counts));
    const Rated reference = rate(ship, separator, calc::Evaluation(calc::Path::extended_only, nullptr));
    std::string inputs;
    for (const auto& text : ship.edits) inputs += "[" + text + "]";
    ASSERT_EQ(fast.error, reference.error) << inputs;
    ASSERT_EQ(fast.unread, reference.unread) << inputs;
    for (int i = 0; i < calc::kCellCount; ++i)
        ASSERT_EQ(fast.texts[i], reference.texts[i]) << calc::kCells[i].name << " " << inputs;
}

std::string with_separator(std::string text, char separator) {
    for (char& c : text)
        if (c == '.') c = separator;
    return text;
}

// a + (2k + 1) b / (2 10^m), written exactly with m + 1 digits after the
// separator: the input whose percentage is exactly k + 1/2 hundredths for
// the linear rules, (v - a) / w * 100 with b / 10^m = w / 100.
std::string half_hundredth_input(std::int64_t a, std::int64_t b, int m, std::int64_t k) {
    std::int64_t scale = 1;
    for (int i = 0; i <= m; ++i) scale *= 10;
    const std::int64_t units = a * scale + (2 * k + 1) * b * 5;  // over 10^(m + 1)
    std::string digits = std::to_string(units);
    while (static_cast<int>(digits.size()) <= m + 1) digits = "0" + digits;
    return digits.substr(0, digits.size() - (m + 1)) + "." + digits.substr(digits.size() - (m + 1));
}

std::string g(double v, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
    return buffer;
}

// Texts around a value x: the double nearest to it and one and two ulps
// either side, in 17 and 25 significant digits, and its decimal nudged by
// 10^-j in the last places of an extended value.
void add_around(std::vector<std::string>& texts, double x, std::string_view exact = {}) {
    double below = x, above = x;
    for (int step = 0; step <= 2; ++step) {
        for (double v : {below, above}) {
            texts.push_back(g(v, 17));
            texts.push_back(g(v, 25));
            texts.push_back(g(v, 9));
        }
        below = std::nextafter(below, -INFINITY);
        above = std::nextafter(above, INFINITY);
    }
    if (!exact.empty()) {
        const std::string base(exact);
        const std::string point = base.find('.') == std::string::npos ? base + "." : base;
        for (int j = 12; j <= 22; j += 2) {
            texts.push_back(point + std::string(static_cast<std::size_t>(j - static_cast<int>(point.size() - point.find('.'))), '0') + "1");
            texts.push_back(base);
        }
    }
}

struct RowFacts {
    Cell edit;
    double lowest, highest;
    const char* lowest_text;
    const char* highest_text;
    std::int64_t a, b;  // the half-hundredth inputs of a linear rule (b = 0: not linear)
    int m;
};

const RowFacts kRows[] = {
    {Cell::txt_kor, 323, 22500, "323", "22500", 323, 22177, 4},
    {Cell::txt_frdwnd, 5, 21.1, "5", "21.1", 5, 161, 5},
    {Cell::txt_bdwnd, 0.8, 10.5, "0.8", "10.5", 0, 97, 5},  // a = 0.8: added below
    {Cell::txt_man, 14, 81, "14", "81", 14, 67, 4},
    {Cell::txt_tr, 300, 8500, "300", "8500", 0, 0, 0},
    {Cell::txt_or, 0, 100, "0", "100", 0, 100, 4},
};

// The texts that go into one input, dense in its boundaries.
std::vector<std::string> boundary_texts(const RowFacts& row, std::mt19937_64& rng) {
    std::vector<std::string> texts;
    add_around(texts, row.lowest, row.lowest_text);
    add_around(texts, row.highest, row.highest_text);
    texts.push_back(std::string(row.highest_text) + "e0");
    texts.push_back(" " + std::string(row.lowest_text) + " ");
    texts.push_back("+" + std::string(row.lowest_text));
    texts.push_back(std::string(row.lowest_text) + "000e-3");
    texts.push_back("0.00" + std::string(row.highest_text) + "E3");
    texts.push_back("-0");
    texts.push_back("1e-22");
    texts.push_back("1e23");
    for (int i = 0; i < 300; ++i) {
        // Exact half-hundredths, and the doubles next to them.
        std::string text;
        if (row.b != 0) {
            const std::int64_t k = static_cast<std::int64_t>(rng() % 10000);
            text = half_hundredth_input(row.a, row.b, row.m, k);
            if (row.edit == Cell::txt_bdwnd) {  // 0.8 + ...: add 0.8 to the fraction's digits
                const double v = 0.8 + (2 * k + 1) * 97 / 2e6;
                text = g(v, 12);
                add_around(texts, 0.8 + (2.0 * k + 1) * 97 / 2e6);
            } else {
                add_around(texts, std::strtod(text.c_str(), nullptr));
            }
        } else {
            // The hold's percentage is quadratic: its half-hundredths found numerically.
            const double target = (static_cast<double>(rng() % 10000) + 0.5) / 100;
            double lo = 300, hi = 8500;
            for (int step = 0; step < 200; ++step) {
                const double mid = (lo + hi) / 2;
                ((mid - 300) / 8200 * 100 * (2 - mid / 8500) < target ? lo : hi) = mid;
            }
            add_around(texts, lo);
            text = g(lo, 15);
        }
        texts.push_back(text);
        // 3 to 25 digits, and exponents.
        const double v = row.lowest + (row.highest - row.lowest) * static_cast<double>(rng() % 1000001) / 1e6;
        texts.push_back(g(v, 3 + static_cast<int>(rng() % 23)));
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*e", static_cast<int>(rng() % 18), v);
        texts.push_back(buffer);
    }
    return texts;
}

// A realistic ship, as the generated fleets hold them.
Ship realistic_ship(std::mt19937_64& rng) {
    auto in = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<std::uint64_t>(hi - lo + 1)); };
    auto tenths = [&](int lo, int hi) {
        const int v = in(lo, hi);
        return std::to_string(v / 10) + (v % 10 ? "." + std::to_string(v % 10) : "");
    };
    Ship ship;
    const int max = in(30, 1600);
    const int opt = in(max / 3, max);
    const int min = in(1, std::max(1, opt));
    ship.edits[static_cast<int>(Cell::txt_kor)] = std::to_string(in(300, 23000));
    ship.edits[static_cast<int>(Cell::txt_frdwnd)] = tenths(40, 220);
    ship.edits[static_cast<int>(Cell::txt_bdwnd)] = tenths(5, 110);
    ship.edits[static_cast<int>(Cell::txt_man)] = std::to_string(in(10, 85));
    ship.edits[static_cast<int>(Cell::txt_tr)] = std::to_string(in(250, 9000));
    ship.edits[static_cast<int>(Cell::txt_ek_min)] = std::to_string(min);
    ship.edits[static_cast<int>(Cell::txt_ek_opt)] = std::to_string(opt);
    ship.edits[static_cast<int>(Cell::txt_ek_max)] = std::to_string(max);
    ship.edits[static_cast<int>(Cell::txt_or)] = std::to_string(in(0, 104));
    const int caliber = in(0, 5);
    if (caliber < 5) ship.caliber = caliber;
    return ship;
}

TEST(DoublePath, BoundaryDenseShipsRateAsTheExtendedRules) {
    std::mt19937_64 rng(3801);
    calc::EvaluationCounts counts;
    for (const RowFacts& row : kRows) {
        for (const std::string& text : boundary_texts(row, rng)) {
            for (char separator : {'.', ','}) {
                Ship ship = realistic_ship(rng);
                ship.edits[static_cast<int>(row.edit)] = with_separator(text, separator);
                for (auto& edit : ship.edits) edit = with_separator(edit, separator);
                expect_same_both_ways(ship, separator, counts);
                if (HasFatalFailure()) return;
            }
        }
    }
    // Every rule decided in double somewhere, and handed to extended somewhere.
    if (calc::kDoublePathAvailable) {
        for (int kind = 0; kind < calc::kRuleKindCount; ++kind) {
            EXPECT_LT(counts.in_extended[kind], counts.evaluated[kind]) << calc::kRuleKindNames[kind];
        }
    }
}

// n / den as a decimal text, exactly (den a power of ten).
std::string decimal_of(std::int64_t n, std::int64_t den) {
    int places = 0;
    for (std::int64_t d = den; d > 1; d /= 10) ++places;
    std::string digits = std::to_string(n);
    while (static_cast<int>(digits.size()) <= places) digits = "0" + digits;
    return places == 0 ? digits : digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
}

// The crew's three texts, dense in what its gates and thirds turn on: the
// maximum at its limits and where a third lies at a half; the optimum at
// the rounded thirds, at the maximum and at its own lowest; the minimum at
// its limits, at the optimum and where its share of the maximum is exactly
// a limit share; each also one and two ulps away, in other forms, and with
// exponents.
TEST(DoublePath, CrewBoundariesRateAsTheExtendedRules) {
    std::mt19937_64 rng(3804);
    calc::EvaluationCounts counts;
    std::vector<std::string> maxima;
    add_around(maxima, 35, "35");
    add_around(maxima, 1563, "1563");
    // Where the limit shares of the maximum are doubles: 0.567 of a multiple
    // of 125, 0.07 of a multiple of 25.
    for (int k = 1; k <= 12; ++k) maxima.push_back(std::to_string(125 * k));
    for (int k = 2; k <= 62; k += 6) maxima.push_back(std::to_string(25 * k));
    for (int i = 0; i < 60; ++i) {
        const std::int64_t k = 12 + static_cast<std::int64_t>(rng() % 509);
        maxima.push_back(decimal_of(30 * k + 15, 10));        // a third at k + 1/2
        maxima.push_back(decimal_of(150 * k + 75, 100));      // two thirds at k + 1/2
        maxima.push_back(std::to_string(35 + rng() % 1529));  // whole, as most are
        maxima.push_back(decimal_of(3500 + static_cast<std::int64_t>(rng() % 152801), 100));
        maxima.push_back(g(35 + static_cast<double>(rng() % 152801) / 100, 3) );
    }
    for (const std::string& max_text : maxima) {
        const double max = std::strtod(max_text.c_str(), nullptr);
        std::vector<std::string> optima = {max_text, max_text + "e0", "0" + max_text, "35"};
        add_around(optima, std::nearbyint(max * 2 / 3));
        add_around(optima, std::nearbyint(max / 3));
        add_around(optima, 35);
        optima.push_back(g(35 + (max - 35) * static_cast<double>(rng() % 1000) / 1000, 6));
        const bool whole = max_text.find_first_not_of("0123456789") == std::string::npos;
        std::vector<std::string> minima = {"5", "363", "4.999", "363.0001"};
        add_around(minima, max * 0.07);
        add_around(minima, max * 0.567);
        std::vector<std::string> shares;  // exactly 0.07 and 0.567 of the maximum
        if (whole) {
            shares.push_back(decimal_of(std::stoll(max_text) * 7, 100));
            shares.push_back(decimal_of(std::stoll(max_text) * 567, 1000));
        }
        minima.insert(minima.end(), shares.begin(), shares.end());
        for (std::size_t i = 0; i < optima.size(); ++i) {
            for (int j = 0; j < 4; ++j) {
                if (j == 3 && shares.empty()) continue;
                Ship ship = realistic_ship(rng);
                ship.edits[static_cast<int>(Cell::txt_ek_max)] = max_text;
                ship.edits[static_cast<int>(Cell::txt_ek_opt)] = optima[i];
                ship.edits[static_cast<int>(Cell::txt_ek_min)] =
                    j == 0 ? optima[i] : j == 3 ? shares[i % 2] : minima[rng() % minima.size()];
                if (j == 2) ship.edits[static_cast<int>(Cell::txt_ek_opt)] = optima[rng() % optima.size()];
                const char separator = rng() % 2 ? '.' : ',';
                for (auto& edit : ship.edits) edit = with_separator(edit, separator);
                expect_same_both_ways(ship, separator, counts);
                if (HasFatalFailure()) return;
            }
        }
    }
    const int crew = static_cast<int>(calc::RuleKind::crew_percentages);
    if (calc::kDoublePathAvailable) EXPECT_LT(counts.in_extended[crew], counts.evaluated[crew]);
    EXPECT_GT(counts.in_extended[crew], 0u);
}

// Ships whose percentages land on many exact half-hundredths of the marks:
// every input a whole or a tenth, all over its range and beyond.
TEST(DoublePath, ShipsOfWholeInputsRateAsTheExtendedRules) {
    std::mt19937_64 rng(3802);
    calc::EvaluationCounts counts;
    for (int i = 0; i < 100000; ++i) {
        Ship ship = realistic_ship(rng);
        if (i % 4 == 0) ship.edits[static_cast<int>(Cell::txt_or)] = std::to_string(rng() % 1000) + "." + std::to_string(rng() % 1000);
        expect_same_both_ways(ship, '.', counts);
        if (HasFatalFailure()) return;
    }
}

// On realistic fleets fewer than 1 evaluation in 1,000 of the rules with a
// double path goes to the extended rules.
TEST(DoublePath, RealisticFleetsRarelyFallBack) {
    if (!calc::kDoublePathAvailable) GTEST_SKIP() << "doubles are worked in wider registers here";
    std::mt19937_64 rng(3803);
    calc::EvaluationCounts counts;
    for (int i = 0; i < 20000; ++i) {
        Ship ship = realistic_ship(rng);
        calc::ShipTexts texts{{}, ship.caliber, '.'};
        for (int e = 0; e < calc::kEditCount; ++e) texts.edits[e] = ship.edits[e];
        calc::MemoryCells cells('.');
        calc::rate_ship(cells, texts, calc::Evaluation(calc::Path::fastest, &counts));
    }
    std::uint64_t evaluated = 0, in_extended = 0;
    for (int kind = 0; kind < calc::kRuleKindCount; ++kind) {
        evaluated += counts.evaluated[kind];
        in_extended += counts.in_extended[kind];
    }
    std::string per_rule;
    for (int kind = 0; kind < calc::kRuleKindCount; ++kind)
        per_rule += std::string(calc::kRuleKindNames[kind]) + ": " + std::to_string(counts.in_extended[kind]) + "/" +
                    std::to_string(counts.evaluated[kind]) + "  ";
    EXPECT_LT(in_extended * 1000, evaluated) << in_extended << " of " << evaluated << "\n" << per_rule;
}

// Every entry of the tie tables is the count the extended rule shows: the
// mark of the percentage text of c hundredths, converted and rounded as
// RoundTo rounds it.
template <class Mark>
void expect_ties_as_shown(const calc::MarkTies& ties) {
    for (std::int64_t c = 5; c <= 9995; c += 10) {
        const calc::Extended p = calc::StrToFloat(std::string(calc::HundredthsText(c, '.').view()), '.');
        const std::string shown(calc::RoundToHundredthsText(Mark::of(p).to_double(), '.').view());
        std::int64_t n = 0;
        ASSERT_TRUE(ties.shown_count(c, Mark::kTenthsPerCount, n)) << c;
        EXPECT_EQ(std::string(calc::HundredthsText(n, '.').view()), shown) << c;
    }
    std::int64_t n = 0;
    for (std::int64_t c : {0, 4, 6, 10, 10005, -5}) EXPECT_FALSE(ties.shown_count(c, Mark::kTenthsPerCount, n)) << c;
}

TEST(DoublePath, TieTablesAreTheExtendedRules) {
    expect_ties_as_shown<calc::formulas::HullMark>(calc::kHullMarkTies);
    expect_ties_as_shown<calc::formulas::HoldMark>(calc::kHoldMarkTies);
}

}  // namespace

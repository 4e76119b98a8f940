// The one path every front end takes - a ship rated by calc::rate_ship, and
// events run on MemoryCells - against the plainest reference: the exit
// handlers run one by one, as a user leaves each input, on cells that only
// keep texts. Generated ships and action sequences (fixed seeds) with valid,
// out-of-range and malformed texts, separator changes and Clear all.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/arith/errors.h"
#include "calc/rules/rules.h"
#include "calc/rules/ship.h"
#include "calc/rules/tab_order.h"
#include "calc/text/number_text.h"
#include "tests/plain_cells.h"

namespace {

std::string random_text(std::mt19937_64& rng) {
    static const char* const kOdd[] = {"", " ", "abc", "-", ".", "1e3", "12,5", "-0", "1e5000", " 7 ", "0.005", "+3"};
    switch (rng() % 8) {
        case 0: return kOdd[rng() % std::size(kOdd)];
        case 1: return std::to_string(static_cast<int>(rng() % 2000) - 100);
        case 2: return std::to_string(rng() % 30) + "." + std::to_string(rng() % 100);
        default: return std::to_string(rng() % 23000);
    }
}

struct Ship {
    std::array<std::string, calc::kEditCount> edits;
    std::optional<int> caliber;
};

Ship random_ship(std::mt19937_64& rng, int i) {
    Ship ship;
    for (auto& text : ship.edits) text = random_text(rng);
    if (i % 3 == 0) {  // crew values that pass the gate now and then
        const int max = 35 + static_cast<int>(rng() % 1530);
        const int opt = static_cast<int>(rng() % (max + 1));
        ship.edits[static_cast<int>(calc::Cell::txt_ek_max)] = std::to_string(max);
        ship.edits[static_cast<int>(calc::Cell::txt_ek_opt)] = std::to_string(opt);
        ship.edits[static_cast<int>(calc::Cell::txt_ek_min)] = std::to_string(rng() % (opt + 1));
    }
    const int caliber = static_cast<int>(rng() % 6) - 1;
    if (caliber >= 0) ship.caliber = caliber;
    return ship;
}

// As a user does it: each text typed and its input left, in tab order.
void leave_in_turn(const Ship& ship, PlainCells& cells) {
    for (const calc::FocusStop& stop : calc::kTabOrder) {
        if (stop.kind == calc::FocusStop::edit) {
            cells.type(stop.cell, ship.edits[static_cast<int>(stop.cell)]);
            calc::exit_rule(stop.cell)(cells);
        } else if (stop.kind == calc::FocusStop::caliber_list && ship.caliber) {
            cells.set_item_index(*ship.caliber);
            calc::cbo_kalChange(cells);
        }
    }
}

void expect_same(const calc::Cells& actual, const calc::Cells& expected, const std::string& where) {
    for (calc::Cell cell : calc::all_cells())
        ASSERT_EQ(actual.text(cell), expected.text(cell)) << where << ", " << calc::cell_name(cell);
    ASSERT_EQ(actual.item_index(), expected.item_index()) << where;
}

}  // namespace

TEST(OnePath, RatingAShipEqualsLeavingEachInputInTurn) {
    std::mt19937_64 rng(42);
    calc::MemoryCells one_path(',');  // one set of cells for every ship, as a batch keeps it
    for (int i = 0; i < 20000; ++i) {
        const Ship ship = random_ship(rng, i);
        const char separator = i % 2 ? '.' : ',';
        calc::ShipTexts texts{{}, ship.caliber, separator};
        for (int e = 0; e < calc::kEditCount; ++e) texts.edits[e] = ship.edits[e];
        one_path.set_decimal_separator(separator);
        PlainCells in_turn(separator);
        calc::rate_ship(one_path, texts);
        leave_in_turn(ship, in_turn);
        expect_same(one_path, in_turn, "ship " + std::to_string(i));
    }
}

TEST(OnePath, RatingReportsTheInputsItCouldNotRead) {
    // Against the plain definition: every input whose text is not empty and
    // is no number, whatever its part did with it.
    std::mt19937_64 rng(4343);
    calc::MemoryCells point_cells('.'), comma_cells(',');
    for (int i = 0; i < 20000; ++i) {
        const Ship ship = random_ship(rng, i);
        const char separator = i % 2 ? '.' : ',';
        calc::MemoryCells& cells = separator == '.' ? point_cells : comma_cells;
        calc::ShipTexts texts{{}, ship.caliber, separator};
        for (int e = 0; e < calc::kEditCount; ++e) texts.edits[e] = ship.edits[e];
        const calc::UnreadInputs unread = calc::rate_ship(cells, texts);
        for (int e = 0; e < calc::kEditCount; ++e) {
            const std::string& text = ship.edits[e];
            const bool expected = !text.empty() && !calc::IsNumberText(text, separator);
            ASSERT_EQ(unread[e], expected) << "ship " << i << ", " << calc::cell_name(static_cast<calc::Cell>(e)) << " \""
                                           << text << "\"";
        }
        ASSERT_EQ(calc::unread_inputs(cells), unread);
    }
}

TEST(OnePath, EventsOnTheProgramsCellsEqualThoseOnPlainCells) {
    std::mt19937_64 rng(4242);
    for (int run = 0; run < 300; ++run) {
        calc::MemoryCells cells('.');
        PlainCells plain('.');
        for (int step = 0; step < 200; ++step) {
            const std::string where = "run " + std::to_string(run) + ", step " + std::to_string(step);
            calc::Rule rule = nullptr;
            switch (rng() % 10) {
                case 0: {  // pick
                    const int index = static_cast<int>(rng() % 6) - 1;
                    cells.set_item_index(index);
                    plain.set_item_index(index);
                    rule = calc::cbo_kalChange;
                    break;
                }
                case 1:
                    rule = calc::btn_clear_allClick;
                    break;
                case 2:
                    if (rng() % 4 == 0) {  // the system's separator changes
                        const char separator = "..,;"[rng() % 4];
                        cells.set_decimal_separator(separator);
                        plain.set_decimal_separator(separator);
                    }
                    continue;
                default: {  // type into an edit and leave it
                    const auto edit = static_cast<calc::Cell>(rng() % calc::kEditCount);
                    const std::string text = random_text(rng);
                    cells.type(edit, text);
                    plain.type(edit, text);
                    rule = calc::exit_rule(edit);
                }
            }
            std::string error, plain_error;
            try {
                rule(cells);
            } catch (const calc::Exception& e) {
                error = e.what();
            }
            try {
                rule(plain);
            } catch (const calc::Exception& e) {
                plain_error = e.what();
            }
            ASSERT_EQ(error, plain_error) << where;
            expect_same(cells, plain, where);
        }
    }
}

TEST(OnePath, CaliberItems) {
    EXPECT_EQ(calc::caliber_index("12"), 0);
    EXPECT_EQ(calc::caliber_index("48"), 4);
    EXPECT_EQ(calc::caliber_index("24 "), std::nullopt);
    EXPECT_EQ(calc::caliber_index(""), std::nullopt);
    EXPECT_EQ(calc::caliber_items_text(), "12, 16, 24, 32, 48");
}

// A ship carries its separator: rated on cells of another, its number texts
// are typed in the cells' separator (a text that is not one, as it is), and
// it rates as the same ship written there.
TEST(OnePath, AShipIsTypedInTheCellsSeparator) {
    calc::ShipInputs comma(',');
    comma.text(calc::Cell::txt_kor) = "900";
    comma.text(calc::Cell::txt_frdwnd) = "13,5";
    comma.text(calc::Cell::txt_bdwnd) = "5";
    comma.text(calc::Cell::txt_man) = "2O";  // not a number in either
    comma.caliber = 2;
    calc::ShipInputs full_stop = calc::with_separator(comma.view(), '.');
    EXPECT_EQ(full_stop.text(calc::Cell::txt_frdwnd), "13.5");
    EXPECT_EQ(full_stop.text(calc::Cell::txt_man), "2O");
    EXPECT_EQ(full_stop.separator, '.');

    calc::MemoryCells crossed('.'), native('.');
    calc::rate_ship(crossed, comma.view());
    calc::rate_ship(native, full_stop.view());
    expect_same(crossed, native, "comma ship on full-stop cells");
    EXPECT_EQ(crossed.text(calc::Cell::txt_frdwnd), "13.5");
    EXPECT_EQ(crossed.text(calc::Cell::lbl_sk_mark), native.text(calc::Cell::lbl_sk_mark));
    EXPECT_NE(crossed.text(calc::Cell::lbl_sk_mark), "0");

    calc::ShipTexts unset{{}, std::nullopt, '\0'};
    EXPECT_THROW(calc::rate_ship(crossed, unset), std::invalid_argument);
}

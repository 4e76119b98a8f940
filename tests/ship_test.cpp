// Rating a ship in one pass gives, text for text, what leaving every input in
// turn gives. Reference: the exit handlers run one by one, as the window runs
// them, on generated ships with valid, out-of-range and malformed texts.
#include "ship.h"

#include <gtest/gtest.h>

#include <random>

#include "calc/rules/rules.h"
#include "calc/rules/tab_order.h"

namespace {

std::string random_text(std::mt19937_64& rng) {
    static const char* const kOdd[] = {"", " ", "abc", "-", ".", "1e3", "12,5", "-0", "1e5000", " 7 "};
    switch (rng() % 8) {
        case 0: return kOdd[rng() % std::size(kOdd)];
        case 1: return std::to_string(static_cast<int>(rng() % 2000) - 100);
        case 2: return std::to_string(rng() % 30) + "." + std::to_string(rng() % 100);
        default: return std::to_string(rng() % 23000);
    }
}

void leave_in_turn(const shipmark::ShipInputs& ship, calc::MemoryCells& cells) {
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

}  // namespace

TEST(Ship, OnePassEqualsLeavingEachInputInTurn) {
    std::mt19937_64 rng(42);
    calc::MemoryCells one_pass('.');  // one set of cells for every ship, as the batch keeps it
    for (int i = 0; i < 20000; ++i) {
        shipmark::ShipInputs ship;
        for (auto& text : ship.edits) text = random_text(rng);
        // Crew values that pass the gate now and then.
        if (i % 3 == 0) {
            const int max = 35 + static_cast<int>(rng() % 1530);
            const int opt = static_cast<int>(rng() % (max + 1));
            ship.text(calc::Cell::txt_ek_max) = std::to_string(max);
            ship.text(calc::Cell::txt_ek_opt) = std::to_string(opt);
            ship.text(calc::Cell::txt_ek_min) = std::to_string(rng() % (opt + 1));
        }
        const int caliber = static_cast<int>(rng() % 6) - 1;
        if (caliber >= 0) ship.caliber = caliber;

        calc::MemoryCells in_turn('.');
        shipmark::rate_ship(ship.view(), one_pass);
        leave_in_turn(ship, in_turn);
        for (calc::Cell cell : calc::all_cells())
            ASSERT_EQ(one_pass.text(cell), in_turn.text(cell)) << "ship " << i << ", " << calc::cell_name(cell);
    }
}

TEST(Ship, CaliberItems) {
    EXPECT_EQ(shipmark::caliber_index("12"), 0);
    EXPECT_EQ(shipmark::caliber_index("48"), 4);
    EXPECT_EQ(shipmark::caliber_index("24 "), std::nullopt);
    EXPECT_EQ(shipmark::caliber_index(""), std::nullopt);
}

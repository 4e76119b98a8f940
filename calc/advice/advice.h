// What changes do to a ship: each input raised and lowered by a tenth, its
// best value, each caliber, the total across each input's range, and what
// each input alone takes to reach a total. Every variant is a ship rated by
// rate_ship, the one rating step; nothing here computes a mark.
//
// Each input's values lie on a grid: steps of one unit of the last decimal
// that its typed value or its range's bounds need, whichever is finer, but
// never finer than 0.01 (so the speeds, whose bounds are 21.1, 0.8 and 10.5,
// step by at least 0.1). A total change is the exact decimal difference of
// the two totals' texts.
//
// The best value of an input is the grid value in its accepted range (a crew
// input: inside what the crew's gate allows with the other two fixed) with
// the highest total, the nearest to today's value on a tie. It is exact:
// - the crew inputs are rated at every grid value of their range;
// - every other input is found by bisection, which is exact because the
//   total does not fall as the input rises over its accepted range, the
//   others fixed. Each rounded operation, StrToFloat, the conversion to
//   double, RoundTo and the text written are monotone, and so is every
//   composition of them; every percentage these inputs give is a
//   composition of monotone steps of the input, except the hold's, a product
//   of a rising and a falling factor; and every mark and the total are
//   monotone in the percentages, all of them non-negative in range. The
//   hold's percentage 100 (v - 300)(17000 - v) / 69 700 000 rises by at
//   least 100 * 300 / 69 700 000 * 0.01 > 4.3e-6 over one step of 0.01 up
//   to 8500, while each of its five rounded operations errs by less than
//   2^-63 relative (below 1.1e-17 at 100): so its computed value rises too,
//   step after step, and with it the hundredths shown.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/rules/cells.h"
#include "calc/rules/ship.h"

namespace calc::advice {

enum class ChangeKind { ship, up, down, best, caliber, target };
// "ship", "up", "down", "best", "caliber", "target".
std::string_view kind_name(ChangeKind kind);

// A ship and what rating it shows: the ship as given, or one change to it.
struct Variant {
    ChangeKind kind = ChangeKind::ship;
    std::optional<Cell> edit;  // the input changed; nullopt for the caliber and the ship itself
    std::string words;         // the change in words, e.g. "guns +10 %: 50 to 55"
    ShipInputs ship{'.'};      // its texts, in the given ship's separator
    std::array<std::string, kCellCount> shown;  // every cell as rating leaves it
    bool rated = false;        // false: its rating raised (shown holds what it wrote)
    std::string total_change;  // against the ship as given: "+2.5", "-0.2", "0"

    const std::string& total() const { return shown[static_cast<int>(Cell::lbl_overall_mark)]; }
};

// The total across one input's accepted range, the others fixed.
struct CurvePoint {
    std::string value;  // the input's text (the caliber's item)
    std::string total;
};
struct Curve {
    std::optional<Cell> edit;  // nullopt: the caliber's five items
    std::vector<CurvePoint> points;  // by rising value
    int today = -1;  // the point of today's value, or -1 (not a number in range)
    int best = -1;   // the point of the best value, or -1 (none)
};

// What one input alone takes to reach the target total.
struct TargetAnswer {
    std::optional<Cell> edit;  // nullopt: the caliber
    std::optional<Variant> variant;  // the change; nullopt where it cannot, or need not
    std::string words;
};

struct Advice {
    Variant ship;                  // the ship as given
    std::vector<Variant> changes;  // single changes, ranked by total change, highest first
    std::string best_change;       // the first of them in words, or that none raises the total
    std::vector<Curve> curves;     // the nine inputs in tab order, then the caliber
    std::vector<TargetAnswer> targets;  // when a target is given: the same order
};

// The advice for a ship; target: the total to reach, in the ship's
// separator (empty: none; a text that is not a number: none, said in words).
// Precondition, checked: the ship's separator is usable.
Advice advise(const ShipTexts& ship, std::string_view target = {});

// Each input's grid: its step's decimals, and its accepted range in steps.
struct Grid {
    int decimals;
    std::int64_t lowest, highest;
};
Grid grid_of(Cell edit, std::string_view typed, char separator);

}  // namespace calc::advice

// The three crew inputs, judged together: the maximum on its own curve, the
// optimum against the rounded thirds of the maximum, the minimum by its ratio
// to the maximum.
#include <exception>

#include "calc/rules/cell_numbers.h"
#include "calc/rules/crew_in_double.h"
#include "calc/rules/crew_parts.h"
#include "calc/rules/evaluation.h"
#include "calc/rules/formulas.h"
#include "calc/rules/input_ranges.h"
#include "calc/rules/rules.h"
#include "calc/text/number_text.h"

namespace calc {

namespace {

void write_zeros(Cells& cells) {
    cells.set_text(Cell::lbl_ek_min_prcntage, "0");
    cells.set_text(Cell::lbl_ek_opt_prcntage, "0");
    cells.set_text(Cell::lbl_ek_max_prcntage, "0");
    cells.set_text(Cell::lbl_ek_mark, "0");
}

// A third of max, rounded to a whole number through double (ties to even).
Extended rounded_third(Extended third) { return Extended::from_double(RoundTo(third.to_double(), 0)); }

void rate_max(Cells& cells, Extended max) {
    set_hundredths(cells, Cell::lbl_ek_max_prcntage, formulas::CrewMaxPercentage::of(max));
}

void rate_opt(Cells& cells, Extended opt, Extended max) {
    if (opt < input_range(Cell::txt_ek_opt).lowest) {
        // Not rated. A "0" keeps an earlier run's percentage from standing
        // beside the new inputs as if it were current.
        cells.set_text(Cell::lbl_ek_opt_prcntage, "0");
        return;
    }
    const CrewThirds thirds = crew_thirds(max);
    const Extended p = opt >= thirds.two ? formulas::CrewOptimumFalling::of(opt, thirds.two, thirds.one)
                                         : formulas::CrewOptimumRising::of(opt, thirds.one);
    set_hundredths(cells, Cell::lbl_ek_opt_prcntage, p);
}

void rate_min(Cells& cells, Extended min, Extended max) {
    if (crew_min_rated(min, max)) {
        set_hundredths(cells, Cell::lbl_ek_min_prcntage, formulas::CrewMinPercentage::of(min, max));
    } else {
        cells.set_text(Cell::lbl_ek_min_prcntage, "0");
        cells.set_text(Cell::lbl_ek_mark, "");
    }
}

// The texts the double path decided, written as the extended rule writes them.
void write_decided(Cells& cells, const CrewDecision& decision) {
    if (!decision.passed) {
        write_zeros(cells);
        return;
    }
    const char separator = cells.decimal_separator();
    cells.set_text(Cell::lbl_ek_max_prcntage, HundredthsText(decision.max_count, separator));
    cells.set_text(Cell::lbl_ek_opt_prcntage, decision.opt_rated ? HundredthsText(decision.opt_count, separator) : ShortNumberText("0"));
    if (decision.min_rated) {
        cells.set_text(Cell::lbl_ek_min_prcntage, HundredthsText(decision.min_count, separator));
    } else {
        cells.set_text(Cell::lbl_ek_min_prcntage, "0");
        cells.set_text(Cell::lbl_ek_mark, "");
    }
}

}  // namespace

CrewThirds crew_thirds(Extended max) {
    return {rounded_third(formulas::CrewOneThird::of(max)), rounded_third(formulas::CrewTwoThirds::of(max))};
}

bool crew_min_rated(Extended min, Extended max) {
    const InputRange& range = input_range(Cell::txt_ek_min);
    if (!(min >= range.lowest && min <= range.highest)) return false;
    const Extended ratio = min / max;
    return ratio >= kCrewMinLowestShare && ratio <= kCrewMinHighestShare;
}

void crew_rule(Cells& cells) { crew_rule(cells, Evaluation()); }

void crew_rule(Cells& cells, const Evaluation& evaluation) {
    if (evaluation.tries_double()) {
        CrewDecision decision;
        const bool decided = crew_decided_in_double(cells, decision);
        evaluation.count(RuleKind::crew_percentages, !decided);
        if (decided) {
            write_decided(cells, decision);
            return;
        }
    } else {
        evaluation.count(RuleKind::crew_percentages, true);
    }
    try {
        // The gate, its checks in order; the first that fails rejects all three.
        const CellText min_text(cells, Cell::txt_ek_min), opt_text(cells, Cell::txt_ek_opt),
            max_text(cells, Cell::txt_ek_max);
        bool passed = min_text.filled() && opt_text.filled() && max_text.filled();
        Extended min, opt, max;
        if (passed) {
            max = max_text.number();
            passed = crew_maximum_passes(max);
        }
        if (passed) {
            opt = opt_text.number();
            min = min_text.number();
            passed = crew_order_passes(min, opt, max);
        }
        if (!passed) {
            write_zeros(cells);
        } else {
            rate_max(cells, max);
            try {
                rate_opt(cells, opt, max);
            } catch (const std::exception&) {
                cells.set_text(Cell::lbl_ek_opt_prcntage, "0");
                cells.set_text(Cell::lbl_ek_mark, "0");
            }
            try {
                rate_min(cells, min, max);
            } catch (const std::exception&) {
                cells.set_text(Cell::lbl_ek_min_prcntage, "0");
                cells.set_text(Cell::lbl_ek_mark, "0");
            }
        }
    } catch (const std::exception&) {
        write_zeros(cells);
    }
}

}  // namespace calc

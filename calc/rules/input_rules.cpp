// The single-value inputs: one rule a row, each turning its input text into
// a percentage from 0 at the lowest accepted value to 100 at the highest.
#include <exception>

#include "calc/rules/cell_numbers.h"
#include "calc/rules/double_path.h"
#include "calc/rules/decided_formulas.h"
#include "calc/rules/evaluation.h"
#include "calc/rules/formulas.h"
#include "calc/rules/rules.h"
#include "calc/text/nearest_double.h"

namespace calc {

namespace {

using formulas::Ratio;

struct Limit {
    Ratio ratio;
    Extended extended;  // the extended value nearest to the ratio, as the rule compares
    double nearest;     // the double nearest to it
    bool exact;         // whether that double is the ratio itself
};

// The division is the correctly rounded quotient: the nearest value, exact
// where the ratio has one.
Limit limit_of(Ratio r) {
    const double nearest = static_cast<double>(r.num) / static_cast<double>(r.den);
    return {r, Extended::from_int64(r.num) / Extended::from_int64(r.den), nearest,
            r.den == 1 || (r.den == 2 && static_cast<double>(r.num) == nearest * 2)};
}

struct InputRow {
    Cell input;
    Cell percentage;
    Cell mark;
    RuleKind kind;
    Limit lowest;
    Limit highest;
    Extended (*percentage_of)(Extended v);  // evaluated left to right, as bracketed
    double (*percentage_in_double)(double v);
    double margin;  // decided_count's, for 100 times the percentage
    const char* percentage_on_failure;
};

template <class Formula>
InputRow row(Cell input, Cell percentage, Cell mark, RuleKind kind, const char* percentage_on_failure) {
    static constexpr double margin = formulas::decided_margin<formulas::Bound, Formula>();
    static_assert(margin < 1e-6);
    return {input,
            percentage,
            mark,
            kind,
            limit_of(Formula::lowest),
            limit_of(Formula::highest),
            &Formula::template of<Extended>,
            &Formula::template of<double>,
            margin,
            percentage_on_failure};
}

const InputRow kHull = row<formulas::HullPercentage>(Cell::txt_kor, Cell::lbl_kor_prcntage, Cell::lbl_kor_mark,
                                                     RuleKind::hull_percentage, "0");
const InputRow kSpeed1 = row<formulas::Speed1Percentage>(Cell::txt_frdwnd, Cell::lbl_frdwnd_prcntage,
                                                         Cell::lbl_sk_mark, RuleKind::speed1_percentage, "0");
const InputRow kSpeed2 = row<formulas::Speed2Percentage>(Cell::txt_bdwnd, Cell::lbl_bdwnd_prcntage,
                                                         Cell::lbl_sk_mark, RuleKind::speed2_percentage, "0");
// A manoeuvrability text that does not parse leaves its percentage empty.
const InputRow kManoeuvre = row<formulas::ManoeuvrePercentage>(Cell::txt_man, Cell::lbl_man_prcntage,
                                                               Cell::lbl_man_mark, RuleKind::manoeuvre_percentage, "");
const InputRow kHold = row<formulas::HoldPercentage>(Cell::txt_tr, Cell::lbl_tr_prcntage, Cell::lbl_tr_mark,
                                                     RuleKind::hold_percentage, "0");
const InputRow kGuns = row<formulas::GunsPercentage>(Cell::txt_or, Cell::lbl_or_prcntage, Cell::lbl_or_mark,
                                                     RuleKind::guns_percentage, "0");

// The rule decided in double: false where it cannot tell (the text is not
// read by the fast path, it lies too close to a limit, or its percentage too
// close to a half-hundredth); otherwise whether the input is accepted and,
// if so, the percentage's count of hundredths.
// Whether a text's decimal (m 10^scale, m > 0, or 0) is the limit's ratio
// itself, whose extended value is then the limit's: products that leave 64
// bits tell nothing, and are taken as unequal only where one side fits.
bool is_ratio(const NearestDouble& read, Ratio r) {
    if (read.value < 0 || r.num < 0) return false;  // no limit is negative; -0 is 0's double anyway
    std::uint64_t left = read.m, right = static_cast<std::uint64_t>(r.num);
    bool overflowed = __builtin_mul_overflow(left, static_cast<std::uint64_t>(r.den), &left);
    for (int k = 0; k < (read.scale < 0 ? -read.scale : read.scale); ++k)
        overflowed = overflowed || __builtin_mul_overflow(read.scale < 0 ? right : left, std::uint64_t{10},
                                                          read.scale < 0 ? &right : &left);
    return !overflowed && left == right;
}

int order_from(const NearestDouble& read, const Limit& limit) {
    if (!limit.exact && is_ratio(read, limit.ratio)) return 0;
    return decided_order(read.value, read.exact, limit.nearest, limit.exact);
}

// The rule decided in double: false where it cannot tell (the text is not
// read by the fast path, it lies too close to a limit, or its percentage too
// close to a half-hundredth); otherwise whether the input is accepted and,
// if so, the percentage's count of hundredths.
bool decided_in_double(const InputRow& row, std::string_view text, char separator, bool& accepted,
                       std::int64_t& count) {
    NearestDouble read;
    if (!ReadNearestDouble(text, separator, read)) return false;
    const int from_lowest = order_from(read, row.lowest);
    if (from_lowest == kUndecided) return false;
    if (from_lowest < 0) {
        accepted = false;
        return true;
    }
    const int from_highest = order_from(read, row.highest);
    if (from_highest == kUndecided) return false;
    accepted = from_highest <= 0;
    return !accepted || decided_count(row.percentage_in_double(read.value) * 100, row.margin, count);
}

void run_input_rule(Cells& cells, const InputRow& row, const Evaluation& evaluation) {
    try {
        const CellText input(cells, row.input);
        bool accepted = input.filled();
        if (accepted && evaluation.tries_double()) {
            std::int64_t count = 0;
            const bool decided = decided_in_double(row, input.text(), cells.decimal_separator(), accepted, count);
            evaluation.count(row.kind, !decided);
            if (decided) {
                if (accepted) {
                    cells.set_text(row.percentage, HundredthsText(count, cells.decimal_separator()));
                } else {
                    cells.set_text(row.percentage, "0");
                    cells.set_text(row.mark, "0");
                }
                return;
            }
        } else if (accepted) {
            evaluation.count(row.kind, true);
        }
        if (accepted) {
            const Extended v = input.number();
            accepted = v >= row.lowest.extended && v <= row.highest.extended;
            if (accepted) set_hundredths(cells, row.percentage, row.percentage_of(v));
        }
        if (!accepted) {
            cells.set_text(row.percentage, "0");
            cells.set_text(row.mark, "0");
        }
    } catch (const std::exception&) {
        cells.set_text(row.percentage, row.percentage_on_failure);
        cells.set_text(row.mark, "0");
    }
}

}  // namespace

void hull_rule(Cells& cells, const Evaluation& evaluation) { run_input_rule(cells, kHull, evaluation); }

void speed_rules(Cells& cells, const Evaluation& evaluation) {
    // Both values on every call, whichever was left.
    run_input_rule(cells, kSpeed1, evaluation);
    run_input_rule(cells, kSpeed2, evaluation);
}

void manoeuvre_rule(Cells& cells, const Evaluation& evaluation) { run_input_rule(cells, kManoeuvre, evaluation); }
void hold_rule(Cells& cells, const Evaluation& evaluation) { run_input_rule(cells, kHold, evaluation); }
void guns_rule(Cells& cells, const Evaluation& evaluation) { run_input_rule(cells, kGuns, evaluation); }

void hull_rule(Cells& cells) { hull_rule(cells, Evaluation()); }
void speed_rules(Cells& cells) { speed_rules(cells, Evaluation()); }
void manoeuvre_rule(Cells& cells) { manoeuvre_rule(cells, Evaluation()); }
void hold_rule(Cells& cells) { hold_rule(cells, Evaluation()); }
void guns_rule(Cells& cells) { guns_rule(cells, Evaluation()); }

}  // namespace calc

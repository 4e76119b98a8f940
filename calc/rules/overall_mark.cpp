// The six category marks from the percentage cells, and their total from the
// mark texts as shown.
#include <array>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <string>

#include "calc/rules/cell_numbers.h"
#include "calc/rules/constants.h"
#include "calc/rules/double_path.h"
#include "calc/rules/decided_formulas.h"
#include "calc/rules/evaluation.h"
#include "calc/rules/formulas.h"
#include "calc/rules/mark_ties.h"
#include "calc/rules/rules.h"
#include "calc/text/number_text.h"

namespace calc {

namespace {

// The percentage cells as the marks read them. get_overall_mark writes none
// of them, so each text is read (and parsed) once however many marks use it,
// at its first use: a text that does not parse fails where it would.
class Percentages {
public:
    explicit Percentages(const Cells& cells) : cells_(cells) {}
    bool all_filled(std::initializer_list<Cell> percentages) {
        for (Cell cell : percentages)
            if (!read(cell).text.filled()) return false;
        return true;
    }
    Extended operator[](Cell cell) {
        Known& known = read(cell);
        if (!known.parsed) {
            known.value = known.text.number();
            known.parsed = true;
        }
        return known.value;
    }
    // The text, not parsed (only all_filled has read the cell).
    std::string_view text(Cell cell) { return read(cell).text.text(); }

private:
    struct Known {
        CellText text;
        bool parsed = false;
        Extended value;
    };
    Known& read(Cell cell) {
        std::optional<Known>& known = known_[static_cast<int>(cell) - kFirstPercentage];
        if (!known) known.emplace(Known{CellText(cells_, cell), false, {}});
        return *known;
    }
    static constexpr int kFirstPercentage = static_cast<int>(Cell::lbl_kor_prcntage);
    const Cells& cells_;
    std::array<std::optional<Known>, static_cast<int>(Cell::lbl_bdwnd_prcntage) - kFirstPercentage + 1> known_;
};

// The percentage cells stand together in the enumeration, from the hull's to
// the second speed value's.
constexpr bool percentages_together() {
    for (const CellFacts& cell : kCells) {
        const int i = static_cast<int>(cell.cell);
        const bool inside = i >= static_cast<int>(Cell::lbl_kor_prcntage) && i <= static_cast<int>(Cell::lbl_bdwnd_prcntage);
        if (inside != (cell.kind == CellKind::percentage)) return false;
    }
    return true;
}
static_assert(percentages_together());

constexpr Cell kMarksInOrder[] = {Cell::lbl_sk_mark, Cell::lbl_man_mark, Cell::lbl_kor_mark,
                                  Cell::lbl_tr_mark, Cell::lbl_ek_mark,  Cell::lbl_or_mark};

// One mark: decided in double where its percentages are counts and its
// value lies clear of a half-hundredth, otherwise evaluated in extended
// from the percentages parsed in the order written (value_in_extended).
template <class Mark, class InExtended, class... Percentage>
void set_mark(Cells& cells, Percentages& percentage, const Evaluation& evaluation, RuleKind kind, Cell mark,
              InExtended value_in_extended, Percentage... cell) {
    static constexpr double margin = formulas::decided_margin<formulas::Bound, Mark>();
    static_assert(margin < 1e-6);
    if (evaluation.tries_double()) {
        const char separator = cells.decimal_separator();
        std::int64_t counts[sizeof...(cell)];
        std::size_t at = 0;
        bool all_counts = true;
        for (Cell c : {cell...}) {
            all_counts = all_counts && HundredthsCount(percentage.text(c), separator, counts[at]) &&
                         counts[at] >= -formulas::kGreatestMarkCount && counts[at] <= formulas::kGreatestMarkCount;
            ++at;
        }
        std::int64_t n = 0;
        if (all_counts) {
            const double value = [&]<std::size_t... i>(std::index_sequence<i...>) {
                return Mark::of(static_cast<double>(counts[i]) / 100 ...);
            }(std::index_sequence_for<Percentage...>());
            bool decided = decided_count(value * 100, margin, n);
            if constexpr (requires { Mark::kTenthsPerCount; }) {
                const MarkTies& ties = std::is_same_v<Mark, formulas::HullMark> ? kHullMarkTies : kHoldMarkTies;
                decided = decided || ties.shown_count(counts[0], Mark::kTenthsPerCount, n);
            }
            if (decided) {
                evaluation.count(kind, false);
                cells.set_text(mark, HundredthsText(n, separator));
                return;
            }
        }
    }
    evaluation.count(kind, true);
    set_hundredths(cells, mark, value_in_extended());
}

}  // namespace

void get_overall_mark(Cells& cells) { get_overall_mark(cells, Evaluation()); }

void get_overall_mark(Cells& cells, const Evaluation& evaluation) {
    // Each mark: its percentage texts parsed in the order written, the value
    // evaluated as bracketed, then converted, rounded and shown.
    using namespace formulas;
    Percentages percentage(cells);
    if (percentage.all_filled({Cell::lbl_frdwnd_prcntage, Cell::lbl_bdwnd_prcntage, Cell::lbl_kor_prcntage})) {
        set_mark<SpeedMark>(cells, percentage, evaluation, RuleKind::speed_mark, Cell::lbl_sk_mark, [&] {
            const Extended kor = percentage[Cell::lbl_kor_prcntage];
            const Extended frdwnd = percentage[Cell::lbl_frdwnd_prcntage];
            const Extended bdwnd = percentage[Cell::lbl_bdwnd_prcntage];
            return SpeedMark::of(kor, frdwnd, bdwnd);
        }, Cell::lbl_kor_prcntage, Cell::lbl_frdwnd_prcntage, Cell::lbl_bdwnd_prcntage);
    }
    if (percentage.all_filled({Cell::lbl_man_prcntage, Cell::lbl_kor_prcntage})) {
        set_mark<ManoeuvreMark>(cells, percentage, evaluation, RuleKind::manoeuvre_mark, Cell::lbl_man_mark, [&] {
            const Extended kor = percentage[Cell::lbl_kor_prcntage];
            const Extended man = percentage[Cell::lbl_man_prcntage];
            return ManoeuvreMark::of(kor, man);
        }, Cell::lbl_kor_prcntage, Cell::lbl_man_prcntage);
    }
    if (percentage.all_filled({Cell::lbl_kor_prcntage})) {
        set_mark<HullMark>(cells, percentage, evaluation, RuleKind::hull_mark, Cell::lbl_kor_mark, [&] {
            return HullMark::of(percentage[Cell::lbl_kor_prcntage]);
        }, Cell::lbl_kor_prcntage);
    }
    if (percentage.all_filled({Cell::lbl_tr_prcntage})) {
        set_mark<HoldMark>(cells, percentage, evaluation, RuleKind::hold_mark, Cell::lbl_tr_mark, [&] {
            return HoldMark::of(percentage[Cell::lbl_tr_prcntage]);
        }, Cell::lbl_tr_prcntage);
    }
    if (percentage.all_filled({Cell::lbl_ek_min_prcntage, Cell::lbl_ek_opt_prcntage, Cell::lbl_ek_max_prcntage})) {
        set_mark<CrewMark>(cells, percentage, evaluation, RuleKind::crew_mark, Cell::lbl_ek_mark, [&] {
            const Extended ek_max = percentage[Cell::lbl_ek_max_prcntage];
            const Extended ek_min = percentage[Cell::lbl_ek_min_prcntage];
            const Extended ek_opt = percentage[Cell::lbl_ek_opt_prcntage];
            return CrewMark::of(ek_max, ek_min, ek_opt);
        }, Cell::lbl_ek_max_prcntage, Cell::lbl_ek_min_prcntage, Cell::lbl_ek_opt_prcntage);
    }
    if (percentage.all_filled({Cell::lbl_or_prcntage, Cell::lbl_kal_prcntage})) {
        set_mark<GunsMark>(cells, percentage, evaluation, RuleKind::guns_mark, Cell::lbl_or_mark, [&] {
            const Extended guns = percentage[Cell::lbl_or_prcntage];
            const Extended kal = percentage[Cell::lbl_kal_prcntage];
            return GunsMark::of(guns, kal);
        }, Cell::lbl_or_prcntage, Cell::lbl_kal_prcntage);
    }

    // The total adds the marks as shown, formatted directly: no conversion
    // to double, no rounding. Each sum is written, then read back for the
    // next (the running sum gives back the text just set).
    RunningSum total(cells.decimal_separator());
    cells.set_text(Cell::lbl_overall_mark, total.text());
    for (Cell mark : kMarksInOrder) {
        const std::string_view mark_text = cells.text(mark);
        if (is_empty(mark_text)) continue;
        total.add(mark_text);
        cells.set_text(Cell::lbl_overall_mark, total.text());
    }
}

}  // namespace calc

// The six category marks from the percentage cells, and their total from the
// mark texts as shown.
#include <array>
#include <initializer_list>
#include <optional>
#include <string>

#include "calc/rules/cell_numbers.h"
#include "calc/rules/constants.h"
#include "calc/rules/rules.h"
#include "calc/text/number_text.h"

namespace calc {

namespace {

namespace k = constants;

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

}  // namespace

void get_overall_mark(Cells& cells) {
    // Each mark: its percentage texts parsed in the order written, the value
    // evaluated as bracketed, then converted, rounded and shown.
    Percentages percentage(cells);
    if (percentage.all_filled({Cell::lbl_frdwnd_prcntage, Cell::lbl_bdwnd_prcntage, Cell::lbl_kor_prcntage})) {
        const Extended kor = percentage[Cell::lbl_kor_prcntage];
        const Extended frdwnd = percentage[Cell::lbl_frdwnd_prcntage];
        const Extended bdwnd = percentage[Cell::lbl_bdwnd_prcntage];
        const Extended value = ((bdwnd + frdwnd) * (((kor * k::kSpeedHullFactor) / 100) * k::k0_4)) / 2;
        set_hundredths(cells, Cell::lbl_sk_mark, value);
    }
    if (percentage.all_filled({Cell::lbl_man_prcntage, Cell::lbl_kor_prcntage})) {
        const Extended kor = percentage[Cell::lbl_kor_prcntage];
        const Extended man = percentage[Cell::lbl_man_prcntage];
        const Extended value = man * (((kor * k::kManoeuvreHullFactor) / 100) * k::k0_3);
        set_hundredths(cells, Cell::lbl_man_mark, value);
    }
    if (percentage.all_filled({Cell::lbl_kor_prcntage})) {
        const Extended kor = percentage[Cell::lbl_kor_prcntage];
        set_hundredths(cells, Cell::lbl_kor_mark, kor * k::k0_3);
    }
    if (percentage.all_filled({Cell::lbl_tr_prcntage})) {
        const Extended tr = percentage[Cell::lbl_tr_prcntage];
        set_hundredths(cells, Cell::lbl_tr_mark, tr * k::k0_1);
    }
    if (percentage.all_filled({Cell::lbl_ek_min_prcntage, Cell::lbl_ek_opt_prcntage, Cell::lbl_ek_max_prcntage})) {
        const Extended ek_max = percentage[Cell::lbl_ek_max_prcntage];
        const Extended ek_min = percentage[Cell::lbl_ek_min_prcntage];
        const Extended ek_opt = percentage[Cell::lbl_ek_opt_prcntage];
        const Extended value =
            ((((ek_opt * k::kQuarter) / 100) + ((ek_min * k::kQuarter) / 100)) + 1) * (ek_max * k::k0_2);
        set_hundredths(cells, Cell::lbl_ek_mark, value);
    }
    if (percentage.all_filled({Cell::lbl_or_prcntage, Cell::lbl_kal_prcntage})) {
        const Extended guns = percentage[Cell::lbl_or_prcntage];
        const Extended kal = percentage[Cell::lbl_kal_prcntage];
        set_hundredths(cells, Cell::lbl_or_mark, (kal * (guns * k::kHalf)) / 100);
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

// The six category marks from the percentage cells, and their total from the
// mark texts as shown.
#include <initializer_list>

#include "calc/rules/constants.h"
#include "calc/rules/rules.h"
#include "calc/text/number_text.h"

namespace calc {

namespace {

namespace k = constants;

Extended parsed(const Cells& cells, Cell cell) { return cells.number(cell); }

bool all_filled(const Cells& cells, std::initializer_list<Cell> percentages) {
    for (Cell cell : percentages)
        if (!cells.has_text(cell)) return false;
    return true;
}

constexpr Cell kMarksInOrder[] = {Cell::lbl_sk_mark, Cell::lbl_man_mark, Cell::lbl_kor_mark,
                                  Cell::lbl_tr_mark, Cell::lbl_ek_mark,  Cell::lbl_or_mark};

}  // namespace

void get_overall_mark(Cells& cells) {
    // Each mark: its percentage texts parsed in the order written, the value
    // evaluated as bracketed, then converted, rounded and shown.
    if (all_filled(cells, {Cell::lbl_frdwnd_prcntage, Cell::lbl_bdwnd_prcntage, Cell::lbl_kor_prcntage})) {
        const Extended kor = parsed(cells, Cell::lbl_kor_prcntage);
        const Extended frdwnd = parsed(cells, Cell::lbl_frdwnd_prcntage);
        const Extended bdwnd = parsed(cells, Cell::lbl_bdwnd_prcntage);
        const Extended value = ((bdwnd + frdwnd) * (((kor * k::kSpeedHullFactor) / 100) * k::k0_4)) / 2;
        set_hundredths(cells, Cell::lbl_sk_mark, value);
    }
    if (all_filled(cells, {Cell::lbl_man_prcntage, Cell::lbl_kor_prcntage})) {
        const Extended kor = parsed(cells, Cell::lbl_kor_prcntage);
        const Extended man = parsed(cells, Cell::lbl_man_prcntage);
        const Extended value = man * (((kor * k::kManoeuvreHullFactor) / 100) * k::k0_3);
        set_hundredths(cells, Cell::lbl_man_mark, value);
    }
    if (all_filled(cells, {Cell::lbl_kor_prcntage})) {
        const Extended kor = parsed(cells, Cell::lbl_kor_prcntage);
        set_hundredths(cells, Cell::lbl_kor_mark, kor * k::k0_3);
    }
    if (all_filled(cells, {Cell::lbl_tr_prcntage})) {
        const Extended tr = parsed(cells, Cell::lbl_tr_prcntage);
        set_hundredths(cells, Cell::lbl_tr_mark, tr * k::k0_1);
    }
    if (all_filled(cells, {Cell::lbl_ek_min_prcntage, Cell::lbl_ek_opt_prcntage, Cell::lbl_ek_max_prcntage})) {
        const Extended ek_max = parsed(cells, Cell::lbl_ek_max_prcntage);
        const Extended ek_min = parsed(cells, Cell::lbl_ek_min_prcntage);
        const Extended ek_opt = parsed(cells, Cell::lbl_ek_opt_prcntage);
        const Extended value =
            ((((ek_opt * k::kQuarter) / 100) + ((ek_min * k::kQuarter) / 100)) + 1) * (ek_max * k::k0_2);
        set_hundredths(cells, Cell::lbl_ek_mark, value);
    }
    if (all_filled(cells, {Cell::lbl_or_prcntage, Cell::lbl_kal_prcntage})) {
        const Extended guns = parsed(cells, Cell::lbl_or_prcntage);
        const Extended kal = parsed(cells, Cell::lbl_kal_prcntage);
        set_hundredths(cells, Cell::lbl_or_mark, (kal * (guns * k::kHalf)) / 100);
    }

    // The total adds the marks as shown, formatted directly: no conversion
    // to double, no rounding. Where both texts are known counts of
    // hundredths, their sum's text is known without the arithmetic
    // (HundredthsCountSum tells when that is so).
    cells.set_text(Cell::lbl_overall_mark, "0");
    for (Cell mark : kMarksInOrder) {
        if (!cells.has_text(mark)) continue;
        const auto total_count = cells.hundredths(Cell::lbl_overall_mark);
        const auto mark_count = total_count ? cells.hundredths(mark) : std::nullopt;
        if (mark_count) {
            if (const auto sum = HundredthsCountSum(*total_count, *mark_count)) {
                cells.set_hundredths(Cell::lbl_overall_mark, *sum);
                continue;
            }
        }
        const Extended total = parsed(cells, Cell::lbl_overall_mark);
        const Extended sum = total + parsed(cells, mark);
        cells.set_text(Cell::lbl_overall_mark, FloatToStr(sum, cells.decimal_separator()));
    }
}

}  // namespace calc

// The fleet view's table, the same in the window and on the page: which
// columns it shows, in which order, and the colour of each mark's bars
// (the comparison chart draws each mark in the same colour). Plain data,
// no toolkit.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calc/rules/cells.h"
#include "form/form_layout.h"

namespace shipmark::form {

struct FleetColumn {
    enum Kind { name, input, caliber, mark, total } kind;
    calc::Cell cell = calc::Cell::txt_kor;  // an input's edit, a mark's or the total's cell
};

// The name, the ten inputs in the files' order, the six marks, the total.
inline constexpr std::array<FleetColumn, 18> kFleetColumns = {{
    {FleetColumn::name},
    {FleetColumn::input, calc::Cell::txt_kor},
    {FleetColumn::input, calc::Cell::txt_frdwnd},
    {FleetColumn::input, calc::Cell::txt_bdwnd},
    {FleetColumn::input, calc::Cell::txt_man},
    {FleetColumn::input, calc::Cell::txt_tr},
    {FleetColumn::input, calc::Cell::txt_ek_min},
    {FleetColumn::input, calc::Cell::txt_ek_opt},
    {FleetColumn::input, calc::Cell::txt_ek_max},
    {FleetColumn::input, calc::Cell::txt_or},
    {FleetColumn::caliber},
    {FleetColumn::mark, calc::Cell::lbl_sk_mark},
    {FleetColumn::mark, calc::Cell::lbl_man_mark},
    {FleetColumn::mark, calc::Cell::lbl_kor_mark},
    {FleetColumn::mark, calc::Cell::lbl_tr_mark},
    {FleetColumn::mark, calc::Cell::lbl_ek_mark},
    {FleetColumn::mark, calc::Cell::lbl_or_mark},
    {FleetColumn::total, calc::Cell::lbl_overall_mark},
}};
inline constexpr int kFleetMarkCount = 6;

// The colour a mark is drawn in, bars and chart alike (distinct for readers
// of every common kind of colour vision, and readable under black text).
constexpr std::optional<Rgb> mark_colour(calc::Cell mark) {
    switch (mark) {
        case calc::Cell::lbl_sk_mark: return Rgb{78, 121, 167};
        case calc::Cell::lbl_man_mark: return Rgb{242, 142, 43};
        case calc::Cell::lbl_kor_mark: return Rgb{89, 161, 79};
        case calc::Cell::lbl_tr_mark: return Rgb{176, 122, 161};
        case calc::Cell::lbl_ek_mark: return Rgb{225, 87, 89};
        case calc::Cell::lbl_or_mark: return Rgb{118, 183, 178};
        case calc::Cell::lbl_overall_mark: return Rgb{0, 0, 128};
        default: return std::nullopt;
    }
}

}  // namespace shipmark::form

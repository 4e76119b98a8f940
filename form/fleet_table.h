// The fleet view's table, the same in the window and on the page: which
// columns it shows, in which order, the colour of each mark's bars (the
// comparison chart draws each mark in the same colour) and how many ships
// are compared at once. The columns come from the files' own column list;
// plain data, no toolkit.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calc/rules/cells.h"
#include "form/form_layout.h"
#include "formats/columns.h"

namespace shipmark::form {

struct FleetColumn {
    enum Kind { name, input, caliber, mark, total } kind;
    calc::Cell cell = calc::Cell::txt_kor;  // an input's edit, a mark's or the total's cell
};

inline constexpr int kFleetMarkCount = 6;
inline constexpr std::size_t kFleetColumnCount = 2 + kFleetMarkCount + formats::kInputColumnCount;

// What ranks first: the name, the total, the six marks (the output columns
// that are marks, in their order), then the ten inputs in the files' order.
constexpr std::array<FleetColumn, kFleetColumnCount> fleet_columns() {
    std::array<FleetColumn, kFleetColumnCount> columns{};
    std::size_t at = 0;
    columns[at++] = {FleetColumn::name};
    columns[at++] = {FleetColumn::total, calc::Cell::lbl_overall_mark};
    for (const formats::Column& column : formats::kOutputColumns)
        if (calc::facts(column.cell).kind == calc::CellKind::mark) columns[at++] = {FleetColumn::mark, column.cell};
    for (const formats::Column& column : formats::kInputColumns) columns[at++] = {FleetColumn::input, column.cell};
    columns[at++] = {FleetColumn::caliber};
    return columns;
}
inline constexpr std::array<FleetColumn, kFleetColumnCount> kFleetColumns = fleet_columns();
inline constexpr std::size_t kFleetNameColumn = 0;
inline constexpr std::size_t kFleetTotalColumn = 1;

// Every mark once, the total once, every input once.
constexpr bool fleet_columns_are_whole() {
    int marks = 0, inputs = 0, totals = 0;
    for (const FleetColumn& column : kFleetColumns) {
        marks += column.kind == FleetColumn::mark;
        inputs += column.kind == FleetColumn::input || column.kind == FleetColumn::caliber;
        totals += column.kind == FleetColumn::total;
    }
    return marks == kFleetMarkCount && inputs == formats::kInputColumnCount && totals == 1 &&
           kFleetColumns[kFleetNameColumn].kind == FleetColumn::name &&
           kFleetColumns[kFleetTotalColumn].kind == FleetColumn::total;
}
static_assert(fleet_columns_are_whole());

// The most ships compared side by side (a chart of more is unreadable).
inline constexpr std::size_t kCompareMost = 4;

// The most rows a fleet view takes: about 150 bytes a ship in memory (its
// texts, their lengths, its places in the ranking), so some 300 MB at most,
// what a window or a page on a small machine can hold.
inline constexpr std::size_t kMostFleetRows = 2'000'000;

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

// A bar drawn under its black text: the mark's colour mixed with white,
// kTintWhite parts in 100, light enough that the text keeps a contrast of
// at least 4.5:1 on every mark's bar (the fleet test works each one out).
inline constexpr int kTintWhite = 55;
constexpr Rgb bar_tint(Rgb colour) {
    auto mix = [](int c) { return (c * (100 - kTintWhite) + 255 * kTintWhite + 50) / 100; };
    return {mix(colour.r), mix(colour.g), mix(colour.b)};
}

}  // namespace shipmark::form

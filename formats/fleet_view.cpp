/*
 * Maps table columns to the fleet's own columns and derives from the fleet what a table draws:
 * texts, headings, ranking and bar lengths. Texts, sorting, bars and edits go through
 * fleet_column, so the table's layout need not match the file's. rearrange derives order_ from the
 * sort and then shown_ from the filter, while measure derives largest_, which share divides by.
 */
#include "formats/fleet_view.h"

#include <algorithm>

#include "calc/text/number_text.h"
#include "formats/csv_field.h"

namespace shipmark::formats {

namespace {

// Unchecked: column must be below kColumnCount.
const form::FleetColumn& column_of(std::size_t column) { return form::kFleetColumns[column]; }

// A number a fleet's text holds, as a double for drawing (0 where none).
double value_of(std::string_view text, char separator) {
    calc::Extended value;
    if (!calc::TryStrToFloat(text, separator, value)) return 0;
    try {
        // The conversion may throw; such a number then counts as 0, so one odd text does not stop
        // the measuring of the whole fleet.
        return value.to_double();
    } catch (...) {
        return 0;
    }
}

}  // namespace

FleetView::FleetView(Fleet fleet) : fleet_(std::move(fleet)) {
    rearrange();
    measure();
}

std::size_t FleetView::fleet_column(std::size_t column) const {
    const form::FleetColumn& shown = column_of(column);
    switch (shown.kind) {
        // May be kNone, so a caller must check it before using it as an index into the fleet.
        case form::FleetColumn::name: return fleet_.name_column();
        case form::FleetColumn::input: return fleet_.input_column(shown.cell);
        case form::FleetColumn::caliber: return fleet_.caliber_column();
        default: return fleet_.result_column(shown.cell);
    }
}

std::string FleetView::text(std::size_t ship, std::size_t column) const {
    // Asked of the fleet by row rather than by column, which gives "row N" where there is no name
    // column.
    if (column_of(column).kind == form::FleetColumn::name) return fleet_.name(ship);
    return std::string(fleet_.text(ship, fleet_column(column)));
}

std::string FleetView::label(std::size_t column) const {
    const form::FleetColumn& shown = column_of(column);
    switch (shown.kind) {
        case form::FleetColumn::name:
            return fleet_.name_column() != Fleet::kNone ? fleet_.column_name(fleet_.name_column()) : "name";
        case form::FleetColumn::input: return fleet_.column_name(fleet_column(column));
        case form::FleetColumn::caliber:
        case form::FleetColumn::total: return std::string(meaning(column));
        default: {
            const calc::CellFacts& facts = calc::facts(shown.cell);
            const std::string_view meaning = facts.meaning;
            // The short name is the meaning's first word: "Abc def" with heading "X" gives "Abc
            // (X)". With no space, find gives npos and substr keeps the whole meaning.
            return std::string(meaning.substr(0, meaning.find(' '))) + " (" + std::string(facts.heading) + ")";
        }
    }
}

std::string_view FleetView::meaning(std::size_t column) {
    const form::FleetColumn& shown = column_of(column);
    switch (shown.kind) {
        case form::FleetColumn::name: return "name";
        case form::FleetColumn::caliber: return calc::kCaliberListMeaning;
        default: return calc::facts(shown.cell).meaning;
    }
}

bool FleetView::has_bar(std::size_t column) {
    const auto kind = column_of(column).kind;
    return kind == form::FleetColumn::mark || kind == form::FleetColumn::total;
}

double FleetView::value(std::size_t ship, std::size_t column) const {
    // Tested before the lookup, since the name column may have no fleet column to read.
    if (!has_bar(column)) return 0;
    return value_of(fleet_.text(ship, fleet_column(column)), fleet_.separator());
}

double FleetView::share(std::size_t ship, std::size_t column) const {
    const double largest = largest_[column];
    // The test for a largest above 0 also prevents a division by zero. A value of 30 against a
    // largest of 120 gives 0.25; a negative value is clamped to 0.
    return has_bar(column) && largest > 0 ? std::clamp(value(ship, column) / largest, 0.0, 1.0) : 0.0;
}

void FleetView::sort(std::size_t column, bool descending) {
    // A column past the end becomes the last one, the total.
    sort_column_ = std::min(column, kColumnCount - 1);
    descending_ = descending;
    rearrange();
}

void FleetView::filter(std::string_view needle) {
    filter_ = needle;
    // Starts from order_, not from the previous shown_, so shortening or clearing the needle
    // brings ships back.
    shown_ = filter_.empty() ? order_ : named_like(fleet_, order_, filter_);
}

bool FleetView::set_text(std::size_t ship, std::size_t column, std::string_view text, std::string& why) {
    if (!fleet_.set_text(ship, fleet_column(column), text, why)) return false;
    modified_ = true;
    // A full rescan, because an edit can lower the value that was the largest.
    measure();
    return true;
}

bool FleetView::add(const calc::ShipTexts& ship, std::string_view name, std::string& why) {
    if (!fleet_.add(ship, name, why)) return false;
    modified_ = true;
    // The new row gets its place in order_ first, then in shown_ if the filter keeps it.
    rearrange();
    measure();
    return true;
}

std::string FleetView::rows_csv(const std::vector<std::size_t>& ships) const {
    const char delimiter = fleet_.delimiter();
    std::string out;
    auto line = [&](auto field_of) {
        for (std::size_t c = 0; c < fleet_.column_count(); ++c) {
            // out is empty only at the header's first field: later fields follow a delimiter and
            // later lines a line break.
            if (c != 0) out += delimiter;
            (out.empty() ? append_first_csv_field : append_csv_field)(out, field_of(c), delimiter);
        }
        out += '\n';
    };
    line([&](std::size_t c) { return std::string_view(fleet_.column_name(c)); });
    for (std::size_t ship : ships) line([&](std::size_t c) { return fleet_.text(ship, c); });
    return out;
}

void FleetView::rearrange() {
    const std::size_t column = fleet_column(sort_column_);
    if (column == Fleet::kNone) {  // no name column: ships by their rows
        order_.resize(fleet_.size());
        for (std::size_t s = 0; s < order_.size(); ++s) order_[s] = static_cast<std::uint32_t>(s);
        if (descending_) std::reverse(order_.begin(), order_.end());
    } else {
        order_ = ordered_by(fleet_, column, descending_);
    }
    // Passes a copy, as filter takes a view and assigns it to filter_. The call also rebuilds
    // shown_, which would otherwise keep the old order.
    filter(std::string(filter_));
}

void FleetView::measure() {
    // Starting from 0 leaves a column of only negative values at 0, for which share draws no bar.
    largest_.fill(0);
    for (std::size_t c = 0; c < kColumnCount; ++c) {
        if (!has_bar(c)) continue;
        const std::size_t column = fleet_column(c);
        for (std::size_t s = 0; s < fleet_.size(); ++s)
            largest_[c] = std::max(largest_[c], value_of(fleet_.text(s, column), fleet_.separator()));
    }
}

}  // namespace shipmark::formats

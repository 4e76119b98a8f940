#include "form/fleet_view.h"

#include <algorithm>

#include "calc/text/number_text.h"

namespace shipmark::form {

namespace {

const FleetColumn& column_of(std::size_t column) { return kFleetColumns[column]; }

// A number a fleet's text holds, as a double for drawing (0 where none).
double value_of(std::string_view text, char separator) {
    calc::Extended value;
    if (!calc::TryStrToFloat(text, separator, value)) return 0;
    try {
        return value.to_double();
    } catch (...) {
        return 0;
    }
}

// Lower-case ASCII letters, for the filter.
std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

FleetView::FleetView(formats::Fleet fleet) : fleet_(std::move(fleet)) {
    rank();
    measure();
}

std::size_t FleetView::fleet_column(std::size_t column) const {
    const FleetColumn& shown = column_of(column);
    switch (shown.kind) {
        case FleetColumn::name: return fleet_.name_column();
        case FleetColumn::input: return fleet_.input_column(shown.cell);
        case FleetColumn::caliber: return fleet_.caliber_column();
        default: return fleet_.result_column(shown.cell);
    }
}

long FleetView::row_of(std::size_t ship) const {
    const auto at = std::find(shown_.begin(), shown_.end(), static_cast<std::uint32_t>(ship));
    return at == shown_.end() ? -1 : static_cast<long>(at - shown_.begin());
}

std::string FleetView::text(std::size_t ship, std::size_t column) const {
    if (column_of(column).kind == FleetColumn::name) return fleet_.name(ship);
    return std::string(fleet_.text(ship, fleet_column(column)));
}

std::string FleetView::label(std::size_t column) const {
    const FleetColumn& shown = column_of(column);
    switch (shown.kind) {
        case FleetColumn::name:
            return fleet_.name_column() != formats::Fleet::kNone ? fleet_.column_name(fleet_.name_column()) : "name";
        case FleetColumn::input: return fleet_.column_name(fleet_column(column));
        case FleetColumn::caliber:
        case FleetColumn::total: return std::string(meaning(column));
        default: {
            const calc::CellFacts& facts = calc::facts(shown.cell);
            const std::string_view meaning = facts.meaning;
            return std::string(meaning.substr(0, meaning.find(' '))) + " (" + std::string(facts.heading) + ")";
        }
    }
}

std::string_view FleetView::meaning(std::size_t column) {
    const FleetColumn& shown = column_of(column);
    switch (shown.kind) {
        case FleetColumn::name: return "name";
        case FleetColumn::caliber: return calc::kCaliberListMeaning;
        default: return calc::facts(shown.cell).meaning;
    }
}

bool FleetView::has_bar(std::size_t column) {
    const auto kind = column_of(column).kind;
    return kind == FleetColumn::mark || kind == FleetColumn::total;
}

bool FleetView::is_mark(std::size_t column) { return column_of(column).kind == FleetColumn::mark; }

double FleetView::value(std::size_t ship, std::size_t column) const {
    if (!has_bar(column)) return 0;
    return value_of(fleet_.text(ship, fleet_column(column)), fleet_.separator());
}

double FleetView::share(std::size_t ship, std::size_t column) const {
    const double largest = largest_[column];
    return has_bar(column) && largest > 0 ? std::clamp(value(ship, column) / largest, 0.0, 1.0) : 0.0;
}

FleetView::Key FleetView::key(std::size_t ship, std::size_t column) const {
    Key key{2, {}};
    const std::string_view text = fleet_.text(ship, column);
    if (!text.empty()) key.group = calc::TryStrToFloat(text, fleet_.separator(), key.value) ? 0 : 1;
    return key;
}

bool FleetView::before(std::size_t a, std::size_t b) const {
    const std::size_t column = fleet_column(sort_column_);
    if (column == formats::Fleet::kNone) return descending_ ? a > b : a < b;
    const Key x = key(a, column), y = key(b, column);
    if (x.group != y.group) return x.group < y.group;
    if (x.group == 0 && x.value != y.value) return descending_ ? y.value < x.value : x.value < y.value;
    if (x.group == 1) {
        const std::string_view u = fleet_.text(a, column), v = fleet_.text(b, column);
        if (u != v) return descending_ ? v < u : u < v;
    }
    return a < b;  // ties keep the fleet's order
}

void FleetView::sort(std::size_t column, bool descending) {
    sort_column_ = std::min(column, kColumnCount - 1);
    descending_ = descending;
    rank();
}

void FleetView::rank() {
    order_.clear();
    for (std::size_t row = 0; row < fleet_.size(); ++row)
        if (fleet_.is_ship(row)) order_.push_back(static_cast<std::uint32_t>(row));
    const std::size_t column = fleet_column(sort_column_);
    if (column == formats::Fleet::kNone) {  // no name column: ships by their rows
        if (descending_) std::reverse(order_.begin(), order_.end());
    } else {
        // Each ship's key read once, then sorted (stable: ties keep the fleet's order).
        std::vector<Key> keys(fleet_.size());
        for (const std::uint32_t ship : order_) keys[ship] = key(ship, column);
        std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
            const Key& x = keys[a];
            const Key& y = keys[b];
            if (x.group != y.group) return x.group < y.group;
            if (x.group == 0) return descending_ ? y.value < x.value : x.value < y.value;
            if (x.group == 1) {
                const std::string_view u = fleet_.text(a, column), v = fleet_.text(b, column);
                return descending_ ? v < u : u < v;
            }
            return false;
        });
    }
    apply_filter();
}

void FleetView::place(std::size_t ship) {
    const auto at = std::find(order_.begin(), order_.end(), static_cast<std::uint32_t>(ship));
    if (at != order_.end()) order_.erase(at);
    const auto where = std::partition_point(order_.begin(), order_.end(), [&](std::uint32_t other) { return before(other, ship); });
    order_.insert(where, static_cast<std::uint32_t>(ship));
}

void FleetView::filter(std::string_view needle) {
    filter_ = needle;
    apply_filter();
}

void FleetView::apply_filter() {
    if (filter_.empty()) {
        shown_ = order_;
        return;
    }
    const std::string wanted = folded(filter_);
    shown_.clear();
    for (const std::uint32_t ship : order_)
        if (folded(fleet_.name(ship)).find(wanted) != std::string::npos) shown_.push_back(ship);
}

formats::FleetChange FleetView::set_text(std::size_t ship, std::size_t column, std::string_view text,
                                         Revision* revision) {
    const formats::Fleet::Version before = fleet_.version(ship);
    formats::FleetChange change = fleet_.set_text(ship, fleet_column(column), text);
    if (!change.done) return change;
    const formats::Fleet::Version after = fleet_.version(ship);
    fleet_.restore(ship, before);  // put() tells the ranking and the bars
    put({{ship, after}});
    if (revision) *revision = {{ship, before, after}};
    return change;
}

formats::FleetChange FleetView::add(const calc::ShipTexts& ship, std::string_view name, Revision* revision) {
    formats::FleetChange change = fleet_.add(ship, name);
    if (!change.done) return change;
    const std::size_t row = fleet_.size() - 1;
    const formats::Fleet::Version after = fleet_.version(row);
    fleet_.restore(row, formats::Fleet::removed(after));  // not there before
    put({{row, after}});
    if (revision) *revision = {{row, formats::Fleet::removed(after), after}};
    return change;
}

Revision FleetView::remove(const std::vector<std::size_t>& ships) {
    Revision revision;
    std::vector<std::pair<std::size_t, formats::Fleet::Version>> versions;
    for (const std::size_t ship : ships) {
        if (!fleet_.is_ship(ship)) continue;
        const formats::Fleet::Version before = fleet_.version(ship);
        revision.push_back({ship, before, formats::Fleet::removed(before)});
        versions.emplace_back(ship, formats::Fleet::removed(before));
    }
    put(versions);
    return revision;
}

void FleetView::undo(const Revision& revision) {
    std::vector<std::pair<std::size_t, formats::Fleet::Version>> versions;
    for (auto it = revision.rbegin(); it != revision.rend(); ++it) versions.emplace_back(it->row, it->before);
    put(versions);
}

void FleetView::redo(const Revision& revision) {
    std::vector<std::pair<std::size_t, formats::Fleet::Version>> versions;
    for (const RowRevision& r : revision) versions.emplace_back(r.row, r.after);
    put(versions);
}

void FleetView::put(const std::vector<std::pair<std::size_t, formats::Fleet::Version>>& versions) {
    // The bars are measured again over the whole fleet only where a ship
    // that held a column's largest value loses it; otherwise the new ships
    // can only raise them.
    bool lowered = false;
    for (const auto& [row, version] : versions) {
        if (fleet_.is_ship(row))
            for (std::size_t c = 0; c < kColumnCount; ++c)
                if (has_bar(c) && largest_[c] > 0 && value(row, c) >= largest_[c]) lowered = true;
        fleet_.restore(row, version);
        if (fleet_.is_ship(row)) {
            place(row);
        } else {
            const auto at = std::find(order_.begin(), order_.end(), static_cast<std::uint32_t>(row));
            if (at != order_.end()) order_.erase(at);
        }
    }
    apply_filter();
    if (lowered) {
        measure();
    } else {
        for (const auto& [row, version] : versions)
            if (fleet_.is_ship(row)) measure(row);
    }
}

void FleetView::measure() {
    largest_.fill(0);
    for (const std::uint32_t ship : order_) measure(ship);
}

void FleetView::measure(std::size_t ship) {
    for (std::size_t c = 0; c < kColumnCount; ++c)
        if (has_bar(c)) largest_[c] = std::max(largest_[c], value(ship, c));
}

}  // namespace shipmark::form

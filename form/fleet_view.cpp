#include "form/fleet_view.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "calc/text/number_text.h"
#include "formats/block_pipeline.h"

namespace shipmark::form {

namespace {

const FleetColumn& column_of(std::size_t column) { return kFleetColumns[column]; }

// Lower-case ASCII letters, for the filter.
std::string folded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

FleetView::FleetView(formats::Fleet fleet) : fleet_(std::move(fleet)) {
    for (std::size_t column = 0; column < kColumnCount; ++column) {
        const FleetColumn& shown = column_of(column);
        switch (shown.kind) {
            case FleetColumn::name: fleet_columns_[column] = fleet_.name_column(); break;
            case FleetColumn::input: fleet_columns_[column] = fleet_.input_column(shown.cell); break;
            case FleetColumn::caliber: fleet_columns_[column] = fleet_.caliber_column(); break;
            default: fleet_columns_[column] = fleet_.result_column(shown.cell); break;
        }
    }
    rank(true);
}

std::size_t FleetView::fleet_column(std::size_t column) const { return fleet_columns_[column]; }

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
    return calc::DrawingValue(fleet_.text(ship, fleet_column(column)), fleet_.separator());
}

double FleetView::share(std::size_t ship, std::size_t column) const {
    const double largest = largest_[column];
    return has_bar(column) && largest > 0 ? std::clamp(value(ship, column) / largest, 0.0, 1.0) : 0.0;
}

namespace {

// A ship's place in a sort, in sixteen bytes compared as integers: its group
// (a number, another text, empty), for a number its value's order key, and
// the ship (ties keep the fleet's order).
struct RankKey {
    std::uint64_t low;
    std::uint16_t high;
    std::uint8_t group;  // 0 a number, 1 another text, 2 empty
    std::uint32_t ship;
};

// A ship's key for a sort by a column that holds text for it.
RankKey rank_key(std::string_view text, char separator, std::uint32_t ship) {
    RankKey key{0, 0, 2, ship};
    calc::Extended value;
    if (text.empty()) return key;
    if (calc::TryStrToFloat(text, separator, value)) {
        key.group = 0;
        const calc::float80::OrderKey order = calc::order_key(value);
        key.high = order.high;
        key.low = order.low;
    } else {
        key.group = 1;
    }
    return key;
}

// Whether x ranks before y: numbers by value, then other texts in byte
// order (text_of(ship): the sorted column's text), then empty ones; ties
// keep the fleet's order.
template <class TextOf>
bool ranks_before(const RankKey& x, const RankKey& y, bool descending, const TextOf& text_of) {
    if (x.group != y.group) return x.group < y.group;
    if (x.group == 0 && (x.high != y.high || x.low != y.low)) {
        const bool less = x.high != y.high ? x.high < y.high : x.low < y.low;
        return descending ? !less : less;
    }
    if (x.group == 1) {
        const std::string_view u = text_of(x.ship), v = text_of(y.ship);
        if (u != v) return descending ? v < u : u < v;
    }
    return x.ship < y.ship;
}

}  // namespace

bool FleetView::before(std::size_t a, std::size_t b) const {
    const std::size_t column = fleet_column(sort_column_);
    if (column == formats::Fleet::kNone) return descending_ ? a > b : a < b;
    auto text_of = [&](std::size_t ship) { return fleet_.text(ship, column); };
    return ranks_before(rank_key(text_of(a), fleet_.separator(), static_cast<std::uint32_t>(a)),
                        rank_key(text_of(b), fleet_.separator(), static_cast<std::uint32_t>(b)), descending_, text_of);
}

void FleetView::sort(std::size_t column, bool descending) {
    sort_column_ = std::min(column, kColumnCount - 1);
    descending_ = descending;
    rank(false);
}

void FleetView::rank(bool measuring) {
    order_.clear();
    order_.reserve(fleet_.size());
    for (std::size_t row = 0; row < fleet_.size(); ++row)
        if (fleet_.is_ship(row)) order_.push_back(static_cast<std::uint32_t>(row));
    const std::size_t column = fleet_column(sort_column_);
    const bool by_column = column != formats::Fleet::kNone;
    // Each ship's key read once, beside it; where the bars are measured too,
    // its row decoded once for both (a large fleet's rows are read from
    // memory once rather than twice).
    std::vector<RankKey> keys(by_column ? order_.size() : 0);
    // The ships from first to last in order_: their keys, and the bars'
    // largest values where measuring (into largest).
    auto read_keys = [&](std::size_t first, std::size_t last, std::array<double, kColumnCount>& largest) {
        std::vector<std::string_view> fields;
        for (std::size_t at = first; at < last; ++at) {
            const std::uint32_t ship = order_[at];
            std::string_view text;
            if (measuring) {
                fields.clear();
                fleet_.fields(ship, fields);
                if (by_column && column < fields.size()) text = fields[column];
                for (std::size_t c = 0; c < kColumnCount; ++c)
                    if (has_bar(c) && fleet_columns_[c] < fields.size())
                        largest[c] = std::max(largest[c], calc::DrawingValue(fields[fleet_columns_[c]], fleet_.separator()));
            } else if (by_column) {
                text = fleet_.text(ship, column);
            }
            if (by_column) keys[at] = rank_key(text, fleet_.separator(), ship);
        }
    };
    auto text_of = [&](std::uint32_t ship) { return fleet_.text(ship, column); };
    auto before = [&](const RankKey& x, const RankKey& y) { return ranks_before(x, y, descending_, text_of); };
    // A large fleet on two cores: each half read and sorted on its own
    // thread, then merged.
    const std::size_t middle = order_.size() / 2;
    std::array<double, kColumnCount> largest_first{}, largest_second{};
    const bool halves = order_.size() >= kHalvesFrom && formats::available_cores() > 1;
    auto sort_range = [&](std::size_t first, std::size_t last) {
        if (by_column)
            std::sort(keys.begin() + static_cast<std::ptrdiff_t>(first), keys.begin() + static_cast<std::ptrdiff_t>(last), before);
    };
    std::thread second;
    if (halves) {
        try {
            second = std::thread([&] {
                read_keys(middle, order_.size(), largest_second);
                sort_range(middle, order_.size());
            });
        } catch (const std::system_error&) {
        }
    }
    const std::size_t mine = second.joinable() ? middle : order_.size();
    read_keys(0, mine, largest_first);
    sort_range(0, mine);
    if (second.joinable()) {
        second.join();
        if (by_column) std::inplace_merge(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(middle), keys.end(), before);
    }
    if (by_column)
        for (std::size_t at = 0; at < keys.size(); ++at) order_[at] = keys[at].ship;
    if (measuring)
        for (std::size_t c = 0; c < kColumnCount; ++c) largest_[c] = std::max(largest_first[c], largest_second[c]);
    if (!by_column && descending_) std::reverse(order_.begin(), order_.end());  // by rows
    apply_filter();
}

void FleetView::place(std::size_t ship) {
    const auto where = std::partition_point(order_.begin(), order_.end(), [&](std::uint32_t other) { return before(other, ship); });
    order_.insert(where, static_cast<std::uint32_t>(ship));
}

void FleetView::merge_in(std::vector<std::uint32_t> ships) {
    std::vector<std::uint32_t> merged(order_.size() + ships.size());
    const std::size_t column = fleet_column(sort_column_);
    if (column == formats::Fleet::kNone) {
        auto by_row = [&](std::uint32_t a, std::uint32_t b) { return before(a, b); };
        std::sort(ships.begin(), ships.end(), by_row);
        std::merge(order_.begin(), order_.end(), ships.begin(), ships.end(), merged.begin(), by_row);
    } else {
        // Each ship's key read once: the ranked ones stay in their order,
        // the new ones are sorted, and the two merged.
        auto key_of = [&](std::uint32_t ship) { return rank_key(fleet_.text(ship, column), fleet_.separator(), ship); };
        auto text_of = [&](std::uint32_t ship) { return fleet_.text(ship, column); };
        auto ranks = [&](const RankKey& x, const RankKey& y) { return ranks_before(x, y, descending_, text_of); };
        std::vector<RankKey> ranked(order_.size()), added(ships.size()), all(merged.size());
        std::transform(order_.begin(), order_.end(), ranked.begin(), key_of);
        std::transform(ships.begin(), ships.end(), added.begin(), key_of);
        std::sort(added.begin(), added.end(), ranks);
        std::merge(ranked.begin(), ranked.end(), added.begin(), added.end(), all.begin(), ranks);
        std::transform(all.begin(), all.end(), merged.begin(), [](const RankKey& key) { return key.ship; });
    }
    order_ = std::move(merged);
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

Proposal FleetView::propose_edit(std::size_t ship, std::size_t column, std::string_view text) {
    formats::Fleet::Rated rated = fleet_.rate_edit(ship, fleet_column(column), text);
    Proposal proposal{std::move(rated.change), {}};
    if (proposal.change.done) proposal.revision = {{ship, fleet_.version(ship), rated.version}};
    return proposal;
}

Proposal FleetView::propose_addition(const calc::ShipTexts& ship, std::string_view name) {
    formats::Fleet::Rated rated = fleet_.rate_addition(ship, name);
    Proposal proposal{std::move(rated.change), {}};
    // The row after the last; undone, it stays as a removed one (rows never move).
    if (proposal.change.done) proposal.revision = {{fleet_.size(), formats::Fleet::removed(rated.version), rated.version}};
    return proposal;
}

Proposal FleetView::propose_removal(const std::vector<std::size_t>& ships) {
    Proposal proposal;
    for (const std::size_t ship : ships) {
        if (!fleet_.is_ship(ship)) continue;
        const formats::Fleet::Version before = fleet_.version(ship);
        proposal.revision.push_back({ship, before, formats::Fleet::removed(before)});
    }
    proposal.change.done = !proposal.revision.empty();
    if (!proposal.change.done) proposal.change.reason = "no ship to remove";
    return proposal;
}

void FleetView::apply(const Revision& revision) {
    std::vector<std::pair<std::size_t, formats::Fleet::Version>> versions;
    for (const RowRevision& r : revision) versions.emplace_back(r.row, r.after);
    put(versions);
}

void FleetView::undo(const Revision& revision) {
    std::vector<std::pair<std::size_t, formats::Fleet::Version>> versions;
    for (auto it = revision.rbegin(); it != revision.rend(); ++it) versions.emplace_back(it->row, it->before);
    put(versions);
}

void FleetView::put(const std::vector<std::pair<std::size_t, formats::Fleet::Version>>& versions) {
    // A change of as many ships as stay ranks the fleet again, measuring the
    // bars on the way: one sort of the whole, on two cores where it is
    // large, costs less than placing each ship.
    const bool many = versions.size() > kPlacedOneByOne;
    if (many && versions.size() * 2 >= order_.size()) {
        for (const auto& [row, version] : versions) fleet_.restore(row, version);
        rank(true);
        return;
    }
    // The bars are measured again over the whole fleet where many ships
    // changed, or a ship that held a column's largest value loses it;
    // otherwise the new ships can only raise them.
    bool lowered = many;
    for (const auto& [row, version] : versions) {
        if (!lowered && row < fleet_.size() && fleet_.is_ship(row))
            for (std::size_t c = 0; c < kColumnCount; ++c)
                if (has_bar(c) && largest_[c] > 0 && value(row, c) >= largest_[c]) lowered = true;
        fleet_.restore(row, version);
    }
    // The rows changed leave the ranking in one pass; those that are ships
    // now go back in, each to its place, or many merged in at once.
    std::vector<bool> changed(fleet_.size());
    for (const auto& entry : versions) changed[entry.first] = true;
    order_.erase(std::remove_if(order_.begin(), order_.end(), [&](std::uint32_t ship) { return changed[ship]; }), order_.end());
    std::vector<std::uint32_t> ships;
    for (const auto& entry : versions) {
        const std::size_t row = entry.first;
        if (!changed[row]) continue;  // a row changed twice goes in once
        changed[row] = false;
        if (fleet_.is_ship(row)) ships.push_back(static_cast<std::uint32_t>(row));
    }
    if (many) {
        merge_in(ships);
    } else {
        for (const std::uint32_t ship : ships) place(ship);
    }
    apply_filter();
    if (lowered) {
        measure();
    } else {
        for (const std::uint32_t ship : ships) measure(ship);
    }
}

void FleetView::measure() {
    // Each ship's row decoded once, its bars' texts read from it.
    largest_.fill(0);
    std::vector<std::string_view> fields;
    for (const std::uint32_t ship : order_) {
        fields.clear();
        fleet_.fields(ship, fields);
        for (std::size_t c = 0; c < kColumnCount; ++c)
            if (has_bar(c) && fleet_columns_[c] < fields.size())
                largest_[c] = std::max(largest_[c], calc::DrawingValue(fields[fleet_columns_[c]], fleet_.separator()));
    }
}

void FleetView::measure(std::size_t ship) {
    for (std::size_t c = 0; c < kColumnCount; ++c)
        if (has_bar(c)) largest_[c] = std::max(largest_[c], value(ship, c));
}

}  // namespace shipmark::form

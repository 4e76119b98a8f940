// A fleet as its table shows it, the same in the window and on the page:
// the columns of kFleetColumns, the ships ranked by a column (the total,
// highest first, at the start), the ones whose name holds a filter, and
// each mark's share of the fleet's largest for its bar. Edits and additions
// keep the ranking, the filter and the bars current. It keeps no copy of
// the fleet's texts; rows that are no ship (kept for saving) are not shown.
// A change is first proposed, nothing changed: what rating the ship gave
// and the revision it would make (the rows it touches, each with its
// version before and after); applying the revision makes the change, and
// it can then be undone and done again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/arith/extended.h"
#include "form/fleet_table.h"
#include "formats/fleet.h"

namespace shipmark::form {

// A row going from one version to another.
struct RowRevision {
    std::size_t row;
    formats::Fleet::Version before, after;
};
using Revision = std::vector<RowRevision>;

// A change worked out, not made: done (with the warnings rating gave) and
// the revision that makes it, or refused (why, and no revision). Applied
// before any other change is, it makes the change; left, nothing changed.
struct Proposal {
    formats::FleetChange change;
    Revision revision;
};

class FleetView {
public:
    static constexpr std::size_t kColumnCount = kFleetColumns.size();
    // From this many ships, a ranking is worked out in two halves at once.
    static constexpr std::size_t kHalvesFrom = 20000;
    // Up to this many ships changed at once are each placed in the ranking
    // in turn; more are merged into it.
    static constexpr std::size_t kPlacedOneByOne = 16;

    explicit FleetView(formats::Fleet fleet);

    const formats::Fleet& fleet() const { return fleet_; }

    // The ships shown, in their order: rows of the fleet.
    const std::vector<std::uint32_t>& shown() const { return shown_; }
    // The ships, shown or not.
    std::size_t order_size() const { return order_.size(); }
    // The row shown at a ship's place, or -1 where the filter hides it.
    long row_of(std::size_t ship) const;
    // The fleet's column a table column shows (Fleet::kNone: the row
    // numbers stand for the names).
    std::size_t fleet_column(std::size_t column) const;
    // What a table column shows for a ship: its name, or its column's text.
    std::string text(std::size_t ship, std::size_t column) const;
    // A column's heading as shown (the file's own name of an input, a mark's
    // short name with its Marks heading) and what it stands for, as said.
    std::string label(std::size_t column) const;
    static std::string_view meaning(std::size_t column);
    // The marks and the total have bars; the six marks are compared.
    static bool has_bar(std::size_t column);
    static bool is_mark(std::size_t column);
    // The number a mark or the total holds, for drawing (0 where none).
    double value(std::size_t ship, std::size_t column) const;
    // A mark's or the total's share of the fleet's largest, 0 to 1 (0 where
    // the text is no number or no ship has more than 0).
    double share(std::size_t ship, std::size_t column) const;
    // The largest value a bar's column holds (what a full bar stands for).
    double largest(std::size_t column) const { return largest_[column]; }

    // Ranks by a table column: numbers by value, then texts that are not
    // numbers by their bytes, empty texts last; descending reverses each
    // group, not their order; ties keep the fleet's order. With no name
    // column, the names rank by row.
    void sort(std::size_t column, bool descending);
    std::size_t sort_column() const { return sort_column_; }
    bool descending() const { return descending_; }
    // Only the ships whose name holds needle (ASCII letters in any case).
    void filter(std::string_view needle);
    const std::string& filter_text() const { return filter_; }

    // Edits, additions and removals proposed, as the fleet's: applied, an
    // edited ship takes its place in the ranking, an added one its own, a
    // removed one leaves it. An addition takes the row after the last once
    // applied (undone, the row stays as a removed one, written nowhere: a
    // fleet's rows never move); a removal of no ship is refused.
    Proposal propose_edit(std::size_t ship, std::size_t column, std::string_view text);
    Proposal propose_addition(const calc::ShipTexts& ship, std::string_view name);
    Proposal propose_removal(const std::vector<std::size_t>& ships);
    // A revision applied (each row to its version after: a proposal made, or
    // a change done again) or undone (each row back to its version before).
    void apply(const Revision& revision);
    void undo(const Revision& revision);

private:
    // Whether ship a ranks before ship b in the current order.
    bool before(std::size_t a, std::size_t b) const;
    void rank(bool measuring);  // order_ by the sort, shown_ by the filter; measuring: the bars too
    void place(std::size_t ship);  // one ship, not in order_, into it where it ranks
    void merge_in(std::vector<std::uint32_t> ships);  // ships not in order_ into it, in one pass
    void apply_filter();
    void measure();   // the largest of each mark and the total
    void measure(std::size_t ship);
    // Puts versions on rows, then keeps the ranking, filter and bars current.
    void put(const std::vector<std::pair<std::size_t, formats::Fleet::Version>>& versions);

    formats::Fleet fleet_;
    std::array<std::size_t, kColumnCount> fleet_columns_{};  // the fleet's column each table column shows
    std::size_t sort_column_ = kFleetTotalColumn;
    bool descending_ = true;
    std::string filter_;
    std::vector<std::uint32_t> order_;  // every ship, ranked
    std::vector<std::uint32_t> shown_;  // those the filter keeps
    std::array<double, kColumnCount> largest_{};
};

}  // namespace shipmark::form

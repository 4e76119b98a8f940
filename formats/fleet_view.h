// A fleet as its table shows it, the same in the window and on the page:
// the columns of form::kFleetColumns, the ships ranked by a column (the
// total, highest first, at the start), the ones whose name holds a filter,
// and each mark's share of the fleet's largest for its bar. It keeps no copy
// of the fleet's texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "form/fleet_table.h"
#include "formats/fleet.h"

namespace shipmark::formats {

class FleetView {
public:
    static constexpr std::size_t kColumnCount = form::kFleetColumns.size();
    static constexpr std::size_t kTotalColumn = kColumnCount - 1;

    explicit FleetView(Fleet fleet);

    const Fleet& fleet() const { return fleet_; }

    // The ships shown, in their order: indexes into the fleet.
    const std::vector<std::uint32_t>& shown() const { return shown_; }
    // The fleet's column a table column shows (Fleet::kNone: the row
    // numbers stand for the names).
    std::size_t fleet_column(std::size_t column) const;
    // What a table column shows for a ship: its name, or its column's text.
    std::string text(std::size_t ship, std::size_t column) const;
    // A column's heading as shown (the file's own name of an input, a mark's
    // short name with its Marks heading) and what it stands for, as said.
    std::string label(std::size_t column) const;
    static std::string_view meaning(std::size_t column);
    static bool has_bar(std::size_t column);
    // The number a mark or the total holds, for drawing (0 where none).
    double value(std::size_t ship, std::size_t column) const;
    // A mark's or the total's share of the fleet's largest, 0 to 1 (0 where
    // the text is no number or no ship has more than 0).
    double share(std::size_t ship, std::size_t column) const;
    // The largest value a bar's column holds (what a full bar stands for).
    double largest(std::size_t column) const { return largest_[column]; }

    // Ranks by a table column: numbers by value, then other texts, empty
    // texts last (Fleet's ordered_by); with no name column, by row number.
    void sort(std::size_t column, bool descending);
    std::size_t sort_column() const { return sort_column_; }
    bool descending() const { return descending_; }
    // Only the ships whose name holds needle (ASCII letters in any case).
    void filter(std::string_view needle);
    const std::string& filter_text() const { return filter_; }

    // Edits and additions: as Fleet's, the order, filter and bars kept current.
    bool set_text(std::size_t ship, std::size_t column, std::string_view text, std::string& why);
    bool add(const calc::ShipTexts& ship, std::string_view name, std::string& why);

    // Whether an edit or an addition changed the fleet since it was opened
    // or marked saved.
    bool modified() const { return modified_; }
    void set_modified(bool modified) { modified_ = modified; }

    // These ships' rows as the tool writes them, header first.
    std::string rows_csv(const std::vector<std::size_t>& ships) const;

private:
    void rearrange();  // order_ by the sort, shown_ by the filter
    void measure();    // the largest of each mark and the total

    Fleet fleet_;
    std::size_t sort_column_ = kTotalColumn;
    bool descending_ = true;
    std::string filter_;
    bool modified_ = false;
    std::vector<std::uint32_t> order_;  // every ship, sorted
    std::vector<std::uint32_t> shown_;  // those the filter keeps
    std::array<double, kColumnCount> largest_{};
};

}  // namespace shipmark::formats

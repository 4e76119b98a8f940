// A fleet in memory: the ships of a fleet file, rated as shipmark-rate rates
// them, to show, rank, edit, add to and write back as the tool writes them.
// The window's fleet and the page's fleet both hold one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/rules/cells.h"
#include "calc/rules/ship.h"
#include "formats/fleet_header.h"
#include "formats/rated_rows.h"

namespace shipmark::formats {

class Fleet {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Reads a fleet file's bytes, rating every ship. Rows that cannot be
    // rated are left out and named in problems, as the tool names them
    // ("row N (line L): ..."); nullopt, with the reasons, where the header
    // cannot be used. progress(bytes read so far) is called now and then; a
    // false answer stops the reading (nullopt, no problems).
    static std::optional<Fleet> read(std::string_view bytes, const FleetDialect& dialect, std::string& problems,
                                     const std::function<bool(std::size_t)>& progress = {});
    // No ships, in the tool's own columns: "name", the ten inputs, then the
    // results; the dialect that goes with the decimal separator.
    static Fleet empty(char separator);

    Fleet(Fleet&&) noexcept = default;
    Fleet& operator=(Fleet&&) noexcept = default;

    std::size_t size() const { return texts_.size(); }
    // The columns as the tool writes them: the header's, then the results
    // it does not name.
    std::size_t column_count() const { return column_names_.size(); }
    const std::string& column_name(std::size_t column) const { return column_names_[column]; }
    std::string_view text(std::size_t ship, std::size_t column) const;

    // Where things stand.
    std::size_t input_column(calc::Cell edit) const;
    std::size_t caliber_column() const;
    std::size_t result_column(calc::Cell result) const;  // a percentage, a mark or the total
    // The column that names a ship: "name", or else the first column that
    // is neither an input nor a result; kNone when there is none.
    std::size_t name_column() const { return name_column_; }
    // A ship's name: its name column's text, or "row N" (N from 1).
    std::string name(std::size_t ship) const;
    bool is_result(std::size_t column) const;

    // The ship's texts as a user types them, viewing the fleet's storage
    // (valid until the ship changes).
    calc::ShipTexts ship(std::size_t ship) const;

    // Sets a column's text and rates the ship again. Results cannot be set,
    // and a text that would leave the ship unrateable (a caliber not in
    // the list) is refused: false, the reason in why, nothing changed.
    bool set_text(std::size_t ship, std::size_t column, std::string_view text, std::string& why);
    // Adds a ship: its typed texts and caliber, named name where there is a
    // name column, the other columns empty; rated. Same refusals.
    bool add(const calc::ShipTexts& ship, std::string_view name, std::string& why);

    // The file shipmark-rate writes for these ships, byte for byte: rating it
    // again gives it back.
    std::string csv() const;

    char delimiter() const { return shape_->header.delimiter; }
    char separator() const { return shape_->header.separator; }

private:
    explicit Fleet(FleetHeader header);
    // Rates fields (one per header column) and stores the ship's output
    // fields at ship (a new one at size()). False with why where it cannot.
    bool rate_and_store(std::size_t ship, const std::vector<std::string>& fields, long long row, long long line,
                        std::string& why);
    void store(std::size_t ship, const std::vector<std::string_view>& output);
    std::vector<std::string> header_fields(std::size_t ship) const;
    void finish_columns();

    // The header and the format of its rows, which points into it: held
    // apart, so that moving the fleet keeps the two together.
    struct Shape {
        FleetHeader header;
        RowFormat format;
    };
    std::unique_ptr<Shape> shape_;
    std::vector<std::string> column_names_;
    std::size_t name_column_ = kNone;
    // Each ship's output fields end to end, and where each starts: offsets_
    // holds column_count() + 1 entries a ship.
    std::vector<std::string> texts_;
    std::vector<std::uint32_t> offsets_;
    calc::MemoryCells cells_;
};

// The ships in the order of a column: numbers by their value, texts that
// are not numbers after them by their bytes, empty texts last; descending
// reverses each group, not their order. Ties keep the fleet's order.
std::vector<std::uint32_t> ordered_by(const Fleet& fleet, std::size_t column, bool descending);

// Of order, the ships whose name holds needle, ASCII letters in either case.
std::vector<std::uint32_t> named_like(const Fleet& fleet, const std::vector<std::uint32_t>& order,
                                      std::string_view needle);

}  // namespace shipmark::formats

// A fleet in memory: every row of a fleet file, its ships rated as
// shipmark-rate rates them (the same step, RowRater), to show, rank, edit,
// add to, remove from and write back as the tool writes them. Rows that
// cannot be rated are kept as they were read, so that writing the fleet
// back loses none of them. The window's fleet and the page's fleet both
// hold one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/rules/cells.h"
#include "calc/rules/ship.h"
#include "formats/fleet_header.h"
#include "formats/rated_rows.h"
#include "formats/row_store.h"

namespace shipmark::formats {

// What an edit or an addition gave: done, or why not; with the warnings
// rating the ship gave ("row N: warning: ..." lines: texts that are not
// numbers, rated as the window rates them).
struct FleetChange {
    bool done = false;
    std::string reason;
    std::string warnings;
};

class Fleet {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    enum class RowKind : std::uint8_t {
        ship,     // rated: its fields are the tool's output fields
        unrated,  // could not be rated: its fields as they were read
        lost,     // longer than the record limit: not kept, cannot be written back
        removed,  // a ship the user removed: kept in its place, written nowhere
    };
    // A row as it stands (its kind and texts), to put back: an undone edit
    // or removal. Rows never move, so a row's number stays its place in the
    // file, whatever is removed or added.
    using Version = std::uint64_t;
    // Told the bytes read so far now and then; false stops the reading.
    using Progress = std::function<bool(long long bytes)>;

    // Reads a fleet file, rating every ship. Rows that cannot be rated are
    // kept and named in problems, as the tool names them ("row N (line L):
    // ..."); nullopt, with the reasons, where the header cannot be used or
    // the file has more rows than dialect.max_rows, and nullopt with no
    // problems where progress stopped the reading. A read failure raises
    // InputError (name: how messages name the input); memory running out,
    // std::bad_alloc.
    // Records are rated on up to jobs threads (see run_blocks); the fleet is
    // the same whatever their number.
    static std::optional<Fleet> read(std::istream& in, const std::string& name, const FleetDialect& dialect,
                                     std::string& problems, const Progress& progress = {}, int jobs = 1);
    static std::optional<Fleet> read(std::string_view bytes, const FleetDialect& dialect, std::string& problems,
                                     const Progress& progress = {});
    // No ships, in the tool's own columns: "name", the ten inputs, then the
    // results; the dialect that goes with the decimal separator.
    static Fleet empty(char separator);

    Fleet(Fleet&&) noexcept = default;
    Fleet& operator=(Fleet&&) noexcept = default;

    // Rows, ships and others, in the file's order.
    std::size_t size() const { return rows_.size(); }
    RowKind kind(std::size_t row) const { return static_cast<RowKind>(rows_[row] >> kKindShift); }
    bool is_ship(std::size_t row) const { return kind(row) == RowKind::ship; }
    // Rows of each kind.
    std::size_t count(RowKind kind) const;

    // The columns as the tool writes them: the header's, then the results
    // it does not name.
    std::size_t column_count() const { return column_names_.size(); }
    const std::string& column_name(std::size_t column) const { return column_names_[column]; }
    // A field of a row (empty past the row's last field); valid as long as the fleet.
    std::string_view text(std::size_t row, std::size_t column) const;
    // All of a row's fields, appended to fields (quicker than one by one).
    void fields(std::size_t row, std::vector<std::string_view>& fields) const { store_.fields(rows_[row] & kRefMask, fields); }

    // Where things stand.
    std::size_t input_column(calc::Cell edit) const;
    std::size_t caliber_column() const;
    std::size_t result_column(calc::Cell result) const;  // a percentage, a mark or the total
    // The column that names a ship: "name", or else the first column that
    // is neither an input nor a result; kNone when there is none.
    std::size_t name_column() const { return name_column_; }
    // A row's name: its name column's text, or "row N", its row in the file
    // as messages number it (from 1).
    std::string name(std::size_t row) const;
    bool is_result(std::size_t column) const;

    // A ship's texts as a user types them, in the fleet's separator,
    // viewing the fleet's storage.
    calc::ShipTexts ship(std::size_t row) const;

    // A row as rating it gave it: the change (done with its warnings, or
    // refused and why) and, done, the row's version that holds it, stored
    // in the fleet's texts but on no row until restore() puts it on one.
    struct Rated {
        FleetChange change;
        Version version = 0;
    };
    // A ship's column set and the ship rated again, nothing changed.
    // Results cannot be set, and a text that would leave the ship
    // unrateable (a caliber not in the list) is refused.
    Rated rate_edit(std::size_t row, std::size_t column, std::string_view text);
    // A ship to add as the last row (row size()), rated, nothing changed:
    // its typed texts (carried over to the fleet's separator) and caliber,
    // named name where there is a name column, the other columns empty.
    // Same refusals.
    Rated rate_addition(const calc::ShipTexts& ship, std::string_view name);
    // The same, made at once: the row set, the ship added.
    FleetChange set_text(std::size_t row, std::size_t column, std::string_view text);
    FleetChange add(const calc::ShipTexts& ship, std::string_view name);

    // A row as it stands, and putting a version on a row: each change (an
    // edit, an addition, a removal) is a row going from one version to
    // another, so undoing it puts the one before back. A version put on
    // row size() adds that row.
    Version version(std::size_t row) const { return rows_[row]; }
    void restore(std::size_t row, Version version) {
        if (row == rows_.size())
            rows_.push_back(version);
        else
            rows_[row] = version;
    }
    // A ship's version once removed (its texts kept, for putting back).
    static Version removed(Version ship) { return (ship & kRefMask) | (static_cast<Version>(RowKind::removed) << kKindShift); }

    // The file for every row: the ships as the tool writes them, the others
    // as they were read (each field quoted where it needs to be); lost rows
    // cannot be written (count(RowKind::lost)), removed ones are not. Rating
    // it again gives it back.
    std::string csv() const;
    // What shipmark-rate writes for the file, byte for byte: the ships alone.
    std::string rated_csv() const;
    // These ships' rows as the tool writes them, the header first (no byte
    // order mark).
    std::string rows_csv(const std::vector<std::size_t>& rows) const;

    char delimiter() const { return shape_->header.delimiter; }
    char separator() const { return shape_->header.separator; }

private:
    static constexpr int kKindShift = 62;
    static constexpr std::uint64_t kRefMask = (std::uint64_t{1} << kKindShift) - 1;

    explicit Fleet(FleetHeader header);
    void finish_columns();
    class ReadingSteps;
    // Rates fields (one per header column) as row (from 1), the rated row
    // stored where it is one.
    Rated rate(const std::vector<std::string>& fields, long long row);
    Version store(RowKind kind, const std::vector<std::string_view>& fields);
    std::vector<std::string> header_fields(std::size_t row) const;
    void append_rows(std::string& out, bool ships_only) const;

    // The header and the format of its rows, which points into it, and the
    // rater on that format: held apart, so that moving the fleet keeps them
    // together.
    struct Shape {
        explicit Shape(FleetHeader h);
        FleetHeader header;
        RowFormat format;
        RowRater rater;
    };
    std::unique_ptr<Shape> shape_;
    std::vector<std::string> column_names_;
    std::size_t name_column_ = kNone;
    RowStore store_;
    std::vector<Version> rows_;  // each row's kind (top two bits) and its place in the store
};

}  // namespace shipmark::formats

#include "formats/fleet.h"

#include <algorithm>
#include <cstring>
#include <streambuf>
#include <utility>

#include "calc/text/number_text.h"
#include "formats/block_pipeline.h"
#include "formats/byte_reader.h"
#include "formats/csv_reader.h"

namespace shipmark::formats {

namespace {

// How often reading tells its progress, in records.
constexpr long long kProgressEvery = 1024;

// Bytes in memory read as a stream, without a copy.
class ViewBuffer : public std::streambuf {
public:
    // The whole text is the get area and nothing refills it, so the stream ends after the last
    // byte. The bytes are not owned and must outlive the buffer.
    explicit ViewBuffer(std::string_view bytes) {
        char* begin = const_cast<char*>(bytes.data());  // only ever read
        setg(begin, begin, begin + bytes.size());
    }
};

// A block's usual limits, no more than max_rows rows in all.
BlockLimits up_to_rows(std::size_t max_rows) {
    BlockLimits limits;
    limits.max_rows = max_rows;
    return limits;
}

}  // namespace

// Each member is built from the one before: h has been moved from by the time format is made, so
// format reads header instead. Members are initialised in the order they are declared, so that
// order has to be header, format, rater.
Fleet::Shape::Shape(FleetHeader h)
    : header(std::move(h)),
      format(make_row_format(OutputFormat::csv, header.delimiter, header.separator, false, header.names, header.layout,
                             header.max_record_bytes)),
      rater(format) {}

// The shape lives behind a pointer, so moving a Fleet leaves the header, the format and the rater
// at their addresses.
Fleet::Fleet(FleetHeader header) : shape_(std::make_unique<Shape>(std::move(header))) { finish_columns(); }

void Fleet::finish_columns() {
    const FleetHeader& h = shape_->header;
    column_names_ = h.names;
    for (int o : h.layout.appended) column_names_.emplace_back(kOutputColumns[o].name);
    name_column_ = kNone;
    // A column called "name" wins wherever it stands, the first one if there are several.
    for (std::size_t i = 0; i < h.names.size() && name_column_ == kNone; ++i)
        if (normalized_column_name(h.names[i]) == "name") name_column_ = i;
    // Without one, the first column that is no input, caliber or result names the ships: in a
    // header starting "id,hull" that is column 0. If there is none, name_column_ stays kNone and
    // name() falls back to row numbers.
    for (std::size_t i = 0; i < h.names.size() && name_column_ == kNone; ++i) {
        const bool input = std::find(h.layout.input.begin(), h.layout.input.end(), i) != h.layout.input.end() ||
                           i == h.layout.caliber;
        if (!input && h.layout.output_at[i] == kNotOutput) name_column_ = i;
    }
}

// The steps of reading a fleet: its records read in blocks (the progress
// told, the row limit kept), each block's rated on a rater of its own, the
// rows stored in the file's order with what rating them said.
class Fleet::ReadingSteps final : public BlockSteps {
public:
    ReadingSteps(ByteReader& reader, CsvReader<ByteReader>& rows, Fleet& fleet, int raters, const FleetDialect& dialect,
                 const Progress& progress, std::string& problems)
        : blocks_(
              rows,
              [&reader, &progress](long long row) {
                  return !progress || row % kProgressEvery != 0 || progress(reader.offset());
              },
              up_to_rows(dialect.max_rows)),
          fleet_(fleet),
          problems_(problems) {
        for (int i = 0; i < raters; ++i) raters_.push_back(std::make_unique<RowRater>(fleet.shape_->format));
    }

    bool read(Block& block) override { return blocks_.read_block(block); }

    // Each record as a kind and its fields in the store's form, one after
    // the other in the block's output: [kind][size, 4 bytes][row].
    void rate(Block& block, int rater) override {
        RowRater& row_rater = *raters_[static_cast<std::size_t>(rater)];
        long long row = block.first_row;
        std::vector<std::string_view> fields;  // the record's
        for (const Block::Record& record : block.records) {
            block.fields.views(record.first_field, record.field_count, fields);
            RowKind kind = RowKind::ship;
            // Points at the rater's own row, which rate() fills in below; it must be encoded
            // before this rater takes the next record.
            const std::vector<std::string_view>* stored = &row_rater.output();
            if (!row_rater.rate(row, record.line, fields.data(), record.field_count, record.error, block.messages)) {
                // A record that can't be rated is kept as it was read. One over the size limit has
                // lost some of its fields, so none are kept, but it still takes a row.
                if (record.too_long) fields.clear();
                kind = record.too_long ? RowKind::lost : RowKind::unrated;
                stored = &fields;
            }
            block.output.push_back(static_cast<char>(kind));
            // The size is known only after encoding, so four bytes are held open and filled in
            // later. Their place is kept as an offset because the output may move as it grows.
            const std::size_t size_at = block.output.size();
            block.output.append(4, '\0');
            RowStore::encode(*stored, block.output);
            const auto size = static_cast<std::uint32_t>(block.output.size() - size_at - 4);
            std::memcpy(block.output.data() + size_at, &size, 4);
            ++row;
        }
    }

    // Only this step changes the fleet's rows and store; rate() leaves its encoded rows in the
    // block. A row encoded in 30 bytes takes 1 + 4 + 30 = 35, which is how far the loop moves on.
    void write(Block& block) override {
        problems_ += block.messages;
        for (std::size_t at = 0; at < block.output.size();) {
            const auto kind = static_cast<RowKind>(block.output[at]);
            std::uint32_t size;
            std::memcpy(&size, block.output.data() + at + 1, 4);
            const std::string_view row(block.output.data() + at + 5, size);
            // The reference has to stay below bit kKindShift, or it would run into the kind.
            fleet_.rows_.push_back((static_cast<Version>(kind) << kKindShift) | fleet_.store_.add_encoded(row));
            at += 5 + size;
        }
    }

    bool stopped() const { return blocks_.stopped(); }
    bool too_many() const { return blocks_.too_many(); }

private:
    BlockReader blocks_;
    Fleet& fleet_;
    std::string& problems_;
    std::vector<std::unique_ptr<RowRater>> raters_;
};

std::optional<Fleet> Fleet::read(std::istream& in, const std::string& name, const FleetDialect& dialect,
                                 std::string& problems, const Progress& progress, int jobs) {
    ByteReader reader(in, name);
    auto header = read_fleet_header(reader, dialect, problems);
    if (!header) return std::nullopt;
    Fleet fleet(std::move(*header));
    // Goes on with the same reader, from where the header left it.
    CsvReader<ByteReader> rows(reader, fleet.delimiter(), dialect.max_record_bytes);
    ReadingSteps steps(reader, rows, fleet, std::max(1, jobs), dialect, progress, problems);
    run_blocks(steps, std::max(1, jobs));
    // A stop leaves problems empty, while too many rows leave a message there; both drop the rows
    // read so far.
    if (steps.stopped()) {
        problems.clear();
        return std::nullopt;
    }
    if (steps.too_many()) {
        problems = "the fleet has more than " + std::to_string(dialect.max_rows) +
                   " rows, more than a fleet held here can take; rate it with shipmark-rate, or split it\n";
        return std::nullopt;
    }
    if (progress) progress(reader.offset());
    return fleet;
}

std::optional<Fleet> Fleet::read(std::string_view bytes, const FleetDialect& dialect, std::string& problems,
                                 const Progress& progress) {
    ViewBuffer buffer(bytes);
    std::istream in(&buffer);
    return read(in, "the fleet", dialect, problems, progress);
}

Fleet Fleet::empty(char separator) {
    FleetHeader header;
    // A decimal comma brings the semicolon as delimiter; with a comma for both, every fractional
    // number would need quotes.
    header.delimiter = delimiter_for_separator(separator);
    header.separator = separator;
    header.names.emplace_back("name");
    for (const Column& column : kInputColumns) header.names.emplace_back(column.name);
    header.names.emplace_back(kCaliberColumn);
    std::string problems;
    header.layout = *read_layout(header.names, header.delimiter, false, problems);
    return Fleet(std::move(header));
}

Fleet::Version Fleet::store(RowKind kind, const std::vector<std::string_view>& fields) {
    return (static_cast<Version>(kind) << kKindShift) | store_.add(fields);
}

// Walks all rows at each call, so set_text() and add() have no tally to keep up to date.
std::size_t Fleet::count(RowKind kind) const {
    return static_cast<std::size_t>(
        std::count_if(rows_.begin(), rows_.end(), [&](Version v) { return static_cast<RowKind>(v >> kKindShift) == kind; }));
}

// A ship's row holds the results too, an unrated one just the fields read, and a lost one none, so
// a column that exists for one row may be absent from another.
std::string_view Fleet::text(std::size_t row, std::size_t column) const {
    return store_.field(rows_[row] & kRefMask, column);
}

std::size_t Fleet::input_column(calc::Cell edit) const {
    for (std::size_t i = 0; i < kInputColumns.size(); ++i)
        if (kInputColumns[i].cell == edit) return shape_->header.layout.input[i];
    return kNone;
}

std::size_t Fleet::caliber_column() const { return shape_->header.layout.caliber; }

// A result may already have a column in the header, and is otherwise appended: with 12 header
// columns, the third one appended is column 12 + 2 = 14.
std::size_t Fleet::result_column(calc::Cell result) const {
    const Layout& layout = shape_->header.layout;
    for (std::size_t i = 0; i < layout.output_at.size(); ++i)
        if (layout.output_at[i] != kNotOutput && kOutputColumns[layout.output_at[i]].cell == result) return i;
    for (std::size_t k = 0; k < layout.appended.size(); ++k)
        if (kOutputColumns[layout.appended[k]].cell == result) return layout.output_at.size() + k;
    return kNone;
}

bool Fleet::is_result(std::size_t column) const { return is_result_field(shape_->format, column); }

std::string Fleet::name(std::size_t row) const {
    if (name_column_ != kNone) return std::string(text(row, name_column_));
    return "row " + std::to_string(row + 1);
}

calc::ShipTexts Fleet::ship(std::size_t row) const {
    // The texts go out as stored, with the fleet's separator beside them, so nothing is converted
    // here.
    calc::ShipTexts texts{{}, std::nullopt, separator()};
    for (const Column& column : kInputColumns) texts.edits[static_cast<int>(column.cell)] = text(row, input_column(column.cell));
    texts.caliber = calc::caliber_index(text(row, caliber_column()));
    return texts;
}

// Leaves out the appended results, giving the row the shape of a record read from the file, as
// rating expects it.
std::vector<std::string> Fleet::header_fields(std::size_t row) const {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < shape_->header.names.size(); ++i) fields.emplace_back(text(row, i));
    return fields;
}

Fleet::Rated Fleet::rate(const std::vector<std::string>& fields, long long row) {
    Rated rated;
    FleetChange& change = rated.change;
    RowRater& rater = shape_->rater;
    const std::vector<std::string_view> views(fields.begin(), fields.end());
    change.done = rater.rate(row, 0, views.data(), views.size(), "", change.warnings);
    if (change.done) {
        rated.version = store(RowKind::ship, rater.output());
    } else {
        change.reason = rater.reason();
        change.warnings.clear();
    }
    return rated;
}

Fleet::Rated Fleet::rate_edit(std::size_t row, std::size_t column, std::string_view text) {
    if (is_result(column)) return {{false, "the results are worked out from the inputs, not typed", {}}, 0};
    std::vector<std::string> fields = header_fields(row);
    fields[column] = std::string(text);
    return rate(fields, static_cast<long long>(row) + 1);
}

Fleet::Rated Fleet::rate_addition(const calc::ShipTexts& ship, std::string_view name) {
    std::vector<std::string> fields(shape_->header.names.size());
    for (const Column& column : kInputColumns)
        fields[input_column(column.cell)] =
            calc::WithSeparator(ship.edits[static_cast<int>(column.cell)], ship.separator, separator());
    if (ship.caliber) fields[caliber_column()] = calc::kCaliberItems[*ship.caliber].text;
    if (name_column_ != kNone) fields[name_column_] = std::string(name);
    return rate(fields, static_cast<long long>(size()) + 1);
}

FleetChange Fleet::set_text(std::size_t row, std::size_t column, std::string_view text) {
    Rated rated = rate_edit(row, column, text);
    if (rated.change.done) restore(row, rated.version);
    return std::move(rated.change);
}

FleetChange Fleet::add(const calc::ShipTexts& ship, std::string_view name) {
    Rated rated = rate_addition(ship, name);
    if (rated.change.done) restore(size(), rated.version);
    return std::move(rated.change);
}

// Lost and removed rows are never written. Of a ship, an unrated and a lost row, csv() writes the
// first two and rated_csv() the ship alone.
void Fleet::append_rows(std::string& out, bool ships_only) const {
    std::vector<std::string_view> fields;
    for (const Version version : rows_) {
        const auto kind = static_cast<RowKind>(version >> kKindShift);
        if (kind == RowKind::lost || kind == RowKind::removed || (ships_only && kind != RowKind::ship)) continue;
        fields.clear();
        store_.fields(version & kRefMask, fields);
        append_row(shape_->format, fields, out, kind == RowKind::ship ? RowState::rated : RowState::as_read);
    }
}

std::string Fleet::csv() const {
    std::string out = output_header(shape_->format, shape_->header.byte_order_mark);
    append_rows(out, false);
    return out;
}

std::string Fleet::rated_csv() const {
    std::string out = output_header(shape_->format, shape_->header.byte_order_mark);
    append_rows(out, true);
    return out;
}

// Writes the rows in the order given, a repeated one again, whatever their kind, and without a
// byte order mark even if the fleet's file had one. Each index must be below size().
std::string Fleet::rows_csv(const std::vector<std::size_t>& rows) const {
    std::string out = output_header(shape_->format, false);
    std::vector<std::string_view> fields;
    for (const std::size_t row : rows) {
        fields.clear();
        store_.fields(rows_[row] & kRefMask, fields);
        append_row(shape_->format, fields, out, is_ship(row) ? RowState::rated : RowState::as_read);
    }
    return out;
}

}  // namespace shipmark::formats

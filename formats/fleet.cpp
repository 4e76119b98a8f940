#include "formats/fleet.h"

#include <algorithm>

#include "calc/arith/errors.h"
#include "calc/text/number_text.h"
#include "formats/csv_field.h"
#include "formats/json_text.h"

namespace shipmark::formats {

namespace {

// How often reading tells its progress, in records.
constexpr long long kProgressEvery = 1024;

// A rating failure that would reach the window's message loop, as the tool words it.
std::string failure_text(const calc::Exception& e) { return json_quoted_excerpt(calc::message_box_text(e.what())); }

}  // namespace

Fleet::Fleet(FleetHeader header)
    : shape_(std::make_unique<Shape>(Shape{std::move(header), {}})), cells_(shape_->header.separator) {
    const FleetHeader& h = shape_->header;
    shape_->format = make_row_format(OutputFormat::csv, h.delimiter, h.separator, false, h.names, h.layout);
    finish_columns();
}

void Fleet::finish_columns() {
    const FleetHeader& h = shape_->header;
    column_names_ = h.names;
    for (int o : h.layout.appended) column_names_.emplace_back(kOutputColumns[o].name);
    name_column_ = kNone;
    for (std::size_t i = 0; i < h.names.size() && name_column_ == kNone; ++i)
        if (normalized_column_name(h.names[i]) == "name") name_column_ = i;
    for (std::size_t i = 0; i < h.names.size() && name_column_ == kNone; ++i) {
        const bool input = std::find(h.layout.input.begin(), h.layout.input.end(), i) != h.layout.input.end() ||
                           i == h.layout.caliber;
        if (!input && h.layout.output_at[i] == kNotOutput) name_column_ = i;
    }
}

std::optional<Fleet> Fleet::read(std::string_view bytes, const FleetDialect& dialect, std::string& problems,
                                 const std::function<bool(std::size_t)>& progress) {
    StringSource source(bytes);
    auto header = read_fleet_header(source, dialect, problems);
    if (!header) return std::nullopt;
    Fleet fleet(std::move(*header));
    const FleetHeader& h = fleet.shape_->header;
    CsvReader<StringSource> rows(source, h.delimiter, dialect.max_record_bytes);
    std::vector<std::string> fields;
    std::string error, why;
    for (long long row = 1; rows.next(fields, error); ++row) {
        if (progress && row % kProgressEvery == 0 && !progress(source.position())) {
            problems.clear();
            return std::nullopt;
        }
        const RecordShip record = read_record(fleet.shape_->format, row, rows.record_line(), fields.data(),
                                              fields.size(), error);
        problems += record.warnings;
        if (!record.rateable) {
            problems += row_place(row, rows.record_line()) + record.reason + '\n';
            continue;
        }
        if (!fleet.rate_and_store(fleet.size(), fields, row, rows.record_line(), why))
            problems += row_place(row, rows.record_line()) + why + '\n';
    }
    if (progress) progress(bytes.size());
    return fleet;
}

Fleet Fleet::empty(char separator) {
    FleetHeader header;
    header.delimiter = delimiter_for_separator(separator);
    header.separator = separator;
    header.names.emplace_back("name");
    for (const Column& column : kInputColumns) header.names.emplace_back(column.name);
    header.names.emplace_back(kCaliberColumn);
    std::string problems;
    header.layout = *read_layout(header.names, header.delimiter, false, problems);
    return Fleet(std::move(header));
}

bool Fleet::rate_and_store(std::size_t ship, const std::vector<std::string>& fields, long long row, long long line,
                           std::string& why) {
    const RecordShip record = read_record(shape_->format, row, line, fields.data(), fields.size(), "");
    if (!record.rateable) {
        why = record.reason;
        return false;
    }
    try {
        calc::rate_ship(cells_, record.ship);
    } catch (const calc::Exception& e) {
        why = failure_text(e);
        return false;
    }
    const Layout& layout = shape_->header.layout;
    std::vector<std::string_view> output;
    output.reserve(column_names_.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        output.push_back(layout.output_at[i] == kNotOutput ? std::string_view(fields[i])
                                                           : std::string_view(cells_.shown(kOutputColumns[layout.output_at[i]].cell)));
    for (int o : layout.appended) output.push_back(cells_.shown(kOutputColumns[o].cell));
    store(ship, output);
    return true;
}

void Fleet::store(std::size_t ship, const std::vector<std::string_view>& output) {
    const std::size_t stride = column_names_.size() + 1;
    if (ship == texts_.size()) {
        texts_.emplace_back();
        offsets_.resize(offsets_.size() + stride);
    }
    std::string& text = texts_[ship];
    text.clear();
    std::uint32_t* at = offsets_.data() + ship * stride;
    for (std::size_t c = 0; c < output.size(); ++c) {
        at[c] = static_cast<std::uint32_t>(text.size());
        text += output[c];
    }
    at[output.size()] = static_cast<std::uint32_t>(text.size());
    text.shrink_to_fit();
}

std::string_view Fleet::text(std::size_t ship, std::size_t column) const {
    const std::uint32_t* at = offsets_.data() + ship * (column_names_.size() + 1);
    return std::string_view(texts_[ship]).substr(at[column], at[column + 1] - at[column]);
}

std::size_t Fleet::input_column(calc::Cell edit) const {
    for (std::size_t i = 0; i < kInputColumns.size(); ++i)
        if (kInputColumns[i].cell == edit) return shape_->header.layout.input[i];
    return kNone;
}

std::size_t Fleet::caliber_column() const { return shape_->header.layout.caliber; }

std::size_t Fleet::result_column(calc::Cell result) const {
    const Layout& layout = shape_->header.layout;
    for (std::size_t i = 0; i < layout.output_at.size(); ++i)
        if (layout.output_at[i] != kNotOutput && kOutputColumns[layout.output_at[i]].cell == result) return i;
    for (std::size_t k = 0; k < layout.appended.size(); ++k)
        if (kOutputColumns[layout.appended[k]].cell == result) return layout.output_at.size() + k;
    return kNone;
}

bool Fleet::is_result(std::size_t column) const {
    const Layout& layout = shape_->header.layout;
    return column >= layout.output_at.size() || layout.output_at[column] != kNotOutput;
}

std::string Fleet::name(std::size_t ship) const {
    if (name_column_ != kNone) return std::string(text(ship, name_column_));
    return "row " + std::to_string(ship + 1);
}

calc::ShipTexts Fleet::ship(std::size_t ship) const {
    calc::ShipTexts texts;
    for (const Column& column : kInputColumns) texts.edits[static_cast<int>(column.cell)] = text(ship, input_column(column.cell));
    texts.caliber = calc::caliber_index(text(ship, caliber_column()));
    return texts;
}

std::vector<std::string> Fleet::header_fields(std::size_t ship) const {
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < shape_->header.names.size(); ++i) fields.emplace_back(text(ship, i));
    return fields;
}

bool Fleet::set_text(std::size_t ship, std::size_t column, std::string_view text, std::string& why) {
    if (is_result(column)) {
        why = "the results are worked out from the inputs, not typed";
        return false;
    }
    std::vector<std::string> fields = header_fields(ship);
    fields[column] = std::string(text);
    return rate_and_store(ship, fields, static_cast<long long>(ship) + 1, 0, why);
}

bool Fleet::add(const calc::ShipTexts& ship, std::string_view name, std::string& why) {
    std::vector<std::string> fields(shape_->header.names.size());
    for (const Column& column : kInputColumns) fields[input_column(column.cell)] = ship.edits[static_cast<int>(column.cell)];
    if (ship.caliber) fields[caliber_column()] = calc::kCaliberItems[*ship.caliber].text;
    if (name_column_ != kNone) fields[name_column_] = std::string(name);
    return rate_and_store(size(), fields, static_cast<long long>(size()) + 1, 0, why);
}

std::string Fleet::csv() const {
    const RowFormat& format = shape_->format;
    std::string out = output_header(format, shape_->header.byte_order_mark);
    for (std::size_t ship = 0; ship < size(); ++ship) {
        for (std::size_t c = 0; c < column_names_.size(); ++c) {
            if (c != 0) out += format.delimiter;
            if (is_result(c) && !format.quote_results)
                out += text(ship, c);
            else
                append_csv_field(out, text(ship, c), format.delimiter);
        }
        out += '\n';
    }
    return out;
}

std::vector<std::uint32_t> ordered_by(const Fleet& fleet, std::size_t column, bool descending) {
    // Each ship's group (0 a number, 1 another text, 2 empty) and value.
    struct Key {
        int group;
        calc::Extended value;
    };
    std::vector<Key> keys(fleet.size());
    for (std::size_t s = 0; s < fleet.size(); ++s) {
        const std::string_view text = fleet.text(s, column);
        if (text.empty())
            keys[s].group = 2;
        else
            keys[s].group = calc::TryStrToFloat(text, fleet.separator(), keys[s].value) ? 0 : 1;
    }
    std::vector<std::uint32_t> order(fleet.size());
    for (std::size_t s = 0; s < order.size(); ++s) order[s] = static_cast<std::uint32_t>(s);
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.group != y.group) return x.group < y.group;
        if (x.group == 0) return descending ? y.value < x.value : x.value < y.value;
        if (x.group == 1) {
            const std::string_view u = fleet.text(a, column), v = fleet.text(b, column);
            return descending ? v < u : u < v;
        }
        return false;
    });
    return order;
}

std::vector<std::uint32_t> named_like(const Fleet& fleet, const std::vector<std::uint32_t>& order,
                                      std::string_view needle) {
    auto lower = [](std::string_view text) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    const std::string wanted = lower(needle);
    std::vector<std::uint32_t> kept;
    for (std::uint32_t s : order)
        if (wanted.empty() || lower(fleet.name(s)).find(wanted) != std::string::npos) kept.push_back(s);
    return kept;
}

}  // namespace shipmark::formats

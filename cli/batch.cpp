#include "batch.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "calc/arith/errors.h"
#include "calc/rules/rating_csv.h"
#include "calc/text/number_text.h"
#include "calc/rules/ship_columns.h"
#include "csv.h"
#include "io.h"
#include "json_text.h"
#include "ship.h"
#include "status.h"

namespace shipmark {

namespace {

constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
constexpr int kNotOutput = -1;

std::vector<std::string_view> input_names() {
    std::vector<std::string_view> names;
    for (const auto& column : calc::kInputColumns) names.push_back(column.name);
    names.push_back(calc::kCaliberColumn);
    return names;
}

std::string delimiter_name(char delimiter) {
    switch (delimiter) {
        case '\t': return "tab";
        case ',': return "comma";
        case ';': return "semicolon";
        default: return json_quoted(std::string(1, delimiter));
    }
}

// Where each named column stands in the header, and the JSON key of each.
struct Layout {
    std::array<std::size_t, calc::kInputColumns.size()> input{};
    std::size_t caliber = kMissing;
    std::vector<int> output_at;      // per header column: its output column, or kNotOutput
    std::vector<int> appended;       // output columns the header does not name, in their order
    std::vector<std::string> keys;   // per header column: its JSON key
};

// A repeated name becomes a JSON key of its own: "_2", "_3"... appended,
// skipping keys the header already holds.
std::vector<std::string> json_keys(const std::vector<std::string>& header) {
    std::set<std::string> taken(header.begin(), header.end());
    std::set<std::string> seen;
    std::vector<std::string> keys;
    for (const auto& name : header) {
        if (seen.insert(name).second) {
            keys.push_back(name);
            continue;
        }
        for (int k = 2;; ++k) {
            std::string key = name + "_" + std::to_string(k);
            if (taken.insert(key).second) {
                keys.push_back(std::move(key));
                break;
            }
        }
    }
    return keys;
}

std::optional<Layout> read_layout(const std::vector<std::string>& header, char delimiter, bool byte_order_mark,
                                  std::ostream& err) {
    Layout layout;
    layout.input.fill(kMissing);
    layout.output_at.assign(header.size(), kNotOutput);
    bool ok = true;
    std::vector<std::string_view> missing;
    std::vector<std::string> names;
    for (const auto& name : header) names.push_back(normalized_column_name(name));
    auto place = [&](std::string_view name, std::size_t& slot, bool required) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] != name) continue;
            if (slot != kMissing) {
                err << "header: column " << json_quoted_excerpt(name) << " appears more than once\n";
                ok = false;
            }
            slot = i;
        }
        if (slot == kMissing && required) missing.push_back(name);
    };
    for (std::size_t i = 0; i < calc::kInputColumns.size(); ++i) place(calc::kInputColumns[i].name, layout.input[i], true);
    place(calc::kCaliberColumn, layout.caliber, true);
    for (std::size_t o = 0; o < calc::kOutputColumns.size(); ++o) {
        std::size_t at = kMissing;
        place(calc::kOutputColumns[o].name, at, false);
        if (at == kMissing)
            layout.appended.push_back(static_cast<int>(o));
        else
            layout.output_at[at] = static_cast<int>(o);
    }
    if (!missing.empty()) {
        err << "header: the input column" << (missing.size() == 1 ? " " : "s ");
        for (std::size_t i = 0; i < missing.size(); ++i)
            err << (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") << json_quoted(missing[i]);
        err << (missing.size() == 1 ? " is" : " are") << " missing\n";
        err << "header: read as " << header.size() << (header.size() == 1 ? " column" : " columns") << " separated by a "
            << delimiter_name(delimiter) << (byte_order_mark ? " after a byte order mark" : "") << ":";
        for (const auto& name : header) err << ' ' << json_quoted_excerpt(name);
        err << "\nheader: check the delimiter (--delimiter), the spelling of the names (case and surrounding blanks "
               "do not matter) and that the first line is the header\n";
        ok = false;
    }
    if (!ok) return std::nullopt;
    layout.keys = json_keys(header);
    return layout;
}

class Output {
public:
    Output(std::ostream& out, const BatchOptions& options, char delimiter, bool byte_order_mark,
           const std::vector<std::string>& header, const Layout& layout)
        : out_(out), format_(options.format), delimiter_(delimiter), header_(header), layout_(layout) {
        if (format_ != OutputFormat::csv) return;
        if (byte_order_mark) line_ += "\xEF\xBB\xBF";  // spreadsheets read the file as UTF-8 again
        for (const auto& name : header_) add_field(name);
        for (int o : layout_.appended) add_field(calc::kOutputColumns[o].name);
        end_line();
    }

    void row(const std::vector<std::string>& fields, const calc::MemoryCells& cells) {
        if (format_ == OutputFormat::csv) {
            for (std::size_t i = 0; i < fields.size(); ++i) add_field(value(i, fields, cells));
            for (int o : layout_.appended) add_field(cells.shown(calc::kOutputColumns[o].cell));
            end_line();
        } else {
            Json object = Json::object();
            for (std::size_t i = 0; i < fields.size(); ++i) object[layout_.keys[i]] = value(i, fields, cells);
            for (int o : layout_.appended) object[std::string(calc::kOutputColumns[o].name)] = cells.shown(calc::kOutputColumns[o].cell);
            line_ = json_line(object);
            end_line();
        }
    }

private:
    // A header column named like an output column is recomputed in place.
    const std::string& value(std::size_t i, const std::vector<std::string>& fields,
                             const calc::MemoryCells& cells) const {
        const int o = layout_.output_at[i];
        return o == kNotOutput ? fields[i] : cells.shown(calc::kOutputColumns[o].cell);
    }
    void add_field(std::string_view field) {
        if (!first_field_) line_ += delimiter_;
        first_field_ = false;
        calc::append_csv_field(line_, field, delimiter_);
    }
    void end_line() {
        line_ += '\n';
        out_ << line_;
        check_output(out_);
        line_.clear();
        first_field_ = true;
    }

    std::ostream& out_;
    OutputFormat format_;
    char delimiter_;
    const std::vector<std::string>& header_;
    const Layout& layout_;
    std::string line_;
    bool first_field_ = true;
};

}  // namespace

int run_batch(std::istream& in, std::ostream& out, std::ostream& err, const BatchOptions& options) {
    ByteReader reader(in, options.input_name);
    const bool byte_order_mark = reader.skip_byte_order_mark();

    // The header: its delimiter found first, then its names.
    std::string raw;
    bool too_long = false;
    if (!read_raw_record(reader, raw, options.max_record_bytes, too_long)) {
        err << "header: the input is empty; the first line must name the columns\n";
        return kBadInput;
    }
    if (too_long) {
        err << "header: the first record is longer than the limit of " << options.max_record_bytes
            << " bytes (--max-record-bytes)\n";
        return kBadInput;
    }
    const char delimiter = options.delimiter ? *options.delimiter : detect_delimiter(raw, input_names());
    const char separator = options.decimal_separator ? *options.decimal_separator : delimiter == ';' ? ',' : '.';
    std::vector<std::string> header;
    std::string error;
    StringSource header_source(raw);
    CsvReader<StringSource>(header_source, delimiter, raw.size() + 1).next(header, error);
    if (!error.empty()) {
        err << "header: " << error << '\n';
        return kBadInput;
    }
    const auto layout = read_layout(header, delimiter, byte_order_mark, err);
    if (!layout) return kBadInput;

    Output output(out, options, delimiter, byte_order_mark, header, *layout);
    CsvReader<ByteReader> rows(reader, delimiter, options.max_record_bytes);
    int status = kAllRated;
    std::vector<std::string> fields;
    ShipInputs ship;
    std::string not_numbers;
    int not_number_count = 0;
    for (long long row = 1; rows.next(fields, error); ++row) {
        const std::string where = "row " + std::to_string(row) + " (line " + std::to_string(rows.record_line()) + "): ";
        auto reject = [&](const std::string& why) {
            err << where << why << '\n';
            status = kRowLeftOut;
        };
        if (!error.empty()) {
            reject(error);
            continue;
        }
        if (fields.size() != header.size()) {
            reject("has " + std::to_string(fields.size()) + " fields, the header " + std::to_string(header.size()));
            continue;
        }
        const std::string& caliber = fields[layout->caliber];
        ship.caliber.reset();
        if (!caliber.empty()) {
            ship.caliber = caliber_index(caliber);
            if (!ship.caliber) {
                reject("caliber " + json_quoted_excerpt(caliber) + " is not one of 12, 16, 24, 32, 48 (or empty)");
                continue;
            }
        }
        // Texts that are not numbers are rated as the window rates them,
        // and named.
        not_numbers.clear();
        not_number_count = 0;
        for (std::size_t i = 0; i < calc::kInputColumns.size(); ++i) {
            const std::string& text = fields[layout->input[i]];
            calc::Extended ignored;
            if (text.empty() || calc::TryStrToFloat(text, separator, ignored)) continue;
            const std::string named = "column " + json_quoted_excerpt(header[layout->input[i]]) + " holds " + json_quoted_excerpt(text);
            if (options.strict)
                not_numbers += (not_number_count++ == 0 ? "" : ", ") + named;
            else
                err << where << "warning: " << named << ", which is not a number; rated as the window rates it\n";
        }
        if (!not_numbers.empty()) {
            reject(not_numbers + (not_number_count == 1 ? ", which is not a number" : ", which are not numbers") +
                   " (--strict)");
            continue;
        }
        for (std::size_t i = 0; i < calc::kInputColumns.size(); ++i)
            ship.text(calc::kInputColumns[i].cell) = fields[layout->input[i]];

        calc::MemoryCells cells(separator);
        try {
            rate_ship(std::move(ship), cells);
        } catch (const calc::Exception& e) {
            reject(json_quoted_excerpt(calc::message_box_text(e.what())));
            continue;
        }
        output.row(fields, cells);
    }
    flush_output(out);
    return status;
}

}  // namespace shipmark

#include "row_rater.h"

#include "calc/arith/errors.h"
#include "calc/rules/rating_csv.h"
#include "calc/rules/ship_columns.h"
#include "calc/text/number_text.h"
#include "json_text.h"

namespace shipmark {

namespace {

// A JSON string as nlohmann's dump writes it: quoted as it is where every
// byte is printable ASCII other than the quote and the backslash (which is
// all it does to such a string), otherwise written by nlohmann itself.
void append_json_string(std::string& out, std::string_view text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            out += json_quoted(text);
            return;
        }
    }
    out += '"';
    out += text;
    out += '"';
}

}  // namespace

BatchFormat make_format(OutputFormat format, char delimiter, char separator, bool strict,
                        const std::vector<std::string>& header, const Layout& layout) {
    BatchFormat result{format, delimiter, separator, strict, &header, &layout, {}};
    auto add = [&](std::string_view key) {
        result.json_prefixes.push_back((result.json_prefixes.empty() ? "{" : ",") + json_quoted(key) + ":");
    };
    for (const auto& key : layout.keys) add(key);
    for (int o : layout.appended) add(calc::kOutputColumns[o].name);
    return result;
}

std::string output_header(const BatchFormat& format, bool byte_order_mark) {
    if (format.format != OutputFormat::csv) return {};
    std::string line = byte_order_mark ? "\xEF\xBB\xBF" : "";  // spreadsheets read the file as UTF-8 again
    bool first = true;
    auto add = [&](std::string_view name) {
        if (!first) line += format.delimiter;
        first = false;
        calc::append_csv_field(line, name, format.delimiter);
    };
    for (const auto& name : *format.header) add(name);
    for (int o : format.layout->appended) add(calc::kOutputColumns[o].name);
    line += '\n';
    return line;
}

RowRater::RowRater(const BatchFormat& format) : format_(format), cells_(format.separator) {}

bool RowRater::rate(long long row, long long line, const std::string* fields, std::size_t count,
                    const std::string& error, std::string& output, std::string& messages) {
    const Layout& layout = *format_.layout;
    auto where = [&] { return "row " + std::to_string(row) + " (line " + std::to_string(line) + "): "; };
    auto reject = [&](const std::string& why) {
        messages += where() + why + '\n';
        return false;
    };
    if (!error.empty()) return reject(error);
    if (count != format_.header->size())
        return reject("has " + std::to_string(count) + " fields, the header " + std::to_string(format_.header->size()));
    const std::string& caliber = fields[layout.caliber];
    ship_.caliber.reset();
    if (!caliber.empty()) {
        ship_.caliber = caliber_index(caliber);
        if (!ship_.caliber)
            return reject("caliber " + json_quoted_excerpt(caliber) + " is not one of 12, 16, 24, 32, 48 (or empty)");
    }
    // Texts that are not numbers are rated as the window rates them, and named.
    not_numbers_.clear();
    int not_number_count = 0;
    for (std::size_t i = 0; i < calc::kInputColumns.size(); ++i) {
        const std::string& text = fields[layout.input[i]];
        const int edit = static_cast<int>(calc::kInputColumns[i].cell);
        ship_.edits[edit] = text;
        // Read once: for the warning here, and for the rules (the cells are told).
        ship_.read[edit] = !text.empty() && calc::TryStrToFloat(text, format_.separator, ship_.numbers[edit]);
        if (text.empty() || ship_.read[edit]) continue;
        const std::string named =
            "column " + json_quoted_excerpt((*format_.header)[layout.input[i]]) + " holds " + json_quoted_excerpt(text);
        if (format_.strict)
            not_numbers_ += (not_number_count++ == 0 ? "" : ", ") + named;
        else
            messages += where() + "warning: " + named + ", which is not a number; rated as the window rates it\n";
    }
    if (!not_numbers_.empty())
        return reject(not_numbers_ + (not_number_count == 1 ? ", which is not a number" : ", which are not numbers") +
                      " (--strict)");
    try {
        rate_ship(ship_, cells_);
    } catch (const calc::Exception& e) {
        return reject(json_quoted_excerpt(calc::message_box_text(e.what())));
    }
    write_row(fields, count, output);
    return true;
}

void RowRater::write_row(const std::string* fields, std::size_t count, std::string& output) const {
    const Layout& layout = *format_.layout;
    // The results are texts the rules wrote: digits, a sign, the separator,
    // an exponent letter. They need quoting (CSV) or escaping (JSON) only
    // where the separator itself does.
    const bool plain_results = format_.format == OutputFormat::csv ? format_.separator != format_.delimiter
                                                                     : format_.separator != '\\';
    auto result = [&](int o) -> const std::string& { return cells_.shown(calc::kOutputColumns[o].cell); };
    if (format_.format == OutputFormat::csv) {
        auto add_result = [&](int o) {
            if (plain_results)
                output += result(o);
            else
                calc::append_csv_field(output, result(o), format_.delimiter);
        };
        for (std::size_t i = 0; i < count; ++i) {
            if (i != 0) output += format_.delimiter;
            // A header column named like an output column is recomputed in place.
            if (layout.output_at[i] == kNotOutput)
                calc::append_csv_field(output, fields[i], format_.delimiter);
            else
                add_result(layout.output_at[i]);
        }
        for (int o : layout.appended) {  // after the row's own fields, of which there are at least ten
            output += format_.delimiter;
            add_result(o);
        }
    } else {
        auto add_result = [&](int o) {
            if (plain_results) {
                output += '"';
                output += result(o);
                output += '"';
            } else {
                append_json_string(output, result(o));
            }
        };
        std::size_t key = 0;
        for (std::size_t i = 0; i < count; ++i) {
            output += format_.json_prefixes[key++];
            if (layout.output_at[i] == kNotOutput)
                append_json_string(output, fields[i]);
            else
                add_result(layout.output_at[i]);
        }
        for (int o : layout.appended) {
            output += format_.json_prefixes[key++];
            add_result(o);
        }
        output += '}';
    }
    output += '\n';
}

}  // namespace shipmark

#include "formats/rated_rows.h"

#include "calc/arith/errors.h"
#include "calc/text/number_text.h"
#include "formats/csv_field.h"
#include "formats/dialect.h"
#include "formats/json_text.h"

namespace shipmark::formats {

RowFormat make_row_format(OutputFormat format, char delimiter, char separator, bool strict,
                          const std::vector<std::string>& header, const Layout& layout) {
    RowFormat result{format, delimiter, separator, strict, &header, &layout, {}, number_texts_can_hold(delimiter, separator)};
    auto add = [&](std::string_view key) {
        std::string prefix = result.json_prefixes.empty() ? "{" : ",";
        append_json_string(prefix, key);
        prefix += ':';
        result.json_prefixes.push_back(std::move(prefix));
    };
    for (const auto& key : layout.keys) add(key);
    for (int o : layout.appended) add(kOutputColumns[o].name);
    return result;
}

std::string output_header(const RowFormat& format, bool byte_order_mark) {
    if (format.format != OutputFormat::csv) return {};
    std::string line = byte_order_mark ? "\xEF\xBB\xBF" : "";  // spreadsheets read the file as UTF-8 again
    bool first = true;
    auto add = [&](std::string_view name) {
        if (!first) line += format.delimiter;
        (first ? append_first_csv_field : append_csv_field)(line, name, format.delimiter);
        first = false;
    };
    for (const auto& name : *format.header) add(name);
    for (int o : format.layout->appended) add(kOutputColumns[o].name);
    line += '\n';
    return line;
}

std::string row_place(long long row, long long line) {
    return "row " + std::to_string(row) + " (line " + std::to_string(line) + "): ";
}

RecordShip read_record(const RowFormat& format, long long row, long long line, const std::string* fields,
                       std::size_t count, const std::string& error) {
    RecordShip record;
    const Layout& layout = *format.layout;
    if (!error.empty()) {
        record.reason = error;
        return record;
    }
    if (count != format.header->size()) {
        record.reason =
            "has " + std::to_string(count) + " fields, the header " + std::to_string(format.header->size());
        return record;
    }
    const std::string& caliber = fields[layout.caliber];
    if (!caliber.empty()) {
        record.ship.caliber = calc::caliber_index(caliber);
        if (!record.ship.caliber) {
            record.reason = "caliber " + json_quoted_excerpt(caliber) + " is not one of " +
                            std::string(calc::caliber_items_text()) + " (or empty)";
            return record;
        }
    }
    // Texts that are not numbers are rated as the window rates them, and named.
    std::string not_numbers;
    int not_number_count = 0;
    for (std::size_t i = 0; i < kInputColumns.size(); ++i) {
        const std::string& text = fields[layout.input[i]];
        record.ship.edits[static_cast<int>(kInputColumns[i].cell)] = text;
        if (text.empty() || calc::IsNumberText(text, format.separator)) continue;
        const std::string named = "column " + json_quoted_excerpt((*format.header)[layout.input[i]]) + " holds " +
                                  json_quoted_excerpt(text);
        if (format.strict)
            not_numbers += (not_number_count++ == 0 ? "" : ", ") + named;
        else
            record.warnings += row_place(row, line) + "warning: " + named +
                               ", which is not a number; rated as the window rates it\n";
    }
    if (!not_numbers.empty()) {
        record.reason = not_numbers + (not_number_count == 1 ? ", which is not a number" : ", which are not numbers") +
                        " (--strict)";
        return record;
    }
    record.rateable = true;
    return record;
}

void append_row(const RowFormat& format, const std::string* fields, std::size_t count, const calc::MemoryCells& cells,
                std::string& output) {
    const Layout& layout = *format.layout;
    auto result = [&](int o) -> const std::string& { return cells.shown(kOutputColumns[o].cell); };
    if (format.format == OutputFormat::csv) {
        // The results are texts the rules wrote: they need quoting only where
        // the delimiter can stand in them.
        auto add_result = [&](int o) {
            if (format.quote_results)
                append_csv_field(output, result(o), format.delimiter);
            else
                output += result(o);
        };
        for (std::size_t i = 0; i < count; ++i) {
            if (i != 0) output += format.delimiter;
            // A header column named like an output column is recomputed in place.
            if (layout.output_at[i] == kNotOutput)
                append_csv_field(output, fields[i], format.delimiter);
            else
                add_result(layout.output_at[i]);
        }
        for (int o : layout.appended) {  // after the row's own fields, of which there are at least ten
            output += format.delimiter;
            add_result(o);
        }
    } else {
        std::size_t key = 0;
        for (std::size_t i = 0; i < count; ++i) {
            output += format.json_prefixes[key++];
            append_json_string(output, layout.output_at[i] == kNotOutput ? std::string_view(fields[i])
                                                                          : std::string_view(result(layout.output_at[i])));
        }
        for (int o : layout.appended) {
            output += format.json_prefixes[key++];
            append_json_string(output, result(o));
        }
        output += '}';
    }
    output += '\n';
}

bool RowRater::rate(long long row, long long line, const std::string* fields, std::size_t count,
                    const std::string& error, std::string& output, std::string& messages) {
    const RecordShip record = read_record(format_, row, line, fields, count, error);
    messages += record.warnings;
    if (!record.rateable) {
        messages += row_place(row, line) + record.reason + '\n';
        return false;
    }
    try {
        calc::rate_ship(cells_, record.ship);
    } catch (const calc::Exception& e) {
        messages += row_place(row, line) + json_quoted_excerpt(calc::message_box_text(e.what())) + '\n';
        return false;
    }
    append_row(format_, fields, count, cells_, output);
    return true;
}

}  // namespace shipmark::formats

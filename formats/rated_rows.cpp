#include "formats/rated_rows.h"

#include <cassert>
#include <cstring>

#include "calc/arith/errors.h"
#include "calc/text/short_copy.h"
#include "formats/csv_field.h"
#include "formats/dialect.h"
#include "formats/json_text.h"

namespace shipmark::formats {

RowFormat make_row_format(OutputFormat format, char delimiter, char separator, bool strict,
                          const std::vector<std::string>& header, const Layout& layout, std::size_t max_record_bytes) {
    RowFormat result{format, delimiter, separator, strict, &header, &layout, {}, number_texts_can_hold(delimiter, separator),
                     max_record_bytes, {}, {}};
    auto add = [&](std::string_view key) {
        std::string prefix = result.json_prefixes.empty() ? "{" : ",";
        append_json_string(prefix, key);
        prefix += ':';
        result.json_prefixes.push_back(std::move(prefix));
    };
    for (const auto& key : layout.keys) add(key);
    for (int o : layout.appended) add(kOutputColumns[o].name);
    for (const char c : {delimiter, '"', '\r', '\n'}) result.quoted_for[static_cast<unsigned char>(c)] = true;
    for (std::size_t i = 0; i < output_field_count(result); ++i)
        if (!is_result_field(result, i) || result.quote_results) result.may_need_quotes.push_back(static_cast<std::uint32_t>(i));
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

namespace {

// A field's bytes at to; the end of what was written.
char* copy_field(char* to, std::string_view field) { return calc::copy_short(to, field.data(), field.size()); }

}  // namespace

void append_row(const RowFormat& format, const std::vector<std::string_view>& fields, std::string& out,
                RowState state) {
    assert(state == RowState::rated ? fields.size() == output_field_count(format) : format.format == OutputFormat::csv);
    if (format.format == OutputFormat::csv) {
        const bool rated = state == RowState::rated;
        // Most rows need no quotes: their bytes go out in one piece, each
        // field where its size says, with the delimiters between. The same
        // bytes as field by field below.
        std::size_t size = fields.size();  // the delimiters and the line break
        for (const std::string_view field : fields) size += field.size();
        auto plain_field = [&](std::string_view field) {
            for (const char c : field)
                if (format.quoted_for[static_cast<unsigned char>(c)]) return false;
            return true;
        };
        bool plain = !(fields.size() == 1 && fields[0].empty());
        if (rated) {
            for (const std::uint32_t i : format.may_need_quotes) plain = plain && plain_field(fields[i]);
        } else {
            for (const std::string_view field : fields) plain = plain && plain_field(field);
        }
        if (plain) {
            const std::size_t at = out.size();
            out.resize(at + size);
            char* to = out.data() + at;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (i != 0) *to++ = format.delimiter;
                to = copy_field(to, fields[i]);
            }
            *to = '\n';
            return;
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i != 0) out += format.delimiter;
            // The results are texts the rules wrote: they need quoting only
            // where the delimiter can stand in them.
            if (rated && is_result_field(format, i) && !format.quote_results)
                out += fields[i];
            else
                append_csv_field(out, fields[i], format.delimiter);
        }
        // A record of one empty field is written quoted: a reader skips an empty line.
        if (fields.size() == 1 && fields[0].empty()) out += "\"\"";
    } else {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            out += format.json_prefixes[i];
            append_json_string(out, fields[i]);
        }
        out += '}';
    }
    out += '\n';
}

std::string row_place(long long row, long long line) {
    if (line <= 0) return "row " + std::to_string(row) + ": ";
    return "row " + std::to_string(row) + " (line " + std::to_string(line) + "): ";
}

bool RowRater::check(const std::string_view* fields, std::size_t count, const std::string& error) {
    const Layout& layout = *format_.layout;
    if (!error.empty()) {
        reason_ = error;
        return false;
    }
    if (count != format_.header->size()) {
        reason_ = "has " + std::to_string(count) + " fields, the header " + std::to_string(format_.header->size());
        return false;
    }
    ship_.separator = format_.separator;
    ship_.caliber.reset();
    const std::string_view caliber = fields[layout.caliber];
    if (!caliber.empty()) {
        ship_.caliber = calc::caliber_index(caliber);
        if (!ship_.caliber) {
            reason_ = "caliber " + json_quoted_excerpt(caliber) + " is not one of " +
                      std::string(calc::caliber_items_text()) + " (or empty)";
            return false;
        }
    }
    for (std::size_t i = 0; i < kInputColumns.size(); ++i)
        ship_.edits[static_cast<int>(kInputColumns[i].cell)] = fields[layout.input[i]];
    return true;
}

bool RowRater::name_texts_that_are_not_numbers(long long row, long long line, const std::string_view* fields,
                                               const calc::UnreadInputs& unread, std::string& messages) {
    const Layout& layout = *format_.layout;
    std::string not_numbers;
    int not_number_count = 0;
    for (std::size_t i = 0; i < kInputColumns.size(); ++i) {
        if (!unread[static_cast<std::size_t>(kInputColumns[i].cell)]) continue;
        const std::string_view text = fields[layout.input[i]];
        const std::string named = "column " + json_quoted_excerpt((*format_.header)[layout.input[i]]) + " holds " +
                                  json_quoted_excerpt(text);
        if (format_.strict)
            not_numbers += (not_number_count++ == 0 ? "" : ", ") + named;
        else
            messages += row_place(row, line) + "warning: " + named +
                        ", which is not a number; rated as the window rates it\n";
    }
    if (not_numbers.empty()) return true;
    reason_ = not_numbers + (not_number_count == 1 ? ", which is not a number" : ", which are not numbers") + " (--strict)";
    return false;
}

bool RowRater::rate(long long row, long long line, const std::string_view* fields, std::size_t count,
                    const std::string& error, std::string& messages) {
    reason_.clear();
    output_.clear();
    if (!check(fields, count, error)) {
        messages += row_place(row, line) + reason_ + '\n';
        return false;
    }
    bool rated = true;
    std::string failure;
    calc::UnreadInputs unread;
    try {
        unread = calc::rate_ship(cells_, ship_);
    } catch (const calc::Exception& e) {
        // A failure that would reach the window's message loop, as its box words it.
        failure = json_quoted_excerpt(calc::message_box_text(e.what()));
        rated = false;
        unread = calc::unread_inputs(cells_);
    }
    // The texts that are not numbers, named before anything else is said of
    // the row; with --strict they leave it out, whatever rating gave.
    if (!name_texts_that_are_not_numbers(row, line, fields, unread, messages) || !rated) {
        if (reason_.empty()) reason_ = std::move(failure);
        messages += row_place(row, line) + reason_ + '\n';
        return false;
    }
    const Layout& layout = *format_.layout;
    auto result = [&](int o) -> std::string_view { return cells_.shown(kOutputColumns[o].cell); };
    // The row's bytes as a reader counts them: its fields and delimiters
    // (quotes and line ends are not counted).
    std::size_t bytes = count - 1 + layout.appended.size();
    for (std::size_t i = 0; i < count; ++i) {
        output_.push_back(layout.output_at[i] == kNotOutput ? fields[i] : result(layout.output_at[i]));
        bytes += output_.back().size();
    }
    for (int o : layout.appended) {
        output_.push_back(result(o));
        bytes += output_.back().size();
    }
    if (bytes > format_.max_record_bytes) {
        output_.clear();
        reason_ = "with its results the row would be " + std::to_string(bytes) + " bytes, longer than the limit of " +
                  std::to_string(format_.max_record_bytes) + " bytes (--max-record-bytes) that a row written keeps to";
        messages += row_place(row, line) + reason_ + '\n';
        return false;
    }
    return true;
}

}  // namespace shipmark::formats

/*
 * Interprets a fleet file's header record: which delimiter splits it, where the inputs, the
 * caliber and the results stand, and which results must be appended. The delimiter has to be
 * settled first, because read_layout takes names already split. Names are matched in normalized
 * form throughout, and problems are gathered as text before the header is refused, so one reading
 * reports them together.
 */
#include "formats/header.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "formats/csv_reader.h"
#include "formats/dialect.h"
#include "formats/json_text.h"

namespace shipmark::formats {

// Trims spaces and tabs at the ends and lowers ASCII letters only, whatever the locale; inner
// blanks and other bytes stay. A name of blanks alone becomes empty.
std::string normalized_column_name(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // Last minus first plus one is the length: "  ab " has first 2 and last 3, so 2 characters
    // remain.
    name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// Splits the first record with each candidate and keeps the one giving the most known input names,
// then the most fields.
char detect_delimiter(std::string_view text) {
    constexpr auto known = input_column_names();
    char best = ',';
    std::size_t best_known = 0, best_fields = 1;
    std::vector<std::string> fields;
    std::string error;
    for (const char candidate : kDetectedDelimiters) {
        StringSource source(text);
        CsvReader<StringSource> reader(source, candidate, text.size());
        // With no record to read, the first candidate already ends here and the comma is returned.
        if (!reader.next(fields, error)) return best;
        std::size_t names = 0;
        for (const auto& field : fields)
            if (std::find(known.begin(), known.end(), normalized_column_name(field)) != known.end()) ++names;
        // Known names outweigh field counts: two fields with one known name beat twelve with none.
        // With no known names, "a;b;c,d" gives 3 fields by semicolon and 2 by comma, so the
        // semicolon wins. An exact tie keeps the earlier choice.
        if (names > best_known || (names == best_known && fields.size() > best_fields)) {
            best = candidate;
            best_known = names;
            best_fields = fields.size();
        }
    }
    return best;
}

// Makes one distinct key for each column, in header order. The first use of a name keeps it;
// repeats get a number.
std::vector<std::string> json_keys(const std::vector<std::string>& header) {
    std::vector<std::string> keys;
    keys.reserve(header.size());
    for (const auto& name : header) keys.push_back(utf8_with_replacements(name));
    // Holds every name from the start, so a suffixed key cannot take one that stands later: "a",
    // "a", "a_2" become "a", "a_3", "a_2".
    std::unordered_set<std::string> taken(keys.begin(), keys.end());
    std::unordered_set<std::string> seen;
    std::unordered_map<std::string, long long> next_suffix;  // per repeated key: the number to try next
    for (auto& key : keys) {
        if (seen.insert(key).second) continue;
        // A reference into the map, so the count goes on at the next repeat instead of trying from
        // 2 again.
        long long& k = next_suffix.try_emplace(key, 2).first->second;
        std::string candidate;
        do {
            candidate = key + "_" + std::to_string(k++);
        } while (!taken.insert(candidate).second);
        key = std::move(candidate);
    }
    return keys;
}

std::optional<Layout> read_layout(const std::vector<std::string>& header, char delimiter, bool byte_order_mark,
                                  std::string& problems) {
    Layout layout;
    layout.input.fill(kMissing);
    layout.output_at.assign(header.size(), kNotOutput);
    bool ok = true;
    std::vector<std::string_view> missing;
    // Where each known name stands: one pass over the header.
    std::unordered_map<std::string, std::vector<std::size_t>> at;
    // Keyed by normalized name, so "Name" and "name " count as the same column. Positions are in
    // ascending order.
    for (std::size_t i = 0; i < header.size(); ++i) at[normalized_column_name(header[i])].push_back(i);
    // Leaves slot as it was when the name is absent. Only names asked for here are checked, so
    // other columns may repeat freely.
    auto place = [&](std::string_view name, std::size_t& slot, bool required) {
        const auto found = at.find(std::string(name));
        if (found != at.end()) {
            for (std::size_t again = 1; again < found->second.size(); ++again)
                problems += "header: column " + json_quoted_excerpt(name) + " appears more than once\n";
            ok = ok && found->second.size() == 1;
            // Filled even for a repeated name, so that it is not reported as missing too; ok
            // already bars the layout.
            slot = found->second.back();
        }
        if (slot == kMissing && required) missing.push_back(name);
    };
    for (std::size_t i = 0; i < kInputColumns.size(); ++i) place(kInputColumns[i].name, layout.input[i], true);
    place(kCaliberColumn, layout.caliber, true);
    // An absent result is no error: its index goes to appended, in kOutputColumns order. A
    // repeated one still refuses the header.
    for (std::size_t o = 0; o < kOutputColumns.size(); ++o) {
        std::size_t column = kMissing;
        place(kOutputColumns[o].name, column, false);
        if (column == kMissing)
            layout.appended.push_back(static_cast<int>(o));
        else
            layout.output_at[column] = static_cast<int>(o);
    }
    if (!missing.empty()) {
        problems += "header: the input column";
        problems += missing.size() == 1 ? " " : "s ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            // Three missing names read "a", "b" and "c": nothing before the first, a comma before
            // the second, "and" before the last.
            problems += i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ";
            problems += json_quoted(missing[i]);
        }
        problems += missing.size() == 1 ? " is missing\n" : " are missing\n";
        // Shows how the header was split, since a wrong delimiter often appears as a single column
        // holding the whole line.
        problems += "header: read as " + std::to_string(header.size()) + (header.size() == 1 ? " column" : " columns") +
                    " separated by a " + delimiter_name(delimiter) +
                    (byte_order_mark ? " after a byte order mark" : "") + ":";
        for (const auto& name : header) problems += ' ' + json_quoted_excerpt(name);
        problems +=
            "\nheader: check the delimiter (--delimiter), the spelling of the names (case and surrounding blanks "
            "do not matter) and that the first line is the header\n";
        ok = false;
    }
    if (!ok) return std::nullopt;
    // Made from the names as written, not normalized, and only for the header's own columns, not
    // the appended results.
    layout.keys = json_keys(header);
    return layout;
}

}  // namespace shipmark::formats

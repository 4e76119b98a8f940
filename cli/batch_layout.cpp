/*
 * Turns a header into positions, so that columns can be found by index rather than by name.
 * read_layout looks names up in normalized copies, while json_keys works on the names as written.
 * Problems do not stop the scan: they are reported on err and clear one flag, and a layout is
 * returned only if that flag still stands at the end.
 */
#include "batch_layout.h"

#include <set>

#include "csv.h"
#include "json_text.h"

namespace shipmark {

namespace {

std::string delimiter_name(char delimiter) {
    switch (delimiter) {
        case '\t': return "tab";
        case ',': return "comma";
        case ';': return "semicolon";
        default: return json_quoted(std::string(1, delimiter));
    }
}

// A repeated name becomes a JSON key of its own: "_2", "_3"... appended,
// skipping keys the header already holds.
std::vector<std::string> json_keys(const std::vector<std::string>& header) {
    // Starts with the whole header, so a generated key cannot take the name of a later column:
    // "a", "a", "a_2" gives "a", "a_3", "a_2".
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

}  // namespace

std::vector<std::string_view> input_names() {
    std::vector<std::string_view> names;
    for (const auto& column : calc::kInputColumns) names.push_back(column.name);
    names.push_back(calc::kCaliberColumn);
    return names;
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
    // Scans the whole header even after a match, so that a second one is noticed; names are
    // compared after normalizing, so "Hull" and "hull " count as the same column.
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
        // Starts unset for each output column, so its value after place tells the two cases apart:
        // output o found at position 5 sets output_at[5] = o, one not found goes to appended.
        std::size_t at = kMissing;
        place(calc::kOutputColumns[o].name, at, false);
        if (at == kMissing)
            layout.appended.push_back(static_cast<int>(o));
        else
            layout.output_at[at] = static_cast<int>(o);
    }
    if (!missing.empty()) {
        err << "header: the input column" << (missing.size() == 1 ? " " : "s ");
        // Three missing names read as "a", "b" and "c": the last separator is " and ", those
        // before it are commas.
        for (std::size_t i = 0; i < missing.size(); ++i)
            err << (i == 0 ? "" : i + 1 == missing.size() ? " and " : ", ") << json_quoted(missing[i]);
        err << (missing.size() == 1 ? " is" : " are") << " missing\n";
        // A count of one column shows that the delimiter did not split the line at all.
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

}  // namespace shipmark

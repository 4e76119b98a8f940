/*
 * Cuts one raw record out of a byte stream, and finds a header's delimiter by parsing it with each
 * candidate in turn.
 */
#include "csv.h"

#include <algorithm>

#include "calc/rules/ship_columns.h"

namespace shipmark {

bool read_raw_record(ByteReader& in, std::string& raw, std::size_t limit, bool& too_long) {
    raw.clear();
    too_long = false;
    // Empty lines before the record are skipped, as the reader skips them.
    for (;;) {
        const int c = in.peek();
        if (c == ByteReader::kEnd) return false;
        if (c != '\n' && c != '\r') break;
        in.get();
    }
    bool quoted = false;
    for (int c = in.get(); c != ByteReader::kEnd; c = in.get()) {
        // A doubled quote flips the state twice and so leaves it unchanged; a line break inside
        // quotes does not end the record.
        if (c == '"') quoted = !quoted;
        if (c == '\n' && !quoted) break;
        if (raw.size() < limit)
            raw += static_cast<char>(c);
        else
            too_long = true;
    }
    return true;
}

char detect_delimiter(std::string_view header, const std::vector<std::string_view>& known_names) {
    char best = ',';
    std::size_t best_known = 0, best_fields = 1;
    std::vector<std::string> fields;
    std::string error;
    for (const char candidate : {',', ';', '\t'}) {
        StringSource source(header);
        // The limit is one more than the text's length, so the header cannot exceed it here.
        CsvReader<StringSource> reader(source, candidate, header.size() + 1);
        if (!reader.next(fields, error)) return best;
        std::size_t known = 0;
        for (const auto& field : fields)
            if (std::find(known_names.begin(), known_names.end(), normalized_column_name(field)) != known_names.end())
                ++known;
        // Known names count before fields: "hull;crew,x,y" gives three fields but no known name by
        // comma, two fields with "hull" known by semicolon, so semicolon wins. A full tie keeps
        // the earlier candidate.
        if (known > best_known || (known == best_known && fields.size() > best_fields)) {
            best = candidate;
            best_known = known;
            best_fields = fields.size();
        }
    }
    return best;
}

std::string normalized_column_name(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    std::string lower(name);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace shipmark

#include "csv.h"

#include <algorithm>

#include "columns.h"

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
        CsvReader<StringSource> reader(source, candidate, header.size() + 1);
        if (!reader.next(fields, error)) return best;
        std::size_t known = 0;
        for (const auto& field : fields)
            if (std::find(known_names.begin(), known_names.end(), normalized_column_name(field)) != known_names.end())
                ++known;
        if (known > best_known || (known == best_known && fields.size() > best_fields)) {
            best = candidate;
            best_known = known;
            best_fields = fields.size();
        }
    }
    return best;
}

void append_csv_field(std::string& out, std::string_view field, char delimiter) {
    bool plain = true;
    for (char c : field) plain = plain && c != delimiter && c != '"' && c != '\r' && c != '\n';
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace shipmark

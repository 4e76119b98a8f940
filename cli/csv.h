// CSV as RFC 4180 describes it, with the delimiter a parameter (comma,
// semicolon, tab...): fields separated by the delimiter, records by line
// breaks (LF or CRLF); a field in double quotes may hold delimiters, line
// breaks and doubled quotes. Records stream through, each held up to a limit:
// memory does not grow with the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io.h"

namespace shipmark {

// Reads records from any source with peek(), get() and line() (a ByteReader,
// or a StringSource for one record already in memory).
template <typename Source>
class CsvReader {
public:
    static constexpr int kEnd = -1;

    CsvReader(Source& in, char delimiter, std::size_t max_record_bytes)
        : in_(in), delimiter_(delimiter), limit_(max_record_bytes) {}

    // Reads the next record into fields. Returns false at the end of input.
    // A record that breaks the quoting rules, or is longer than the limit, is
    // read to its end and returned with error set (fields then hold what was
    // kept). Empty lines between records are skipped.
    bool next(std::vector<std::string>& fields, std::string& error) {
        fields.clear();
        return append_next(fields, error);
    }
    // The same, the record's fields appended to those already there.
    bool append_next(std::vector<std::string>& fields, std::string& error);

    // The line on which the record last returned starts, from 1.
    long long record_line() const { return record_line_; }

private:
    // Counts a byte of the record; false once it is over its limit.
    bool count_byte() {
        if (++record_bytes_ > limit_) too_long_ = true;
        return !too_long_;
    }
    // Appends to the field unless the record is over its limit.
    void keep(std::string& field, int c) {
        if (count_byte()) field += static_cast<char>(c);
    }
    // The next field, built in place; once the record is over its limit,
    // a scratch one that is dropped (nothing more of the record is kept).
    std::string& new_field(std::vector<std::string>& fields) {
        if (too_long_) {
            scratch_.clear();
            return scratch_;
        }
        return fields.emplace_back();
    }
    std::string too_long_message() const {
        return "the record is longer than the limit of " + std::to_string(limit_) +
               " bytes (--max-record-bytes); it was skipped";
    }
    void skip_rest_of_line() {
        for (int c = in_.get(); c != kEnd && c != '\n'; c = in_.get()) {
        }
    }

    Source& in_;
    std::string scratch_;
    char delimiter_;
    std::size_t limit_;
    std::size_t record_bytes_ = 0;
    bool too_long_ = false;
    long long record_line_ = 0;
};

// One record held in memory, read as a source (the header, to try delimiters on).
class StringSource {
public:
    static constexpr int kEnd = -1;
    explicit StringSource(std::string_view text, long long first_line = 1) : text_(text), line_(first_line) {}
    int peek() const { return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : kEnd; }
    int get() {
        const int c = peek();
        if (c != kEnd) {
            ++pos_;
            if (c == '\n') ++line_;
        }
        return c;
    }
    std::string_view take_run(char delimiter) {
        const std::string_view rest = text_.substr(pos_);
        const std::size_t n = plain_run(rest, delimiter);
        pos_ += n;
        return rest.substr(0, n);
    }
    long long line() const { return line_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    long long line_;
};

// The bytes of the next record (quotes respected, line break dropped), up to
// limit bytes; too_long when it was longer (then only its start is kept).
// Returns false at the end of input.
bool read_raw_record(ByteReader& in, std::string& raw, std::size_t limit, bool& too_long);

// The delimiter that a header line uses: of comma, semicolon and tab, the one
// that splits it into the most known names, then into the most fields; a
// comma when none splits it.
char detect_delimiter(std::string_view header, const std::vector<std::string_view>& known_names);

// A header name as matched against the column names: surrounding blanks
// dropped and ASCII letters in lower case, so "Hull " is "hull".
std::string normalized_column_name(std::string_view name);

// ---- CsvReader::next ---------------------------------------------------------

template <typename Source>
bool CsvReader<Source>::append_next(std::vector<std::string>& fields, std::string& error) {
    error.clear();
    record_bytes_ = 0;
    too_long_ = false;
    // Skip empty lines. A CR not followed by LF is a character of the first field.
    bool lone_cr = false;
    for (;;) {
        const int c = in_.peek();
        if (c == kEnd) return false;
        if (c == '\n') {
            in_.get();
            continue;
        }
        if (c == '\r') {
            in_.get();
            if (in_.peek() == '\n') {
                in_.get();
                continue;
            }
            lone_cr = true;
        }
        break;
    }
    record_line_ = in_.line();

    for (bool first = true;; first = false) {
        std::string* field = &new_field(fields);
        if (first && lone_cr) keep(*field, '\r');
        int c = in_.peek();
        if (c == '"' && field->empty()) {
            const long long opened_on = in_.line();
            in_.get();
            for (int previous = '"';; previous = c) {
                c = in_.get();
                if (c == kEnd) {
                    const long long last_line = in_.line() - (previous == '\n' ? 1 : 0);
                    error = "the quoted field opened on line " + std::to_string(opened_on) +
                            " is not closed: the input ended on line " + std::to_string(last_line) +
                            ", and everything after that quote was read as part of the field";
                    return true;
                }
                if (c == '"') {
                    if (in_.peek() != '"') break;
                    in_.get();
                }
                if (count_byte()) {
                    field->push_back(static_cast<char>(c));
                } else if (field != &scratch_) {
                    fields.pop_back();  // over the limit: the field is not kept
                    field = &new_field(fields);
                }
            }
            c = in_.get();
            if (c == '\r' && in_.peek() == '\n') c = in_.get();
            if (c == delimiter_) {
                count_byte();
                continue;
            }
            if (c != '\n' && c != kEnd) {
                error = "text follows a closing quote";
                skip_rest_of_line();
            } else if (too_long_) {
                error = too_long_message();
            }
            return true;
        }
        // Plain text, a run at a time, up to the delimiter or the line's end.
        for (;;) {
            const std::string_view run = in_.take_run(delimiter_);
            if (!run.empty()) {
                record_bytes_ += run.size();
                if (record_bytes_ > limit_) too_long_ = true;
                if (!too_long_) {
                    field->append(run);
                } else if (field != &scratch_) {
                    fields.pop_back();
                    field = &new_field(fields);
                }
            }
            c = in_.get();
            if (c == delimiter_ || c == '\n' || c == kEnd) break;
            keep(*field, c);  // the buffer ended inside the field
        }
        if (c != delimiter_ && !field->empty() && field->back() == '\r') field->pop_back();
        if (c == delimiter_) {
            count_byte();
            continue;
        }
        if (too_long_) error = too_long_message();
        return true;
    }
}

}  // namespace shipmark

// Reading CSV as RFC 4180 has it, with the delimiter a parameter (comma,
// semicolon, tab...): fields separated by the delimiter, records by line
// breaks (LF or CRLF); a field that starts with a double quote may hold
// delimiters, line breaks and doubled quotes; a quote anywhere else is a
// character of its field. Header and records are read by this one reader.
// Records stream through, each held up to a limit: memory does not grow with
// the input.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "formats/field_list.h"

namespace shipmark::formats {

// How many bytes of text come before the first delimiter or line break: a
// run of plain field text.
inline std::size_t plain_run(std::string_view text, char delimiter) {
    std::size_t n = 0;
    while (n < text.size() && text[n] != delimiter && text[n] != '\n') ++n;
    return n;
}

// What a record longer than the limit does: it is read to its end and
// reported (the reading goes on with the next record), or the reading stops
// at once, where it passed the limit (nothing after it is read).
enum class OverLimit { skip_record, stop };

// Reads records from a source with peek(), get() (the byte, or kEnd),
// take_run(delimiter) (plain text buffered up to the delimiter or a line
// break, consumed), buffered() and take_line(n) (the bytes at hand, and
// consuming a line of them) and line() (the line of the next byte, from 1):
// a ByteReader over a stream, or a StringSource over text in memory.
template <typename Source>
class CsvReader {
public:
    static constexpr int kEnd = -1;

    // The limit counts a record's bytes without its line break (LF or CRLF)
    // and without the quotes that enclose fields.
    CsvReader(Source& in, char delimiter, std::size_t max_record_bytes, OverLimit over_limit = OverLimit::skip_record)
        : in_(in), delimiter_(delimiter), limit_(max_record_bytes), over_limit_(over_limit) {}

    // Reads the next record, its fields appended to fields. Returns false at
    // the end of input. A record that breaks the quoting rules, or is longer
    // than the limit, comes back with error set (fields then hold what was
    // kept); with OverLimit::stop a too long record ends the reading (see
    // stopped()). Empty lines between records are skipped.
    bool append_next(FieldList& fields, std::string& error);
    // The same, the record's fields in place of those in fields.
    bool next(std::vector<std::string>& fields, std::string& error) {
        FieldList read;
        const bool found = append_next(read, error);
        fields = read.strings();
        return found;
    }

    // The line on which the record last returned starts, from 1.
    long long record_line() const { return record_line_; }
    // True once a record over the limit stopped the reading (OverLimit::stop).
    bool stopped() const { return stopped_; }
    // Whether the record last returned was longer than the limit: not all
    // of its fields were kept.
    bool too_long() const { return too_long_; }

private:
    // Counts n bytes of the record. One byte more than the limit may still be
    // the CR of a CRLF line end, which is not counted: only past that is the
    // record too long for certain.
    void count(std::size_t n) {
        record_bytes_ += n;
        if (record_bytes_ > limit_ + 1) too_long_ = true;
    }
    // The next field, opened at the end of the list; once the record is too
    // long, none (nothing more of the record is kept). Whether one was.
    bool open_field(FieldList& fields) {
        if (too_long_) return false;
        fields.open();
        return true;
    }
    // Takes the field being read off the list once the record turned out too long.
    void drop_if_too_long(FieldList& fields, bool& kept) {
        if (too_long_ && kept) {
            fields.drop_last();
            kept = false;
        }
    }
    std::string too_long_message() const {
        return "the record is longer than the limit of " + std::to_string(limit_) + " bytes (--max-record-bytes)" +
               (over_limit_ == OverLimit::skip_record ? "; it was skipped" : "");
    }
    // Ends a record: the limit checked on what it holds without its line end.
    bool finish(std::string& error) {
        if (record_bytes_ > limit_) too_long_ = true;
        if (too_long_ && error.empty()) error = too_long_message();
        return true;
    }
    // Whether to stop here because the record is over the limit.
    bool stop_now(std::string& error) {
        if (!too_long_ || over_limit_ != OverLimit::stop) return false;
        stopped_ = true;
        error = too_long_message();
        return true;
    }
    void skip_rest_of_line() {
        for (int c = in_.get(); c != kEnd && c != '\n'; c = in_.get()) {
        }
    }

    Source& in_;
    char delimiter_;
    std::size_t limit_;
    OverLimit over_limit_;
    std::size_t record_bytes_ = 0;
    bool too_long_ = false;
    bool stopped_ = false;
    long long record_line_ = 0;
};

// Text in memory read as a source (a header line, a fleet file in memory).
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
    std::size_t position() const { return pos_; }
    void take_line(std::size_t n) {
        pos_ += n;
        ++line_;
    }

    // Looking ahead, as a stream's reader does: all of the text is at hand.
    std::string_view buffered() const { return text_.substr(pos_); }
    bool read_ahead() { return false; }
    std::string_view lookahead(std::size_t n) const { return text_.substr(pos_, n); }
    bool skip_byte_order_mark() {
        if (pos_ != 0 || text_.substr(0, 3) != "\xEF\xBB\xBF") return false;
        pos_ = 3;
        return true;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    long long line_;
};

// ---- CsvReader::append_next ------------------------------------------------------

template <typename Source>
bool CsvReader<Source>::append_next(FieldList& fields, std::string& error) {
    error.clear();
    if (stopped_) return false;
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

    // Most records are a line at hand with no quote in it, within the limit:
    // split at the delimiters in one go, the CR of a CRLF line end dropped,
    // as the steps below would read it byte by byte.
    if (!lone_cr) {
        const std::string_view at_hand = in_.buffered();
        if (const void* found = std::memchr(at_hand.data(), '\n', at_hand.size())) {
            const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - at_hand.data());
            std::string_view record = at_hand.substr(0, length);
            if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
            if (record.size() <= limit_ && std::memchr(record.data(), '"', record.size()) == nullptr) {
                fields.add_split(record, delimiter_);
                in_.take_line(length + 1);
                return true;
            }
        }
    }

    for (bool first = true;; first = false) {
        bool kept = open_field(fields);  // a field not kept stays empty
        if (first && lone_cr) {
            count(1);
            if (kept) fields.push_back('\r');
        }
        auto field_empty = [&] { return !kept || fields.last().empty(); };
        int c = in_.peek();
        if (c == '"' && field_empty()) {
            const long long opened_on = in_.line();
            in_.get();
            for (int previous = '"';; previous = c) {
                c = in_.get();
                if (c == kEnd) {
                    const long long last_line = in_.line() - (previous == '\n' ? 1 : 0);
                    error = "the quoted field opened on line " + std::to_string(opened_on) +
                            " is not closed: the input ended on line " + std::to_string(last_line) +
                            ", and everything after that quote was read as part of the field";
                    return finish(error);
                }
                if (c == '"') {
                    if (in_.peek() != '"') break;
                    in_.get();
                }
                count(1);
                drop_if_too_long(fields, kept);
                if (stop_now(error)) return true;
                if (kept) fields.push_back(static_cast<char>(c));
            }
            c = in_.get();
            if (c == '\r' && in_.peek() == '\n') c = in_.get();
            if (c == delimiter_) {
                count(1);
                if (stop_now(error)) return true;
                continue;
            }
            if (c != '\n' && c != kEnd) {
                error = "text follows a closing quote";
                if (over_limit_ == OverLimit::skip_record) skip_rest_of_line();
            }
            return finish(error);
        }
        // Plain text, a run at a time, up to the delimiter or the line's end.
        for (;;) {
            const std::string_view run = in_.take_run(delimiter_);
            if (!run.empty()) {
                count(run.size());
                drop_if_too_long(fields, kept);
                if (stop_now(error)) return true;
                if (kept) fields.append(run);
            }
            c = in_.get();
            if (c == delimiter_ || c == '\n' || c == kEnd) break;
            count(1);  // the buffer ended inside the field
            drop_if_too_long(fields, kept);
            if (stop_now(error)) return true;
            if (kept) fields.push_back(static_cast<char>(c));
        }
        if (c != delimiter_ && !field_empty() && fields.last().back() == '\r') {
            fields.drop_last_byte();  // the CR of the line end
            --record_bytes_;
        }
        if (c == delimiter_) {
            count(1);
            if (stop_now(error)) return true;
            continue;
        }
        return finish(error);
    }
}

}  // namespace shipmark::formats

#include "csv.h"

namespace shipmark {

namespace {
constexpr int kEnd = -1;
constexpr std::size_t kBufferSize = 1 << 16;
}  // namespace

CsvReader::CsvReader(std::istream& in) : in_(in), buffer_(kBufferSize) {}

int CsvReader::peek() {
    if (pos_ == end_) {
        in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        end_ = static_cast<std::size_t>(in_.gcount());
        pos_ = 0;
        if (end_ == 0) return kEnd;
    }
    return static_cast<unsigned char>(buffer_[pos_]);
}

int CsvReader::get() {
    const int c = peek();
    if (c != kEnd) {
        ++pos_;
        if (c == '\n') ++line_;
    }
    return c;
}

void CsvReader::skip_rest_of_line() {
    for (int c = get(); c != kEnd && c != '\n'; c = get()) {
    }
}

bool CsvReader::next(std::vector<std::string>& fields, std::string& error) {
    fields.clear();
    error.clear();
    // Skip empty lines.
    for (;;) {
        const int c = peek();
        if (c == kEnd) return false;
        if (c == '\n') {
            get();
        } else if (c == '\r') {
            get();
            if (peek() != '\n') break;  // a lone CR starts a field
            get();
        } else {
            break;
        }
    }
    record_line_ = line_;

    std::string field;
    for (;;) {
        field.clear();
        int c = peek();
        if (c == '"') {
            get();
            for (;;) {
                c = get();
                if (c == kEnd) {
                    error = "a quoted field is not closed";
                    fields.push_back(field);
                    return true;
                }
                if (c == '"') {
                    if (peek() != '"') break;
                    get();
                }
                field += static_cast<char>(c);
            }
            c = get();
            if (c == '\r' && peek() == '\n') c = get();
            fields.push_back(field);
            if (c == ',') continue;
            if (c == '\n' || c == kEnd) return true;
            error = "text follows a closing quote";
            skip_rest_of_line();
            return true;
        }
        for (c = get(); c != ',' && c != '\n' && c != kEnd; c = get()) field += static_cast<char>(c);
        if (c != ',' && !field.empty() && field.back() == '\r') field.pop_back();
        fields.push_back(field);
        if (c != ',') return true;
    }
}

void append_csv_field(std::string& out, std::string_view field) {
    bool plain = true;
    for (char c : field) plain = plain && c != ',' && c != '"' && c != '\r' && c != '\n';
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

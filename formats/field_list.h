// The fields of records read, their bytes end to end in one text: once its
// storage has grown, reading a field allocates nothing and copies its bytes
// once. A field is built at the end (opened, then bytes appended to it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shipmark::formats {

class FieldList {
public:
    std::size_t size() const { return spans_.size(); }
    bool empty() const { return spans_.empty(); }
    std::string_view operator[](std::size_t i) const {
        return {text_.data() + spans_[i].start, spans_[i].end - spans_[i].start};
    }
    // Every field emptied; the storage kept.
    void clear() {
        text_.clear();
        spans_.clear();
    }

    // A new last field, empty or holding the bytes given.
    void open() { spans_.push_back({text_.size(), text_.size()}); }
    void add(std::string_view field) {
        open();
        append(field);
    }
    // The fields of a record with no quote in it: its bytes copied once,
    // split at the delimiter.
    void add_split(std::string_view record, char delimiter) {
        const std::size_t at = text_.size();
        text_.append(record);
        const char* const bytes = record.data();
        const std::size_t n = record.size();
        std::size_t start = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if (bytes[i] != delimiter) continue;
            spans_.push_back({at + start, at + i});
            start = i + 1;
        }
        spans_.push_back({at + start, at + n});
    }
    // Bytes added to the last field.
    void append(std::string_view bytes) {
        text_.append(bytes);
        spans_.back().end = text_.size();
    }
    void push_back(char byte) {
        text_.push_back(byte);
        spans_.back().end = text_.size();
    }
    std::string_view last() const { return (*this)[size() - 1]; }
    void drop_last_byte() {
        text_.pop_back();
        --spans_.back().end;
    }
    // The last field taken off, its bytes with it.
    void drop_last() {
        text_.resize(spans_.back().start);
        spans_.pop_back();
    }

    // The views of count fields from first, in place of views (valid until
    // the list next changes).
    void views(std::size_t first, std::size_t count, std::vector<std::string_view>& views) const {
        views.clear();
        for (std::size_t i = first; i < first + count; ++i) views.push_back((*this)[i]);
    }
    std::vector<std::string> strings() const {
        std::vector<std::string> fields;
        for (std::size_t i = 0; i < size(); ++i) fields.emplace_back((*this)[i]);
        return fields;
    }

private:
    struct Span {
        std::size_t start, end;
    };
    std::string text_;
    std::vector<Span> spans_;
};

}  // namespace shipmark::formats

// The bytes of an input, block by block, counting lines: the source the CSV
// reader and the replay read from.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "formats/csv_reader.h"

namespace shipmark::formats {

// A read failure raises InputError naming the input and how far it was read.
// The stream's buffer is read directly, a block being whatever it has ready,
// so a pipe's short reads are no end and a line typed at a terminal is taken
// at once. What is recognised never depends on how the bytes arrive: where
// a decision needs several bytes (a byte order mark, the header line), they
// are gathered first (lookahead).
class ByteReader {
public:
    static constexpr int kEnd = -1;

    ByteReader(std::istream& in, std::string name);

    int peek() {
        if (pos_ == end_ && !refill()) return kEnd;
        return static_cast<unsigned char>(buffer_[pos_]);
    }
    int get() {
        const int c = peek();
        if (c != kEnd) {
            ++pos_;
            if (c == '\n') ++line_;
        }
        return c;
    }
    // The bytes up to the next delimiter or line break within what is
    // buffered (perhaps none), consumed; valid until the next read.
    std::string_view take_run(char delimiter) {
        const std::string_view buffered(buffer_.data() + pos_, end_ - pos_);
        const std::size_t n = plain_run(buffered, delimiter);
        pos_ += n;
        return buffered.substr(0, n);
    }
    // The bytes read but not consumed yet; valid until the next read.
    std::string_view buffered() const { return {buffer_.data() + pos_, end_ - pos_}; }
    // Consumes the first n bytes buffered, which end with the one line
    // break among them.
    void take_line(std::size_t n) {
        pos_ += n;
        ++line_;
    }
    // Reads more bytes after those buffered, without consuming any (whatever
    // the input has ready; it waits only when it has nothing). False at the
    // end of the input.
    bool read_ahead();
    // The next n bytes, or all that is left when the input ends sooner,
    // without consuming them; valid until the next read.
    std::string_view lookahead(std::size_t n);
    // The line the next byte is on, from 1.
    long long line() const { return line_; }
    // Bytes consumed so far.
    long long offset() const { return consumed_ + static_cast<long long>(pos_); }
    const std::string& name() const { return name_; }

    // Drops a UTF-8 byte order mark at the very start; true when there was one.
    bool skip_byte_order_mark();

    // The next line without its line end (LF, or CRLF) into line. Returns
    // false at the end of input. A line longer than limit bytes (its line end
    // not counted) comes back empty with too_long set, read no further than
    // where it passed the limit.
    bool read_line(std::string& line, std::size_t limit, bool& too_long);

private:
    // More bytes after those buffered; false at the end of input.
    bool read_more();
    bool refill();

    std::istream& in_;
    std::string name_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    long long consumed_ = 0;  // bytes dropped from the buffer's front
    long long line_ = 1;
    bool ended_ = false;
};

}  // namespace shipmark::formats

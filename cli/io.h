// Input and output that lose nothing: a read failure is an error, never an
// end of input, and a failed write is noticed at the next check.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

namespace shipmark {

// A stream buffer that can say why it failed.
class ReportingBuffer {
public:
    virtual ~ReportingBuffer() = default;
    // Why the last read or write failed, e.g. "No space left on device".
    virtual std::string failure() const = 0;
};

// Why a stream failed: its buffer's own words, or a general one.
std::string failure_of(const std::ios& stream, std::string_view otherwise);

// Reading from a file descriptor, one read at a time (what a pipe or a
// terminal has ready is enough). A failed read is recorded and raised: it is
// not taken for the end of the input.
class FdInputBuffer : public std::streambuf, public ReportingBuffer {
public:
    explicit FdInputBuffer(int fd);
    std::string failure() const override;

protected:
    int_type underflow() override;

private:
    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

// Writing to a file descriptor through a buffer of its own. A failed write
// is recorded and makes the ostream over it bad; nothing more is written.
class FdOutputBuffer : public std::streambuf, public ReportingBuffer {
public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;
    std::string failure() const override;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* from, std::streamsize count) override;
    int sync() override;

private:
    bool drain();
    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

// What the modes raise when they cannot go on; main turns them into a
// message and an exit status.
struct InputError {
    std::string message;  // e.g. "cannot read ships.csv: Is a directory; read up to line 1 (0 bytes)"
};
struct OutputError {
    std::string reason;  // e.g. "No space left on device"
};

// Runs one mode of the tool to its end and returns its status; a read
// failure (InputError) is reported once on err with kBadInput, a failed write
// (OutputError) with kCannotWrite. What was written before stays written.
int report_failures(std::ostream& out, std::ostream& err, const std::function<int()>& mode);

// Raises OutputError once out has failed.
void check_output(std::ostream& out);
// Flushes out and checks it.
void flush_output(std::ostream& out);

// How many bytes of text come before the first delimiter or line break: a
// run of plain CSV field text.
inline std::size_t plain_run(std::string_view text, char delimiter) {
    std::size_t n = 0;
    while (n < text.size() && text[n] != delimiter && text[n] != '\n') ++n;
    return n;
}

// Bytes of an input, block by block, counting lines. A read failure raises
// InputError naming the input and how far it was read. The stream's buffer is
// read directly, a block being whatever it has ready, so a pipe's short
// reads are no end and a line typed at a terminal is taken at once.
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
    // Drops a UTF-8 byte order mark at the very start; true when there was one.
    bool skip_byte_order_mark();
    // The line the next byte is on, from 1.
    long long line() const { return line_; }
    // Bytes consumed so far.
    long long offset() const { return consumed_ + static_cast<long long>(pos_); }
    const std::string& name() const { return name_; }

    // The next line without its LF (and without a CR before it) into line.
    // Returns false at the end of input. A line longer than limit bytes is
    // read to its end without being kept and comes back with too_long set.
    bool read_line(std::string& line, std::size_t limit, bool& too_long);

private:
    bool refill();

    std::istream& in_;
    std::string name_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    long long consumed_ = 0;
    long long line_ = 1;
};

}  // namespace shipmark

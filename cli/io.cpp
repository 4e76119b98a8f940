/*
 * Moves bytes between file descriptors and streams in blocks and keeps the reason when a read or
 * write fails. The two descriptor buffers store errno; the input one then throws, while the output
 * one returns a failure value that turns its ostream bad. failure_of later fetches the stored
 * reason through the stream's buffer, and check_output and ByteReader put it into the errors they
 * raise, which report_failures catches. ByteReader bypasses the istream's own functions and works
 * on its buffer.
 */
#include "io.h"

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <system_error>

#include "status.h"

namespace shipmark {

namespace {
constexpr std::size_t kBlock = 1 << 16;
}  // namespace

// The cast goes sideways from streambuf to ReportingBuffer, so it gives null for a stream over
// some other buffer. That case, and a buffer with no error stored, get the fallback text.
std::string failure_of(const std::ios& stream, std::string_view otherwise) {
    if (const auto* reporting = dynamic_cast<const ReportingBuffer*>(stream.rdbuf())) {
        std::string reason = reporting->failure();
        if (!reason.empty()) return reason;
    }
    return std::string(otherwise);
}

// ---- FdInputBuffer ------------------------------------------------------------

FdInputBuffer::FdInputBuffer(int fd) : fd_(fd), buffer_(kBlock) {}

std::string FdInputBuffer::failure() const { return error_ != 0 ? std::strerror(error_) : std::string(); }

FdInputBuffer::int_type FdInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n == 0) return traits_type::eof();
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        // A signal that came before any byte was read is neither an end nor a failure.
        if (errno == EINTR) continue;
        error_ = errno;
        // ByteReader calls the buffer directly, so this reaches refill(). An istream's own read
        // functions would catch it and set badbit instead.
        throw std::system_error(error_, std::generic_category());
    }
}

// ---- FdOutputBuffer -----------------------------------------------------------

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd), buffer_(kBlock) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// A failure here can no longer be reported, so flush_output has to run while the buffer still
// lives.
FdOutputBuffer::~FdOutputBuffer() { drain(); }

std::string FdOutputBuffer::failure() const { return error_ != 0 ? std::strerror(error_) : std::string(); }

// Loops because write may take only a part: if 60 of 100 pending bytes go out, the next call
// starts at byte 60. error_ is never reset, so after one failure each later call drops what is
// pending and fails again.
bool FdOutputBuffer::drain() {
    if (error_ != 0) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());  // nothing more goes out
        return false;
    }
    const char* from = pbase();
    while (from < pptr()) {
        const ssize_t n = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
        from += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // A call with eof only asks for the drain; not_eof then returns some other value, so that
    // success is not read as failure.
    return traits_type::not_eof(c);
}

std::streamsize FdOutputBuffer::xsputn(const char* from, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        // The short count returned on failure is what makes the ostream set badbit.
        if (pptr() == epptr() && !drain()) return done;
        const std::streamsize room = std::min<std::streamsize>(epptr() - pptr(), count - done);
        std::memcpy(pptr(), from + done, static_cast<std::size_t>(room));
        // room is at most the block size of 65536, which fits the int that pbump takes.
        pbump(static_cast<int>(room));
        done += room;
    }
    return done;
}

int FdOutputBuffer::sync() { return drain() ? 0 : -1; }

// ---- Checks ---------------------------------------------------------------------

int report_failures(std::ostream& out, std::ostream& err, const std::function<int()>& mode) {
    try {
        const int status = mode();
        flush_output(out);
        return status;
    } catch (const InputError& e) {
        int status = kBadInput;
        try {
            flush_output(out);  // the rows before the failure stay written
        } catch (const OutputError& o) {
            err << "shipmark-rate: cannot write the output: " << o.reason << '\n';
            status = kCannotWrite;
        }
        err << "shipmark-rate: " << e.message << '\n';
        return status;
    } catch (const OutputError& e) {
        err << "shipmark-rate: cannot write the output: " << e.reason << '\n';
        return kCannotWrite;
    }
}

void check_output(std::ostream& out) {
    if (!out.good()) throw OutputError{failure_of(out, "the output stream failed")};
}

// The check comes after the flush because buffered bytes may fail only when they are really
// written.
void flush_output(std::ostream& out) {
    if (out.good()) out.flush();
    check_output(out);
}

// ---- ByteReader -----------------------------------------------------------------

ByteReader::ByteReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)), buffer_(kBlock) {}

// Both callers come here with pos_ == end_. The old block is added to consumed_ before end_ is
// cleared, so offset() stays right even in the error message: after one full block and a failed
// read it gives 65536 + 0.
bool ByteReader::refill() {
    consumed_ += static_cast<long long>(end_);
    pos_ = end_ = 0;
    std::streambuf* source = in_.rdbuf();
    try {
        if (source == nullptr || std::streambuf::traits_type::eq_int_type(source->sgetc(), std::streambuf::traits_type::eof()))
            return false;
        // sgetc has already waited for input, so in_avail tells what can be had at once; asking
        // sgetn for a full block would wait for more. At least 1 is asked for, since in_avail may
        // be 0 or negative for a buffer that holds nothing.
        const std::streamsize ready = std::min<std::streamsize>(source->in_avail(), static_cast<std::streamsize>(buffer_.size()));
        end_ = static_cast<std::size_t>(source->sgetn(buffer_.data(), std::max<std::streamsize>(ready, 1)));
    } catch (const std::exception& e) {
        end_ = 0;
        throw InputError{"cannot read " + name_ + ": " + failure_of(in_, e.what()) + "; read up to line " +
                         std::to_string(line_) + " (" + std::to_string(offset()) + " bytes)"};
    }
    return end_ > 0;
}

bool ByteReader::skip_byte_order_mark() {
    if (offset() != 0 || peek() != 0xEF) return false;
    // The three bytes are in the first block unless the input is shorter.
    if (end_ - pos_ < 3 || static_cast<unsigned char>(buffer_[pos_ + 1]) != 0xBB ||
        static_cast<unsigned char>(buffer_[pos_ + 2]) != 0xBF)
        return false;
    pos_ += 3;
    return true;
}

// A line may span several blocks, so pieces are appended until a line break turns up. With a limit
// of 5, the pieces "abc" and "def" make 6: the text is dropped, but reading goes on so that the
// next call starts on the next line.
bool ByteReader::read_line(std::string& line, std::size_t limit, bool& too_long) {
    line.clear();
    too_long = false;
    // Tells the end of input from an empty line, which returns true with an empty text.
    if (peek() == kEnd) return false;
    for (;;) {
        if (pos_ == end_ && !refill()) break;
        // The rest of the block up to the next line break, in one piece.
        const char* start = buffer_.data() + pos_;
        const void* found = std::memchr(start, '\n', end_ - pos_);
        const std::size_t length = found ? static_cast<const char*>(found) - start : end_ - pos_;
        if (!too_long) {
            if (line.size() + length > limit) {
                too_long = true;
                line.clear();
            } else {
                line.append(start, length);
            }
        }
        pos_ += length;
        if (found) {
            ++pos_;
            ++line_;
            break;
        }
    }
    // Done once the line is complete, because a CR and its LF may fall into different blocks.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace shipmark

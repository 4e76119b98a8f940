/*
 * Collects an ostream's characters in one block and hands them to write() when the block is full,
 * on a flush and at destruction. All three go through drain(), which empties the block and keeps
 * the errno of a failed write; from then on it discards what is buffered and reports failure.
 */
#include "cli/writing/fd_output_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace shipmark {

namespace {
constexpr std::size_t kBlock = 1 << 16;
}  // namespace

// ---- FdOutputBuffer -----------------------------------------------------------

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd), buffer_(kBlock) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() { drain(); }

std::string FdOutputBuffer::failure() const { return error_ != 0 ? std::strerror(error_) : std::string(); }

bool FdOutputBuffer::drain() {
    if (error_ != 0) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());  // nothing more goes out
        return false;
    }
    const char* from = pbase();
    while (from < pptr()) {
        const ssize_t n = ::write(fd_, from, static_cast<std::size_t>(pptr() - from));
        if (n < 0) {
            // Interrupted by a signal before any byte was taken: the same bytes are tried again.
            if (errno == EINTR) continue;
            error_ = errno;
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
        // A write may take only part: with 60 of 100 bytes taken, the loop goes on with the last
        // 40.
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
    // For a c of eof this returns another value, so that a plain drain is not read as a failure.
    return traits_type::not_eof(c);
}

std::streamsize FdOutputBuffer::xsputn(const char* from, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        if (pptr() == epptr() && !drain()) return done;
        const std::streamsize room = std::min<std::streamsize>(epptr() - pptr(), count - done);
        std::memcpy(pptr(), from + done, static_cast<std::size_t>(room));
        pbump(static_cast<int>(room));
        done += room;
    }
    return done;
}

int FdOutputBuffer::sync() { return drain() ? 0 : -1; }

}  // namespace shipmark

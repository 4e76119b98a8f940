#include "cli/writing/fd_output_buffer.h"

#include <poll.h>
#include <unistd.h>

#include <climits>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace shipmark {

namespace {
constexpr std::size_t kBlock = 1 << 16;
}  // namespace

// ---- FdOutputBuffer -----------------------------------------------------------

FdOutputBuffer::FdOutputBuffer(int fd, bool (*stopped)(), void (*end_now)())
    : fd_(fd), stopped_(stopped), end_now_(end_now), buffer_(kBlock) {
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
        const std::size_t wanted = static_cast<std::size_t>(pptr() - from);
        const ssize_t n = ::write(fd_, from, wanted);
        if (n < 0 && errno != EINTR) {
            error_ = errno;
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return false;
        }
        if (n > 0) from += n;
        // Interrupted, or cut short by a signal: a stop may be waiting on a
        // reader that never comes.
        if ((n < 0 || static_cast<std::size_t>(n) < wanted) && stopped_ && stopped_())
            return drain_while_stopping(from, pptr());
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return true;
}

bool FdOutputBuffer::drain_while_stopping(const char* from, const char* to) {
    while (from < to) {
        pollfd ready{fd_, POLLOUT, 0};
        const int polled = ::poll(&ready, 1, kStopGraceMilliseconds);
        if (polled < 0 && errno == EINTR) continue;  // a second signal ends the process by itself
        if (polled == 0 && end_now_) end_now_();
        // At most what a pipe takes whole once it polls writable, so no
        // write blocks again.
        const ssize_t n = ::write(fd_, from, std::min<std::size_t>(static_cast<std::size_t>(to - from), PIPE_BUF));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error_ = errno;
            break;
        }
        from += n;
    }
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return error_ == 0;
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

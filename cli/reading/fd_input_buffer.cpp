/*
 * Feeds a stream from a descriptor through one 64 KiB block. The stream calls underflow once that
 * block is used up; it refills the block, reports the end, or raises the error that failure() then
 * words.
 */
#include "cli/reading/fd_input_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "cli/stop_request.h"

namespace shipmark {

namespace {
constexpr std::size_t kBlock = 1 << 16;
}  // namespace

FdInputBuffer::FdInputBuffer(int fd) : fd_(fd), buffer_(kBlock) {}

std::string FdInputBuffer::failure() const { return error_ != 0 ? std::strerror(error_) : std::string(); }

FdInputBuffer::int_type FdInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        // Checked before each read, so the retry after EINTR ends here once a stop was requested.
        if (stop_requested()) return traits_type::eof();
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n == 0) return traits_type::eof();
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        if (errno == EINTR) continue;
        error_ = errno;
        throw std::system_error(error_, std::generic_category());
    }
}

}  // namespace shipmark

#include "ui/fleet/fleet_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace shipmark::ui {

namespace {
constexpr std::size_t kBlock = std::size_t{1} << 16;
// How long a wait for bytes lasts before the cancellation is looked at again.
constexpr int kWaitMilliseconds = 100;
}  // namespace

FleetFileBuffer::FleetFileBuffer(const std::string& path, const std::atomic<bool>& cancelled)
    : cancelled_(cancelled), buffer_(kBlock) {
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            error_ = EISDIR;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        if (S_ISREG(info.st_mode)) size_ = static_cast<long long>(info.st_size);
    }
}

FleetFileBuffer::~FleetFileBuffer() {
    if (fd_ >= 0) ::close(fd_);
}

std::string FleetFileBuffer::failure() const { return error_ != 0 ? std::strerror(error_) : std::string(); }

FleetFileBuffer::int_type FleetFileBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        if (cancelled_.load()) throw ReadingCancelled();
        // Bytes are read only once poll says there are some, or that the
        // writer is gone: a FIFO no writer has opened yet reads as empty,
        // which is no end of it.
        pollfd ready{fd_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kWaitMilliseconds);
        if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
        if (polled < 0) {
            error_ = errno;
            throw std::system_error(error_, std::generic_category());
        }
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        if (errno == EAGAIN || errno == EINTR) continue;
        error_ = errno;
        throw std::system_error(error_, std::generic_category());
    }
}

}  // namespace shipmark::ui

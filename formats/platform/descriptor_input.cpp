#include "formats/platform/descriptor_input.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <system_error>
#include <utility>

namespace shipmark::platform {

namespace {
constexpr std::size_t kBlock = std::size_t{1} << 16;
// How long a wait for bytes lasts before the stop check is asked again.
constexpr int kWaitMilliseconds = 100;
}  // namespace

DescriptorInput::DescriptorInput(int fd, StopCheck stop, OnStop on_stop)
    : fd_(fd), stop_(std::move(stop)), on_stop_(on_stop), buffer_(kBlock) {}

DescriptorInput::DescriptorInput(const std::string& path, StopCheck stop, OnStop on_stop)
    : stop_(std::move(stop)), on_stop_(on_stop), buffer_(kBlock) {
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
        error_ = EISDIR;
        ::close(fd_);
        fd_ = -1;
        return;
    }
    owned_ = true;
}

DescriptorInput::~DescriptorInput() {
    if (owned_) ::close(fd_);
}

long long DescriptorInput::size() const { return fd_ >= 0 ? regular_file_size(fd_) : -1; }

std::string DescriptorInput::failure() const { return error_ != 0 ? std::strerror(error_) : std::string(); }

void DescriptorInput::fail(int error) {
    error_ = error;
    throw std::system_error(error_, std::generic_category());
}

DescriptorInput::int_type DescriptorInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    for (;;) {
        if (stop_ && stop_()) {
            if (on_stop_ == OnStop::cancel) throw ReadingCancelled();
            return traits_type::eof();
        }
        // Bytes are read only once poll says there are some, or that the
        // writer is gone: a FIFO no writer has opened yet reads as empty,
        // which is no end of it. A signal ends the wait (EINTR), so that the
        // stop check hears of it at once.
        pollfd ready{fd_, POLLIN, 0};
        const int polled = ::poll(&ready, 1, kWaitMilliseconds);
        if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
        if (polled < 0) fail(errno);
        const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n > 0) {
            setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
            return traits_type::to_int_type(*gptr());
        }
        if (n == 0) return traits_type::eof();
        // Nothing after all (another reader took it), or a signal: wait again.
        if (errno == EAGAIN || errno == EINTR) continue;
        fail(errno);
    }
}

long long regular_file_size(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) ? static_cast<long long>(info.st_size) : -1;
}

}  // namespace shipmark::platform

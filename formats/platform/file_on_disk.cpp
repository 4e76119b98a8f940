#include "formats/platform/file_on_disk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace shipmark::platform {

namespace {

FileIdentity identity(const struct stat& info) {
    FileIdentity id;
    id.exists = true;
    id.regular = S_ISREG(info.st_mode);
    id.size = static_cast<long long>(info.st_size);
    id.modified_ns = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    id.device = static_cast<unsigned long long>(info.st_dev);
    id.inode = static_cast<unsigned long long>(info.st_ino);
    return id;
}

std::string reason(int error) { return std::strerror(error); }

}  // namespace

FileIdentity identity_of(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? identity(info) : FileIdentity{};
}

FileIdentity identity_of(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? identity(info) : FileIdentity{};
}

std::string write_whole_file(const std::string& name, std::string_view bytes) {
    // Through a symbolic link, the file it points to is replaced, not the link.
    std::string path = name;
    if (char* resolved = ::realpath(name.c_str(), nullptr)) {
        path = resolved;
        std::free(resolved);
    }
    std::vector<char> temporary(path.begin(), path.end());
    const char suffix[] = ".saving-XXXXXX";
    temporary.insert(temporary.end(), suffix, suffix + sizeof suffix);  // with its NUL
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return reason(errno);
    const auto give_up = [&](int error) {
        ::close(fd);
        ::unlink(temporary.data());
        return reason(error);
    };
    // The permissions of the file it replaces; a new one's as the umask leaves them.
    struct stat existing {};
    mode_t mode;
    if (::stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0) return give_up(errno);
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return give_up(n < 0 ? errno : EIO);
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return give_up(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.data());
        return reason(error);
    }
    if (::rename(temporary.data(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.data());
        return reason(error);
    }
    return {};
}

}  // namespace shipmark::platform

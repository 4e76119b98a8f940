#include "cli/reading/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/stop_request.h"

namespace shipmark {

InputFile::~InputFile() {
    if (owned_) ::close(fd_);
}

bool InputFile::open(const std::string& path) {
    name_ = path == "-" ? "standard input" : path;
    if (path == "-") {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        owned_ = fd_ >= 0;
    }
    if (fd_ < 0) return false;
    buffer_ = std::make_unique<platform::DescriptorInput>(fd_, stop_requested, platform::OnStop::end);
    stream_ = std::make_unique<std::istream>(buffer_.get());
    return true;
}

bool output_is_the_input(int input_fd, int output_fd) {
    struct stat in {}, out {};
    // Only regular files count, since a terminal may well be both ends; a failed fstat answers
    // false.
    if (::fstat(input_fd, &in) != 0 || ::fstat(output_fd, &out) != 0) return false;
    return S_ISREG(in.st_mode) && S_ISREG(out.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

}  // namespace shipmark

// The input a mode reads: a named file, or standard input for "-".
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "formats/platform/descriptor_input.h"

namespace shipmark {

class InputFile {
public:
    InputFile() = default;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile();

    // Opens path ("-": standard input). False, with errno set, when it cannot.
    // A failed read is raised (std::system_error), never taken for the end;
    // a read a stop request (Ctrl+C) interrupts is the end, so the work
    // finishes the rows it has.
    bool open(const std::string& path);

    std::istream& stream() { return *stream_; }
    // How messages name it: the path, or "standard input".
    const std::string& name() const { return name_; }
    int fd() const { return fd_; }
    // Its size in bytes where it is a regular file, else -1.
    long long size() const { return platform::regular_file_size(fd_); }

private:
    int fd_ = -1;
    bool owned_ = false;
    std::string name_;
    std::unique_ptr<platform::DescriptorInput> buffer_;
    std::unique_ptr<std::istream> stream_;
};

// Whether writing to output_fd would write into the file input_fd reads:
// the same regular file (device and inode), as when a shell appends a file's
// own rating to it. Reading it would then never end, or overwrite what is
// still unread.
bool output_is_the_input(int input_fd, int output_fd);

}  // namespace shipmark

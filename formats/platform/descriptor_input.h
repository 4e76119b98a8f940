// Reading a file descriptor a block at a time (never more in memory), with a
// stop check between blocks and while it waits for bytes (a FIFO with no
// writer yet, a pipe or a terminal with nothing to give). A failed read is
// recorded and raised (std::system_error): it is never taken for the end of
// the input. The tool reads its input so, and the window its fleet files.
#pragma once

#include <functional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "formats/platform/stream_failure.h"

namespace shipmark::platform {

// What reading raises once its stop check cancelled it.
struct ReadingCancelled : std::runtime_error {
    ReadingCancelled() : std::runtime_error("cancelled") {}
};

// What the reading does once its stop check says stop.
enum class OnStop {
    end,     // the input ends there, so the work finishes what it has (Ctrl+C in the tool)
    cancel,  // ReadingCancelled is raised: the reading is given up (a load the window cancels)
};

class DescriptorInput : public std::streambuf, public ReportingBuffer {
public:
    // True once the reading is to stop; asked before each read and after
    // each wait of at most a tenth of a second.
    using StopCheck = std::function<bool()>;

    // Reads fd, which stays the caller's to close.
    DescriptorInput(int fd, StopCheck stop, OnStop on_stop);
    // Opens path for reading without waiting (a FIFO opens at once, before
    // any writer has) and closes it at the end. A directory is refused.
    // is_open() false, with failure() saying why, where it cannot be read.
    DescriptorInput(const std::string& path, StopCheck stop, OnStop on_stop);
    ~DescriptorInput() override;
    DescriptorInput(const DescriptorInput&) = delete;
    DescriptorInput& operator=(const DescriptorInput&) = delete;

    bool is_open() const { return fd_ >= 0; }
    // The file's size where it is a regular file, else -1.
    long long size() const;
    std::string failure() const override;

protected:
    int_type underflow() override;

private:
    [[noreturn]] void fail(int error);

    int fd_ = -1;
    bool owned_ = false;
    int error_ = 0;
    StopCheck stop_;
    OnStop on_stop_;
    std::vector<char> buffer_;
};

// The size of the file fd reads where it is a regular file, else -1.
long long regular_file_size(int fd);

}  // namespace shipmark::platform

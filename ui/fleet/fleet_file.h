// A fleet file's bytes as the fleet's reading takes them: a block at a time
// (never more in memory), cancellable between blocks and while it waits (a
// FIFO with no writer yet, a pipe with nothing to give), a read failure an
// error and never an end. Plain POSIX: the window reads it in a worker
// thread.
#pragma once

#include <atomic>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "formats/stream_failure.h"

namespace shipmark::ui {

// What reading raises once the reading was cancelled.
struct ReadingCancelled : std::runtime_error {
    ReadingCancelled() : std::runtime_error("cancelled") {}
};

class FleetFileBuffer : public std::streambuf, public formats::ReportingBuffer {
public:
    // Opens path for reading without waiting (a FIFO opens at once);
    // is_open() false, with failure() saying why, where it cannot.
    FleetFileBuffer(const std::string& path, const std::atomic<bool>& cancelled);
    ~FleetFileBuffer() override;
    FleetFileBuffer(const FleetFileBuffer&) = delete;
    FleetFileBuffer& operator=(const FleetFileBuffer&) = delete;

    bool is_open() const { return fd_ >= 0; }
    // The file's size where it is a regular file, else -1.
    long long size() const { return size_; }
    std::string failure() const override;

protected:
    int_type underflow() override;

private:
    int fd_ = -1;
    int error_ = 0;
    long long size_ = -1;
    const std::atomic<bool>& cancelled_;
    std::vector<char> buffer_;
};

}  // namespace shipmark::ui

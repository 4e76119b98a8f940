// Writing to a file descriptor through a buffer of its own.
#pragma once

#include <streambuf>
#include <string>
#include <vector>

#include "formats/platform/stream_failure.h"

namespace shipmark {

// A failed write is recorded and makes the ostream over it bad; nothing more
// is written.
//
// A stop (stopped() true) that interrupts a write which cannot go on (a pipe
// or FIFO nobody reads) would otherwise wait for ever to finish its row: the
// rest is written while the descriptor takes it within kStopGrace, and
// otherwise end_now() ends the process at once.
class FdOutputBuffer : public std::streambuf, public platform::ReportingBuffer {
public:
    static constexpr int kStopGraceMilliseconds = 1000;
    explicit FdOutputBuffer(int fd, bool (*stopped)() = nullptr, void (*end_now)() = nullptr);
    ~FdOutputBuffer() override;
    std::string failure() const override;
    bool failed() const { return error_ != 0; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* from, std::streamsize count) override;
    int sync() override;

private:
    bool drain();
    // After a stop: writes what is left while the descriptor takes it.
    bool drain_while_stopping(const char* from, const char* to);
    int fd_;
    bool (*stopped_)();
    void (*end_now_)();
    int error_ = 0;
    std::vector<char> buffer_;
};

}  // namespace shipmark

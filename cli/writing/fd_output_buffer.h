// Writing to a file descriptor through a buffer of its own.
#pragma once

#include <streambuf>
#include <string>
#include <vector>

#include "formats/platform/stream_failure.h"

namespace shipmark {

// A failed write is recorded and makes the ostream over it bad; nothing more
// is written.
class FdOutputBuffer : public std::streambuf, public platform::ReportingBuffer {
public:
    explicit FdOutputBuffer(int fd);
    ~FdOutputBuffer() override;
    std::string failure() const override;
    bool failed() const { return error_ != 0; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* from, std::streamsize count) override;
    int sync() override;

private:
    bool drain();
    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

}  // namespace shipmark

// Reading from a file descriptor, one read at a time (what a pipe or a
// terminal has ready is enough).
#pragma once

#include <streambuf>
#include <string>
#include <vector>

#include "formats/stream_failure.h"

namespace shipmark {

// A failed read is recorded and raised (std::system_error): it is not taken
// for the end of the input. A read interrupted by a stop request (Ctrl+C) is
// taken as the end, so the work finishes the rows it has.
class FdInputBuffer : public std::streambuf, public formats::ReportingBuffer {
public:
    explicit FdInputBuffer(int fd);
    std::string failure() const override;

protected:
    int_type underflow() override;

private:
    int fd_;
    int error_ = 0;
    std::vector<char> buffer_;
};

}  // namespace shipmark

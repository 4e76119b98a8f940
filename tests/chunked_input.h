// An input stream buffer that hands out its bytes in chunks of given sizes,
// as a pipe may deliver them: what the reader recognises must not depend on
// where the chunks end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

class ChunkedInput : public std::streambuf {
public:
    // sizes: the chunks' sizes in turn, cycled (each at least 1).
    ChunkedInput(std::string data, std::vector<std::size_t> sizes) : data_(std::move(data)), sizes_(std::move(sizes)) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (given_ >= data_.size()) return traits_type::eof();
        const std::size_t want = sizes_.empty() ? data_.size() : std::max<std::size_t>(1, sizes_[next_++ % sizes_.size()]);
        const std::size_t n = std::min(want, data_.size() - given_);
        char* start = data_.data() + given_;
        setg(start, start, start + n);
        given_ += n;
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string data_;
    std::vector<std::size_t> sizes_;
    std::size_t given_ = 0;
    std::size_t next_ = 0;
};

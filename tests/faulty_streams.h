// Stream buffers that fail on purpose: an input that gives its bytes a few
// at a time and then fails, and an output that takes a number of bytes and
// then fails every write.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "formats/platform/stream_failure.h"

class FailingInput : public std::streambuf {
public:
    // Gives data, then fails after fail_after bytes (never, when it is larger).
    FailingInput(std::string data, std::size_t fail_after) : data_(std::move(data)), fail_after_(fail_after) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (given_ >= fail_after_) throw std::runtime_error("injected read failure");
        if (given_ >= data_.size()) return traits_type::eof();
        // Short blocks, as a pipe gives them.
        const std::size_t n = std::min({std::size_t{7}, data_.size() - given_, fail_after_ - given_});
        char* start = data_.data() + given_;
        setg(start, start, start + n);
        given_ += n;
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string data_;
    std::size_t fail_after_;
    std::size_t given_ = 0;
};

class FailingOutput : public std::streambuf, public shipmark::platform::ReportingBuffer {
public:
    explicit FailingOutput(std::size_t fail_after) : fail_after_(fail_after) {}
    std::string failure() const override { return failed_ ? "No space left on device" : ""; }
    const std::string& written() const { return written_; }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (written_.size() >= fail_after_) {
            failed_ = true;
            return traits_type::eof();
        }
        written_.push_back(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const auto room = static_cast<std::streamsize>(fail_after_ - std::min(fail_after_, written_.size()));
        const std::streamsize taken = std::min(room, n);
        written_.append(s, static_cast<std::size_t>(taken));
        if (taken < n) failed_ = true;
        return taken;
    }

private:
    std::size_t fail_after_;
    std::string written_;
    bool failed_ = false;
};

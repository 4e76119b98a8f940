#include "formats/byte_reader.h"

#include <algorithm>
#include <cstring>

#include "formats/input_error.h"
#include "formats/platform/stream_failure.h"

namespace shipmark::formats {

namespace {
constexpr std::size_t kBlock = 1 << 16;
}  // namespace

ByteReader::ByteReader(std::istream& in, std::string name) : in_(in), name_(std::move(name)), buffer_(kBlock) {}

bool ByteReader::read_more() {
    if (ended_) return false;
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    std::streambuf* source = in_.rdbuf();
    std::size_t got = 0;
    try {
        if (source != nullptr &&
            !std::streambuf::traits_type::eq_int_type(source->sgetc(), std::streambuf::traits_type::eof())) {
            const std::streamsize room = static_cast<std::streamsize>(buffer_.size() - end_);
            const std::streamsize ready = std::min<std::streamsize>(source->in_avail(), room);
            got = static_cast<std::size_t>(source->sgetn(buffer_.data() + end_, std::max<std::streamsize>(ready, 1)));
        }
    } catch (const std::exception& e) {
        ended_ = true;
        throw InputError{"cannot read " + name_ + ": " + platform::failure_of(in_, e.what()) + "; read up to line " +
                         std::to_string(line_) + " (" + std::to_string(offset()) + " bytes)"};
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool ByteReader::refill() {
    // Everything buffered was consumed: the buffer starts afresh.
    consumed_ += static_cast<long long>(end_);
    pos_ = end_ = 0;
    return read_more();
}

bool ByteReader::read_ahead() {
    // The unread bytes to the front, then more after them.
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    consumed_ += static_cast<long long>(pos_);
    end_ -= pos_;
    pos_ = 0;
    return read_more();
}

// The view is shorter than n at the end of input, and holds only until the next read moves or
// grows the buffer.
std::string_view ByteReader::lookahead(std::size_t n) {
    while (end_ - pos_ < n && read_ahead()) {
    }
    return {buffer_.data() + pos_, std::min(n, end_ - pos_)};
}

bool ByteReader::skip_byte_order_mark() {
    if (offset() != 0 || lookahead(3) != "\xEF\xBB\xBF") return false;
    pos_ += 3;
    return true;
}

bool ByteReader::read_line(std::string& line, std::size_t limit, bool& too_long) {
    line.clear();
    too_long = false;
    if (peek() == kEnd) return false;
    // Up to limit + 1 bytes are kept: the last may be the CR of a CRLF.
    for (;;) {
        if (pos_ == end_ && !refill()) break;
        // The rest of the block up to the next line break, in one piece.
        const char* start = buffer_.data() + pos_;
        const void* found = std::memchr(start, '\n', end_ - pos_);
        const std::size_t length = found ? static_cast<const char*>(found) - start : end_ - pos_;
        // With limit 5, "abcde" and a CR are 6 bytes and pass; the CR goes below. A seventh byte
        // stops here, with the rest of the line unread and line_ not advanced.
        if (line.size() + length > limit + 1) {
            // Over the limit for certain: read no further.
            too_long = true;
            line.clear();
            return true;
        }
        line.append(start, length);
        pos_ += length;
        if (found) {
            ++pos_;
            ++line_;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Catches limit + 1 bytes whose last was no CR.
    if (line.size() > limit) {
        too_long = true;
        line.clear();
    }
    return true;
}

}  // namespace shipmark::formats

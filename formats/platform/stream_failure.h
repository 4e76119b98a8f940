// Why a stream failed, in the words of the system call that failed.
#pragma once

#include <ios>
#include <string>
#include <string_view>

namespace shipmark::platform {

// A stream buffer that can say why it failed.
class ReportingBuffer {
public:
    virtual ~ReportingBuffer() = default;
    // Why the last read or write failed, e.g. "No space left on device".
    virtual std::string failure() const = 0;
};

// Why a stream failed: its buffer's own words, or a general one.
inline std::string failure_of(const std::ios& stream, std::string_view otherwise) {
    if (const auto* reporting = dynamic_cast<const ReportingBuffer*>(stream.rdbuf())) {
        std::string reason = reporting->failure();
        if (!reason.empty()) return reason;
    }
    return std::string(otherwise);
}

}  // namespace shipmark::platform

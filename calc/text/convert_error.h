// The error StrToFloat raises for a text that is not a number.
#pragma once

#include <string>
#include <utility>

#include "calc/arith/errors.h"

namespace calc {

// A text that is not a number. It keeps the text, which may be very long, and
// writes its message only when asked: the rules absorb most of these unread.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    const char* what() const noexcept override {
        if (message_.empty()) {
            try {
                message_ = "'" + text_ + "' is not a valid floating point value";
            } catch (...) {
                return "not a valid floating point value";
            }
        }
        return message_.c_str();
    }

private:
    std::string text_;
};

}  // namespace calc

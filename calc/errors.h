// The errors of the calculator. Each carries the exact message the user sees
// (the window appends a full stop when showing one in its message box).
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace calc {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

protected:
    Exception() = default;
    mutable std::string message_;
};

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

class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

class EZeroDivide : public Exception {
public:
    EZeroDivide() : Exception("Floating point division by zero") {}
};

class EOverflow : public Exception {
public:
    EOverflow() : Exception("Floating point overflow") {}
};

// The text the error box shows for a failure's message: a full stop is
// appended when the message's last character sorts after ".".
inline std::string message_box_text(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
    return text;
}

}  // namespace calc

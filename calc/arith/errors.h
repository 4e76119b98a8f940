// The errors of the calculator: the base every error derives from, and the
// three arithmetic faults. Each carries the exact message the user sees (the
// window appends a full stop when showing one in its message box). The
// number-text error is in calc/text/convert_error.h.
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

// The errors of the calculator. Each carries the exact message the user sees
// (the window appends a full stop when showing one in its message box).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace calc {

class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view text)
        : Exception("'" + std::string(text) + "' is not a valid floating point value") {}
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

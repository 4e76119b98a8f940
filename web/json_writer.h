// The page's module's one JSON writer: the window's stored description at
// build time, the fleet's answers and the advice at run time. Values are
// separated as they are written; strings are written as the tool writes them
// (formats::append_json_string: any bytes, one line), numbers that are not
// counts to six significant digits.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "form/form_layout.h"
#include "formats/json_text.h"

namespace shipmark::web {

class JsonWriter {
public:
    // An object ('{') or an array ('[') begun, and ended ('}', ']').
    void begin(char bracket) {
        separate();
        out_ += bracket;
        first_ = true;
    }
    void end(char bracket) {
        out_ += bracket;
        first_ = false;
    }
    // An object's key: its value comes next.
    void key(std::string_view name) {
        separate();
        formats::append_json_string(out_, name);
        out_ += ':';
        first_ = true;
    }
    void value(std::string_view text) {
        separate();
        formats::append_json_string(out_, text);
    }
    void value(const char* text) { value(std::string_view(text)); }
    void value(int number) {
        separate();
        out_ += std::to_string(number);
    }
    void value(bool flag) {
        separate();
        out_ += flag ? "true" : "false";
    }
    // A share or a mark's value, as the page draws it.
    void number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", value);
        separate();
        out_ += text;
    }
    void null() {
        separate();
        out_ += "null";
    }
    // "#rrggbb", or null for none.
    void colour(const std::optional<form::Rgb>& rgb) {
        if (!rgb) return null();
        char text[8];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb->r, rgb->g, rgb->b);
        value(std::string_view(text));
    }
    template <typename T>
    void field(std::string_view name, const T& v) {
        key(name);
        value(v);
    }
    std::string take() { return std::move(out_); }

private:
    void separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

}  // namespace shipmark::web

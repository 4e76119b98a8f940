#include "formats/json_text.h"

#include <cstdint>

namespace shipmark::formats {

namespace {

// The length of the well-formed UTF-8 character at text[i], or 0 where none
// begins there; bad_at is then the bytes that belong to the broken sequence
// (at least 1: a stray byte; more: a sequence cut short).
std::size_t utf8_character_at(std::string_view text, std::size_t i, std::size_t& bad_at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // not overlong
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // not overlong
        if (lead == 0xF4) high = 0x8F;  // not beyond U+10FFFF
    } else {
        bad_at = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const std::size_t at = i + k;
        const bool fits = at < text.size() && (k == 1 ? byte(at) >= low && byte(at) <= high
                                                      : byte(at) >= 0x80 && byte(at) <= 0xBF);
        if (!fits) {
            bad_at = k;  // the byte that broke it starts afresh
            return 0;
        }
    }
    return length;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Appends the character at text[i] (at least 0x80) to out, or U+FFFD for the
// broken sequence there; returns the bytes it took.
std::size_t append_utf8_character(std::string& out, std::string_view text, std::size_t i) {
    std::size_t bad = 0;
    const std::size_t length = utf8_character_at(text, i, bad);
    if (length == 0) {
        out += kReplacement;
        return bad;
    }
    out.append(text.substr(i, length));
    return length;
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of printable ASCII other than the quote and the backslash, as it is.
        std::size_t plain = i;
        while (plain < text.size()) {
            const auto p = static_cast<unsigned char>(text[plain]);
            if (p < 0x20 || p >= 0x80 || p == '"' || p == '\\') break;
            ++plain;
        }
        if (plain != i) {
            out.append(text.substr(i, plain - i));
            i = plain;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xF];
            }
            ++i;
            continue;
        }
        i += append_utf8_character(out, text, i);
    }
    out += '"';
}

bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t bad = 0;
        const std::size_t length = utf8_character_at(text, i, bad);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string utf8_with_replacements(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80)
            out += text[i++];
        else
            i += append_utf8_character(out, text, i);
    }
    return out;
}

std::string json_quoted(std::string_view text) {
    std::string out;
    append_json_string(out, text);
    return out;
}

std::string json_quoted_excerpt(std::string_view text) {
    constexpr std::size_t kWhole = 80, kCut = 60;
    if (text.size() <= kWhole) return json_quoted(text);
    std::size_t cut = kCut;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return json_quoted(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string cells_json_line(const calc::Cells& cells) {
    std::string line = "{";
    for (calc::Cell cell : calc::all_cells()) {
        if (line.size() > 1) line += ',';
        append_json_string(line, calc::cell_name(cell));
        line += ':';
        append_json_string(line, cells.text(cell));
    }
    line += ",";
    append_json_string(line, calc::kCaliberListName);
    line += ':';
    line += std::to_string(cells.item_index());
    line += '}';
    return line;
}

std::string error_json_line(std::string_view text) {
    std::string line = "{\"error\":";
    append_json_string(line, text);
    line += '}';
    return line;
}

}  // namespace shipmark::formats

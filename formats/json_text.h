// JSON text written by hand, the same bytes for the same texts everywhere:
// one value a line, strings quoted whatever bytes they hold.
#pragma once

#include <string>
#include <string_view>

#include "calc/rules/cells.h"

namespace shipmark::formats {

// Appends text as a JSON string, quotes included. Escaped: the quote, the
// backslash, and the control characters below U+0020 ("\b", "\f", "\n",
// "\r", "\t", the others as "\u00xx"); everything else is written as it is.
// Bytes that do not form UTF-8 (a stray byte, a sequence cut short or
// overlong, a surrogate, beyond U+10FFFF) cannot be written in JSON: each
// maximal run of them that begins a character is written as U+FFFD, so the
// line stays valid JSON (callers that care say so: is_utf8).
void append_json_string(std::string& out, std::string_view text);

// Whether every byte of text belongs to a well-formed UTF-8 character.
bool is_utf8(std::string_view text);

// The text with each such maximal run of bytes that are not UTF-8 replaced by
// U+FFFD: the string a JSON reader gets back from append_json_string.
std::string utf8_with_replacements(std::string_view text);

// A text as a JSON string, quotes included: one line whatever it holds, for
// naming a text in a message.
std::string json_quoted(std::string_view text);

// The same for a text that may be long: one of more than a line's worth of
// bytes is cut after its first 60 (not inside a character), and its length given.
std::string json_quoted_excerpt(std::string_view text);

// One line, no line break: every cell by its control name, then "cbo_kal"
// with ItemIndex.
std::string cells_json_line(const calc::Cells& cells);

// One line, no line break: {"error":"text"}.
std::string error_json_line(std::string_view text);

}  // namespace shipmark::formats

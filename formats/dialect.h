// The CSV dialects read and written: the field delimiter and the decimal
// separator the numbers in the fields use.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace shipmark::formats {

// Spreadsheets where the comma is the decimal separator separate fields by
// semicolons: the one pairing, read both ways.
inline constexpr char kDecimalComma = ',';
inline constexpr char kDecimalCommaDelimiter = ';';
constexpr char delimiter_for_separator(char decimal_separator) {
    return decimal_separator == kDecimalComma ? kDecimalCommaDelimiter : ',';
}
constexpr char separator_for_delimiter(char delimiter) {
    return delimiter == kDecimalCommaDelimiter ? kDecimalComma : '.';
}

// The delimiters a header line is tried with, in order of preference.
inline constexpr std::array<char, 3> kDetectedDelimiters = {',', ';', '\t'};

// A delimiter as named on the command line: "tab" (or "\t", or a tab), or one
// punctuation character other than the double quote; nullopt otherwise.
std::optional<char> delimiter_named(std::string_view text);
inline constexpr const char* kDelimiterRule =
    "',', ';', 'tab' or another punctuation character other than the double quote";

// How messages name a delimiter: "comma", "semicolon", "tab", or the character quoted.
std::string delimiter_name(char delimiter);

// Whether a number text the rules write can hold the delimiter (a "-" as
// the delimiter, or the decimal separator): such texts must then be quoted.
bool number_texts_can_hold(char delimiter, char separator);

}  // namespace shipmark::formats

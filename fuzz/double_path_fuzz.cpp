// Every input rated both ways: the rules decided in double where a bound
// proves them, and the extended rules alone. The two must give the same
// bytes in every cell, the same error and the same unread inputs, whatever
// the texts. The first byte chooses the separator (bit 0), the caliber
// (bits 1-3: an item, or none) and the edit the first text goes to (bits
// 4-7, in the order of the edits); the rest is up to nine texts, one a line,
// filling the edits from there on, round again. An edit no line reaches
// keeps a realistic ship's text, so that one line tries one input against
// every rule that reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tests/both_paths.h"

namespace {

// A realistic ship's texts, in the order of the edits.
constexpr std::string_view kRealistic[calc::kEditCount] = {"5000", "15.5", "40", "2000", "300",
                                                           "500",  "100",  "50", "6.5"};

std::string with_separator(std::string_view text, char separator) {
    std::string moved(text);
    for (char& c : moved)
        if (c == '.') c = separator;
    return moved;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = (data[0] & 1) ? ',' : '.';
    both_paths::Ship ship;
    const int caliber = (data[0] >> 1) & 7;
    if (caliber < calc::kItemCount) ship.caliber = caliber;
    for (int edit = 0; edit < calc::kEditCount; ++edit) ship.edits[edit] = with_separator(kRealistic[edit], separator);

    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    int edit = (data[0] >> 4) % calc::kEditCount;
    for (int line = 0; line < calc::kEditCount && !rest.empty(); ++line) {
        const std::size_t end = rest.find('\n');
        ship.edits[edit] = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        edit = (edit + 1) % calc::kEditCount;
    }

    const both_paths::Rated fastest =
        both_paths::rate(ship, separator, calc::Evaluation(calc::Path::fastest, nullptr));
    const both_paths::Rated reference =
        both_paths::rate(ship, separator, calc::Evaluation(calc::Path::extended_only, nullptr));
    if (!(fastest == reference)) std::abort();
    return 0;
}

// A ship's name (any text from a file) where the window shows it in a line
// of its own words or in a chart: as plain text, never markup, whatever it
// holds. Control characters (a NUL, a line break) and noncharacters (U+FFFF)
// show as U+FFFD, as no text format forbids it; a very long
// name is cut (with an ellipsis), and its direction is isolated, so that a
// right-to-left override in one name cannot turn the words after it round.
#pragma once

#include <QString>

#include <string_view>

namespace shipmark::ui {

inline constexpr int kShownNameCharacters = 80;

QString shown_name(std::string_view name);

// The same for a widget that takes only rich text (the chart's labels):
// escaped, so that "<img src=...>" is shown, not loaded.
QString shown_name_as_html(std::string_view name);

}  // namespace shipmark::ui

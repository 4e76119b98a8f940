// The exit statuses of shipmark-rate.
#pragma once

namespace shipmark {

inline constexpr int kAllRated = 0;
// A row (or the one ship) could not be rated and was left out; with --strict
// also a row holding a text that is not a number.
inline constexpr int kRowLeftOut = 1;
// Bad options, an input that cannot be read (a missing file, a directory, a
// read error at any point), a header without the input columns, a replay
// line that is no action or is too long.
inline constexpr int kBadInput = 2;
// The output could not be written (a full disk, a closed or broken pipe).
inline constexpr int kCannotWrite = 3;
// Anything else, such as running out of memory.
inline constexpr int kInternalFailure = 4;
// Stopped by a signal (Ctrl+C: 130), as shells report it: 128 + the signal.
inline constexpr int kStoppedBySignalBase = 128;

}  // namespace shipmark

// A progress line for people who rate large files at a terminal: rows done,
// the share of the file read where its size is known, and rows a second.
// Shown on standard error only while the work lasts more than a second, and
// taken away when it ends; messages printed meanwhile go above it. It is cut
// to the terminal's width, so that a redraw never leaves a line behind.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

namespace shipmark {

// What a terminal does with control sequences. An editor's shell buffer or a
// terminal that says it is dumb prints an escape as text, so the line is
// drawn there with carriage returns and blanks alone.
enum class Terminal {
    plain,  // carriage return and printable characters only
    ansi,   // "ESC [ K" erases to the end of the line
};

// The kind of terminal TERM names (nullptr: TERM unset).
Terminal terminal_kind(const char* term);

class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // Nothing is ever shown unless enabled (see shows_progress, and --quiet
    // is not given). total_bytes: the input's size, or -1. columns: the
    // terminal's width now (0 where unknown).
    ProgressLine(std::ostream& err, bool enabled, long long total_bytes,
                 std::function<Clock::time_point()> now = Clock::now, std::function<int()> columns = [] { return 0; },
                 Terminal terminal = Terminal::plain);
    ~ProgressLine() { clear(); }

    // The work so far; redraws the line at most a few times a second.
    void update(long long rows, long long bytes_read);
    // Takes the line away (before a message, and at the end).
    void clear();

private:
    // The characters a line may hold on the terminal as it is now.
    std::size_t room() const;

    std::ostream& err_;
    bool enabled_;
    long long total_bytes_;
    std::function<Clock::time_point()> now_;
    std::function<int()> columns_;
    Terminal terminal_;
    Clock::time_point start_;
    Clock::time_point last_drawn_{};
    bool shown_ = false;
    std::size_t drawn_ = 0;  // the characters the line on screen holds
};

// Whether a progress line may be drawn on err_fd: a terminal, and not the
// one the rows go to on out_fd (it would be drawn over them).
bool shows_progress(int out_fd, int err_fd);

// The width of the terminal on fd, in columns; 0 where unknown.
int terminal_columns(int fd);

}  // namespace shipmark

/*
 * Draws a status line over itself by starting it with a carriage return. update() returns early
 * during the first second and then between redraws; shown_ tells clear() whether there is a line
 * to erase.
 */
#include "cli/writing/progress_line.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace shipmark {

namespace {
constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(250);
}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool enabled, long long total_bytes,
                           std::function<Clock::time_point()> now, std::function<int()> columns)
    : err_(err), enabled_(enabled), total_bytes_(total_bytes), now_(std::move(now)), columns_(std::move(columns)),
      start_(now_()) {}

void ProgressLine::update(long long rows, long long bytes_read) {
    if (!enabled_) return;
    const Clock::time_point now = now_();
    if (now - start_ < kQuietStart || (shown_ && now - last_drawn_ < kRedrawEvery)) return;
    last_drawn_ = now;
    // At least 1 here, as the quiet start has returned before, so the rate is never divided by
    // zero.
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char line[160];
    int n = std::snprintf(line, sizeof line, "\rshipmark-rate: %lld rows", rows);
    if (total_bytes_ > 0)
        n += std::snprintf(line + n, sizeof line - n, ", %d%% of the file",
                           static_cast<int>(100.0 * static_cast<double>(bytes_read) / static_cast<double>(total_bytes_)));
    n += std::snprintf(line + n, sizeof line - n, ", %.0f rows/s ", static_cast<double>(rows) / seconds);
    // Within the width (the carriage return takes none, the last column is
    // left free): a line that wraps could not be redrawn in place.
    const int columns = columns_();
    // At 80 columns, n is at most 80: the carriage return and 79 visible characters. A width of 0
    // cuts nothing.
    if (columns > 1) n = std::min(n, columns);
    err_.write(line, n);
    err_.flush();
    shown_ = true;
}

void ProgressLine::clear() {
    if (!shown_) return;
    err_ << "\r\033[K";  // back to the start, the line erased
    err_.flush();
    // The next update() then draws without waiting out the 250 ms.
    shown_ = false;
}

bool shows_progress(int out_fd, int err_fd) {
    if (!::isatty(err_fd)) return false;
    struct stat out {}, err {};
    // Rows that go to a file or pipe cannot collide with the line; a failed fstat also lets it
    // show.
    if (!::isatty(out_fd) || ::fstat(out_fd, &out) != 0 || ::fstat(err_fd, &err) != 0) return true;
    // st_rdev identifies the terminal device, so separately opened descriptors of the same device
    // still match.
    return out.st_rdev != err.st_rdev;
}

int terminal_columns(int fd) {
    winsize size{};
    return ::ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

}  // namespace shipmark

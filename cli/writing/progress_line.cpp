#include "cli/writing/progress_line.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>

namespace shipmark {

namespace {
constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(250);
// A terminal that does not say its width is taken to have the usual one.
constexpr int kUnknownColumns = 80;
}  // namespace

Terminal terminal_kind(const char* term) {
    const std::string_view name = term ? term : "";
    // Emacs' shell buffer says "dumb" (older ones "emacs"); its terminal
    // emulator says "eterm-color" and takes escapes.
    if (name.empty() || name == "dumb" || name == "unknown" || name.substr(0, 5) == "emacs") return Terminal::plain;
    return Terminal::ansi;
}

ProgressLine::ProgressLine(std::ostream& err, bool enabled, long long total_bytes,
                           std::function<Clock::time_point()> now, std::function<int()> columns, Terminal terminal)
    : err_(err), enabled_(enabled), total_bytes_(total_bytes), now_(std::move(now)), columns_(std::move(columns)),
      terminal_(terminal), start_(now_()) {}

std::size_t ProgressLine::room() const {
    const int columns = columns_();
    // The last column is left free: writing there wraps the line on some
    // terminals, and a line that wraps cannot be redrawn in place.
    return static_cast<std::size_t>((columns > 0 ? columns : kUnknownColumns) - 1);
}

void ProgressLine::update(long long rows, long long bytes_read) {
    if (!enabled_) return;
    const Clock::time_point now = now_();
    if (now - start_ < kQuietStart || (shown_ && now - last_drawn_ < kRedrawEvery)) return;
    last_drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char text[160];
    int n = std::snprintf(text, sizeof text, "shipmark-rate: %lld rows", rows);
    if (total_bytes_ > 0)
        n += std::snprintf(text + n, sizeof text - n, ", %d%% of the file",
                           static_cast<int>(100.0 * static_cast<double>(bytes_read) / static_cast<double>(total_bytes_)));
    n += std::snprintf(text + n, sizeof text - n, ", %.0f rows/s ", static_cast<double>(rows) / seconds);
    const std::size_t room = this->room();
    const std::size_t length = std::min(static_cast<std::size_t>(n), room);
    if (length == 0) {  // not one character fits
        clear();
        return;
    }
    std::string line = "\r";
    line.append(text, length);
    // Blanks over what a longer line before left, within the width.
    if (const std::size_t left = std::min(drawn_, room); left > length) line.append(left - length, ' ');
    err_.write(line.data(), static_cast<std::streamsize>(line.size()));
    err_.flush();
    shown_ = true;
    drawn_ = length;
}

void ProgressLine::clear() {
    if (!shown_) return;
    if (terminal_ == Terminal::ansi)
        err_ << "\r\033[K";  // back to the start, the line erased
    else
        err_ << '\r' << std::string(std::min(drawn_, room()), ' ') << '\r';
    err_.flush();
    shown_ = false;
    drawn_ = 0;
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

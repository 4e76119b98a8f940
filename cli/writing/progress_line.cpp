#include "cli/writing/progress_line.h"

#include <cstdio>
#include <string>
#include <utility>

namespace shipmark {

namespace {
constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(250);
}  // namespace

ProgressLine::ProgressLine(std::ostream& err, bool enabled, long long total_bytes,
                           std::function<Clock::time_point()> now)
    : err_(err), enabled_(enabled), total_bytes_(total_bytes), now_(std::move(now)), start_(now_()) {}

void ProgressLine::update(long long rows, long long bytes_read) {
    if (!enabled_) return;
    const Clock::time_point now = now_();
    if (now - start_ < kQuietStart || (shown_ && now - last_drawn_ < kRedrawEvery)) return;
    last_drawn_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    char line[160];
    int n = std::snprintf(line, sizeof line, "\rshipmark-rate: %lld rows", rows);
    if (total_bytes_ > 0)
        n += std::snprintf(line + n, sizeof line - n, ", %d%% of the file",
                           static_cast<int>(100.0 * static_cast<double>(bytes_read) / static_cast<double>(total_bytes_)));
    n += std::snprintf(line + n, sizeof line - n, ", %.0f rows/s ", static_cast<double>(rows) / seconds);
    err_.write(line, n);
    err_.flush();
    shown_ = true;
}

void ProgressLine::clear() {
    if (!shown_) return;
    err_ << "\r\033[K";  // back to the start, the line erased
    err_.flush();
    shown_ = false;
}

}  // namespace shipmark

// The progress line on terminals of every width and kind: it never wraps,
// shows as much as fits, goes away whole, and sends escapes only to a
// terminal that takes them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "cli/writing/progress_line.h"

namespace {

using shipmark::Terminal;

// One line of a terminal as the strictest one shows it: one that wraps as
// soon as its last column is written. "ESC [ K" erases to the end where the
// terminal takes escapes; anywhere else an escape is a fault.
struct ScreenLine {
    ScreenLine(int width, Terminal terminal) : cells(static_cast<std::size_t>(width), ' '), terminal(terminal) {}

    void show(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r') {
                cursor = 0;
            } else if (terminal == Terminal::ansi && bytes.substr(i, 3) == "\033[K") {
                std::fill(cells.begin() + static_cast<std::ptrdiff_t>(cursor), cells.end(), ' ');
                i += 2;
            } else if (bytes[i] < ' ' || bytes[i] == '\177') {
                faults += "a control byte " + std::to_string(static_cast<int>(bytes[i])) + "; ";
            } else if (cursor + 1 >= cells.size()) {
                faults += "wrapped; ";
            } else {
                cells[cursor++] = bytes[i];
            }
        }
    }
    // What the line shows, blanks at its end left off.
    std::string text() const { return cells.substr(0, cells.find_last_not_of(' ') + 1); }

    std::string cells;
    Terminal terminal;
    std::size_t cursor = 0;
    std::string faults;
};

// A run of draws, each line shorter or longer than the one before.
struct Draw {
    int at_seconds;
    long long rows, bytes_read;
    const char* shown;  // on a wide terminal
};
constexpr Draw kDraws[] = {
    {2, 5'000'000, 100, "shipmark-rate: 5000000 rows, 10% of the file, 2500000 rows/s"},
    {20, 5'000'001, 900, "shipmark-rate: 5000001 rows, 90% of the file, 250000 rows/s"},
    {40, 5'000'002, 1000, "shipmark-rate: 5000002 rows, 100% of the file, 125000 rows/s"},
    {400, 5'000'003, 1000, "shipmark-rate: 5000003 rows, 100% of the file, 12500 rows/s"},
};

// What a terminal width columns wide shows of a line: all that fits with
// the last column free.
std::string fitted(std::string_view line, int width) {
    std::string shown(line.substr(0, static_cast<std::size_t>(width - 1)));
    return shown.substr(0, shown.find_last_not_of(' ') + 1);
}

TEST(ProgressLine, FitsEveryWidthAndGoesAwayWhole) {
    for (const Terminal terminal : {Terminal::plain, Terminal::ansi}) {
        for (const int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 20, 37, 59, 60, 61, 62, 80, 200}) {
            SCOPED_TRACE(std::string(terminal == Terminal::ansi ? "ansi" : "plain") + ", " + std::to_string(width) +
                         " columns");
            using Clock = shipmark::ProgressLine::Clock;
            Clock::time_point now{};
            std::ostringstream err;
            ScreenLine screen(width, terminal);
            {
                shipmark::ProgressLine progress(err, true, 1000, [&] { return now; }, [&] { return width; }, terminal);
                for (const Draw& draw : kDraws) {
                    now = Clock::time_point{} + std::chrono::seconds(draw.at_seconds);
                    const std::size_t before = err.str().size();
                    progress.update(draw.rows, draw.bytes_read);
                    screen.show(std::string_view(err.str()).substr(before));
                    EXPECT_EQ(screen.text(), fitted(draw.shown, width)) << "after the draw at " << draw.at_seconds << " s";
                }
                const std::size_t before = err.str().size();
                progress.clear();
                screen.show(std::string_view(err.str()).substr(before));
            }
            EXPECT_EQ(screen.faults, "");
            EXPECT_EQ(screen.text(), "") << "taken away whole";
            EXPECT_EQ(screen.cursor, 0u) << "a message after it starts at the line's start";
            if (terminal == Terminal::plain) {
                EXPECT_EQ(err.str().find('\033'), std::string::npos);
            }
            if (width == 1) {
                EXPECT_EQ(err.str(), "") << "not one character fits: nothing is drawn";
            }
        }
    }
}

// A terminal that does not say its width is taken to be as wide as usual.
TEST(ProgressLine, AnUnknownWidthIsTheUsualOne) {
    using Clock = shipmark::ProgressLine::Clock;
    Clock::time_point now{};
    std::ostringstream err;
    shipmark::ProgressLine progress(err, true, 1000, [&] { return now; }, [] { return 0; }, Terminal::plain);
    now += std::chrono::seconds(1);
    progress.update(1'000'000'000'000'000'000, 1000);
    ScreenLine screen(80, Terminal::plain);
    screen.show(err.str());
    EXPECT_EQ(screen.faults, "");
    EXPECT_EQ(screen.text(), "shipmark-rate: 1000000000000000000 rows, 100% of the file, 1000000000000000000");
}

TEST(ProgressLine, EscapesOnlyWhereTheTerminalSaysItTakesThem) {
    const struct {
        const char* term;
        Terminal kind;
    } cases[] = {
        {nullptr, Terminal::plain},          {"", Terminal::plain},          {"dumb", Terminal::plain},
        {"emacs", Terminal::plain},          {"unknown", Terminal::plain},   {"xterm-256color", Terminal::ansi},
        {"linux", Terminal::ansi},           {"screen", Terminal::ansi},     {"tmux-256color", Terminal::ansi},
        {"vt100", Terminal::ansi},           {"eterm-color", Terminal::ansi},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shipmark::terminal_kind(c.term), c.kind) << (c.term ? c.term : "TERM unset");
}

// The tool itself with its standard error on a pseudo-terminal of a given
// width and TERM, rows arriving on a pipe until a line has been drawn.
struct OnATerminal {
    std::string shown;  // every byte the terminal received
    int status = -1;
};

OnATerminal rate_on_a_terminal(const char* term, int width) {
    OnATerminal result;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return result;
    winsize size{};
    size.ws_col = static_cast<unsigned short>(width);
    size.ws_row = 24;
    ioctl(master, TIOCSWINSZ, &size);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    int rows[2];
    if (slave < 0 || pipe(rows) != 0) return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, rows[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, slave, 2);
    posix_spawn_file_actions_addclose(&actions, rows[1]);
    posix_spawn_file_actions_addclose(&actions, master);
    const std::string command = std::string("exec env ") + (term ? std::string("TERM=") + term : "-u TERM") + " " +
                                SHIPMARK_RATE + " --jobs 2 -";
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(rows[0]);
    close(slave);
    if (spawned != 0) return result;

    // Whole rows, for as long as it takes the tool to draw (after a second).
    std::atomic<bool> drawn{false};
    std::thread feeder([&, out = rows[1]] {
        std::string block = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
        for (int i = 0; i < 4096; ++i) block += "v,900,14,5,20,500,7,66,100,50,24\n";
        for (bool header = true; !drawn; header = false) {
            const std::string_view part = header ? std::string_view(block) : std::string_view(block).substr(block.find('\n') + 1);
            for (std::size_t at = 0; at < part.size();) {
                const ssize_t n = write(out, part.data() + at, part.size() - at);
                if (n <= 0) break;
                at += static_cast<std::size_t>(n);
            }
        }
        close(out);  // the end of the input: the tool finishes
    });
    // The terminal read as it comes, until the tool has closed it; a line
    // drawn once the first byte after a carriage return arrives.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (char buffer[4096]; std::chrono::steady_clock::now() < until;) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0) break;  // EIO: no one holds the terminal any more
        result.shown.append(buffer, static_cast<std::size_t>(n));
        const std::size_t line = result.shown.find('\r');
        if (line != std::string::npos && line + 1 < result.shown.size() && result.shown[line + 1] != '\r') drawn = true;
    }
    drawn = true;
    feeder.join();
    // The terminal closes as the tool exits: it has ended, or ends soon.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
         waitpid(pid, &result.status, WNOHANG) == 0;) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &result.status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    close(master);
    return result;
}

TEST(ProgressLine, OnARealTerminal) {
    const struct {
        const char* term;
        int width;
        Terminal kind;
    } cases[] = {{"dumb", 2, Terminal::plain}, {nullptr, 30, Terminal::plain}, {"xterm", 30, Terminal::ansi}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.term ? c.term : "TERM unset") + ", " + std::to_string(c.width) + " columns");
        const OnATerminal run = rate_on_a_terminal(c.term, c.width);
        ASSERT_TRUE(WIFEXITED(run.status)) << run.shown;
        EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.shown;
        ASSERT_NE(run.shown.find("\rs"), std::string::npos) << "a line drawn: " << run.shown;
        ScreenLine screen(c.width, c.kind);
        screen.show(run.shown);
        EXPECT_EQ(screen.faults, "") << run.shown;
        EXPECT_EQ(screen.text(), "") << "taken away at the end";
        EXPECT_EQ(run.shown.find('\033') != std::string::npos, c.kind == Terminal::ansi) << run.shown;
    }
}

}  // namespace

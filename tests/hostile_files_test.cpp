// shipmark-rate on hostile files: each class of fault a careful user or an
// attacker meets, with a small fixture each. Nothing lost, nothing endless.
#include <fcntl.h>
#include <stdlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "cli/batch/batch.h"
#include "tests/chunked_input.h"
#include "tests/cli_test_support.h"
#include "cli/replay/replay.h"
#include "cli/status.h"
#include "cli/writing/progress_line.h"

namespace {

const std::string kHeader = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber";
const std::string kRow = "v,900,14,5,20,500,7,66,100,50,24";

std::string fleet(int rows, const std::string& end = "\n") {
    std::string csv = kHeader + end;
    for (int i = 0; i < rows; ++i) csv += kRow + end;
    return csv;
}

int lines_of(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// A file of this process's own, removed when done.
struct TempFile {
    std::string path = testing::TempDir() + "shipmark_hostile_" + std::to_string(getpid()) + "_" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(this));
    explicit TempFile(const std::string& content) { std::ofstream(path, std::ios::binary) << content; }
    ~TempFile() { std::remove(path.c_str()); }
    std::string read() const {
        std::ifstream file(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
};

bool emulated() { return std::string(SHIPMARK_RATE).find("qemu") != std::string::npos; }

// The tool started as a shell starts a job: its standard input and output
// pipes of this test, standard error a file; SIGINT ignored from the start
// where asked (as a script's background job has it).
struct Running {
    pid_t pid = -1;
    int in = -1, out = -1;
    std::string err_path = testing::TempDir() + "shipmark_running_" + std::to_string(getpid());

    explicit Running(const std::string& arguments, bool sigint_ignored = false) {
        int to_tool[2], from_tool[2];
        if (pipe(to_tool) != 0 || pipe(from_tool) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, to_tool[0], 0);
        posix_spawn_file_actions_adddup2(&actions, from_tool[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addclose(&actions, to_tool[1]);
        posix_spawn_file_actions_addclose(&actions, from_tool[0]);
        const std::string command = std::string(sigint_ignored ? "trap '' INT; " : "") + "exec " + SHIPMARK_RATE + " " + arguments;
        char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()), nullptr};
        posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(to_tool[0]);
        close(from_tool[1]);
        in = to_tool[1];
        out = from_tool[0];
    }
    ~Running() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (in >= 0) close(in);
        if (out >= 0) close(out);
        std::remove(err_path.c_str());
    }
    // Waits for the tool to take every byte written to it.
    void wait_until_read() const {
        for (int waited = 0; waited < 600; ++waited) {
            int pending = 0;
            ioctl(in, FIONREAD, &pending);
            if (pending == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(emulated() ? 1000 : 200));
    }
    // The tool's wait status once it ended, or -1 while it runs after seconds.
    int ended_within(double seconds) {
        for (auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);;) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return status;
            }
            if (std::chrono::steady_clock::now() > until) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    std::string err() const {
        std::ifstream file(err_path);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
};

}  // namespace

// 1. A lone quote inside a header name is a character of it, as it is in
// any record: the rows after it are all rated.
TEST(HostileFiles, AQuoteInAHeaderNameIsReadAsInTheRows) {
    const Outcome run = tool("-", "name,length 12\",hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,"
                                  "guns,caliber\nv,3,900,14,5,20,500,7,66,100,50,24\nw,4,900,14,5,20,500,7,66,100,50,24\n");
    EXPECT_EQ(run.status, shipmark::kAllRated) << run.err;
    EXPECT_EQ(lines_of(run.out), 3);
    EXPECT_EQ(run.out.rfind("name,\"length 12\"\"\",hull,", 0), 0u) << "the name written back as it was read";
}

// 2. A header or replay line that never ends is refused once it passes the
// limit, without reading on; a long ordinary record is still skipped.
TEST(HostileFiles, AnEndlessLineIsRefusedAtTheLimit) {
    const Outcome header = shell("timeout 60 {tool} --max-record-bytes 4096 /dev/zero 2>{err}");
    EXPECT_EQ(header.status, shipmark::kBadInput);
    EXPECT_EQ(header.err, "header: the first record is longer than the limit of 4096 bytes (--max-record-bytes)\n");
    const Outcome replay = shell("timeout 60 {tool} --replay /dev/zero 2>{err}");
    EXPECT_EQ(replay.status, shipmark::kBadInput);
    EXPECT_EQ(replay.err, "line 1: longer than the limit of 1048576 bytes (--max-record-bytes)\n");
    const Outcome stream = shell("yes ship | tr -d '\\n' | timeout 60 {tool} --max-record-bytes 100 - 2>{err}");
    EXPECT_EQ(stream.status, shipmark::kBadInput);
}

// 3. Output that is the input file is refused before anything is written.
TEST(HostileFiles, OutputIntoTheInputIsRefused) {
    for (const char* redirection : {">>", "1<>"}) {
        const TempFile file(fleet(3));
        const Outcome run = shell("{tool} " + file.path + " " + redirection + file.path + " 2>{err}");
        EXPECT_EQ(run.status, shipmark::kBadInput) << redirection;
        EXPECT_NE(run.err.find("the output is the input file"), std::string::npos) << run.err;
        EXPECT_EQ(file.read(), fleet(3)) << "the file is untouched";
        const Outcome replay = shell("{tool} --replay " + file.path + " " + redirection + file.path + " 2>{err}");
        EXPECT_EQ(replay.status, shipmark::kBadInput) << redirection;
    }
    const TempFile file(fleet(3));
    EXPECT_EQ(shell("{tool} - <" + file.path + " >>" + file.path + " 2>{err}").status, shipmark::kBadInput);
    EXPECT_EQ(shell("{tool} " + file.path + " >/dev/null 2>{err}").status, shipmark::kAllRated);
}

// 4. Text that is not UTF-8: JSON cannot hold it, so it is said, and no two
// columns share a key; CSV keeps every byte.
TEST(HostileFiles, TextThatIsNotUtf8InJson) {
    const std::string csv = "Caf\xE9,Caf\xE8," + kHeader.substr(5) + "\na,b," + kRow.substr(2) + "\nc,\xE9t\xE9," +
                            kRow.substr(2) + "\n";
    const Outcome json = tool("--format json -", csv);
    EXPECT_EQ(json.status, shipmark::kAllRated);
    std::istringstream lines(json.out);
    for (std::string line; std::getline(lines, line);) {
        const auto object = nlohmann::ordered_json::parse(line);
        EXPECT_EQ(object.size(), 29u) << "every column its own key: " << line;
    }
    EXPECT_NE(json.err.find("header: warning: column 1's name"), std::string::npos) << json.err;
    EXPECT_NE(json.err.find("header: warning: column 2's name"), std::string::npos) << json.err;
    EXPECT_NE(json.err.find("row 2 (line 3): warning: field 2 holds bytes that are not UTF-8"), std::string::npos)
        << json.err;
    EXPECT_EQ(lines_of(json.err), 3) << "the rows' bytes are named once";
    const Outcome csv_out = tool("-", csv);
    EXPECT_EQ(csv_out.err, "");
    EXPECT_NE(csv_out.out.find("c,\xE9t\xE9,"), std::string::npos) << "CSV keeps the bytes";
}

// 5. What is recognised does not depend on how the bytes arrive: a byte
// order mark, a header, CRLF ends and quoted fields split across reads.
TEST(HostileFiles, TheSameBytesInAnyChunks) {
    const std::string csv = "\xEF\xBB\xBF" + kHeader + "\r\n\"a\r\nb\"" + kRow.substr(1) + "\r\n" + kRow + "\r\n";
    auto rate = [&](std::vector<std::size_t> chunks) {
        ChunkedInput buffer(csv, std::move(chunks));
        std::istream in(&buffer);
        std::ostringstream out, err;
        const int status = shipmark::run_batch(in, out, err, {});
        return std::to_string(status) + "|" + out.str() + "|" + err.str();
    };
    const std::string whole = rate({});
    EXPECT_EQ(whole.substr(0, 5), "0|\xEF\xBB\xBF") << whole;
    for (std::vector<std::size_t> chunks : {std::vector<std::size_t>{1}, {2}, {1, 2}, {3, 1, 5}, {7}})
        EXPECT_EQ(rate(chunks), whole) << chunks[0];
}

// 6. With too little address space for the threads asked for, fewer rate;
// the output is the same.
TEST(HostileFiles, ThreadsThatCannotStart) {
#if SHIPMARK_SANITIZE_BUILD
    GTEST_SKIP() << "the sanitizers need more address space than any limit leaves";
#endif
    if (emulated()) GTEST_SKIP() << "the emulator reserves the guest's address space itself";
    const TempFile file(fleet(20000));
    const Outcome one = shell("{tool} --jobs 1 " + file.path + " 2>{err}");
    // A few threads may start and then run out of memory; many may not start.
    for (const char* jobs : {"4", "8", "1000"}) {
        const Outcome many = shell("ulimit -v 400000; {tool} --jobs " + std::string(jobs) + " " + file.path + " 2>{err}");
        EXPECT_EQ(many.status, shipmark::kAllRated) << jobs << " jobs: " << many.err;
        EXPECT_TRUE(many.out == one.out) << jobs << " jobs: the output differs";
    }
}

// 7. Work grows linearly with the input: 40,000 repeated header names get
// their keys in one pass.
TEST(HostileFiles, ManyRepeatedNames) {
    std::string header = kHeader;
    for (int i = 0; i < 40000; ++i) header += ",";
    std::string row = kRow + std::string(40000, ',');
    const Outcome run = shell("timeout 60 {tool} --format json - <{in} 2>{err}", header + "\n" + row + "\n");
    EXPECT_EQ(run.status, shipmark::kAllRated) << run.err;
    EXPECT_EQ(nlohmann::ordered_json::parse(run.out).size(), 11u + 40000u + 17u);
}

// 8. The limit counts a record, header or replay line without its line end,
// LF or CRLF alike.
TEST(HostileFiles, LineEndsAreNotCounted) {
    // A rated file: its header (its longest line) and rows are what rating it writes again.
    const std::string rated = tool("-", fleet(2)).out;
    const std::size_t header = rated.find('\n');
    for (const std::string end : {"\n", "\r\n"}) {
        std::string input;
        for (const char c : rated) input += c == '\n' ? end : std::string(1, c);
        const Outcome exact = tool("--max-record-bytes " + std::to_string(header) + " -", input);
        EXPECT_EQ(exact.status, shipmark::kAllRated) << exact.err;
        EXPECT_EQ(lines_of(exact.out), 3);
        const Outcome over = tool("--max-record-bytes " + std::to_string(header - 1) + " -", input);
        EXPECT_EQ(over.status, shipmark::kBadInput);
        const std::string line = "type txt_kor 900";
        const Outcome replay = tool("--max-record-bytes " + std::to_string(line.size()) + " --replay -",
                                    line + end + "show" + end);
        EXPECT_EQ(replay.status, shipmark::kAllRated) << replay.err;
        EXPECT_EQ(tool("--max-record-bytes " + std::to_string(line.size() - 1) + " --replay -", line + end).status,
                  shipmark::kBadInput);
    }
}

// 9. A file-size limit is a failed write like a full disk; warnings that
// cannot be written do not leave a clean status.
TEST(HostileFiles, LimitsAndLostWarningsAreFailures) {
    const TempFile file(fleet(200));
    const TempFile output("");
    const Outcome limited = shell("ulimit -f 4; {tool} " + file.path + " >" + output.path + " 2>{err}");
    EXPECT_EQ(limited.status, shipmark::kCannotWrite) << limited.err;
    EXPECT_EQ(limited.err, "shipmark-rate: cannot write the output: File too large\n");
    const Outcome lost = shell("{tool} - <{in} >/dev/null 2>/dev/full", kHeader + "\nv,9OO,14,5,20,500,7,66,100,50,24\n");
    EXPECT_EQ(lost.status, shipmark::kCannotWrite);
    const Outcome closed = shell("{tool} - <{in} >/dev/null 2>&-", kHeader + "\nv,9OO,14,5,20,500,7,66,100,50,24\n");
    EXPECT_EQ(closed.status, shipmark::kCannotWrite);
}

// 10. Every dialect the tool accepts writes a file it rates again to itself,
// whatever the delimiter: one that number texts can hold is quoted.
TEST(HostileFiles, EveryDialectRatesAgainToItself) {
    const std::string csv = kHeader + "\n" + kRow + "\nw,-1,1e3,x,20,500,7,66,100,-5,\n\"a,b\",900,14,5,20,500,7,66,100,50,48\n";
    for (const char* delimiter : {",", ";", "tab", "|", "-", ".", "+", "#", "="}) {
        for (const char* separator : {".", ",", "/"}) {
            const std::string options = std::string("--delimiter '") + delimiter + "' --decimal-separator '" + separator + "'";
            const std::string d = std::string(delimiter) == "tab" ? "\t" : delimiter;
            std::string input = csv;
            // The input in the dialect: its fields joined by the delimiter, quoted where needed.
            std::string converted;
            std::istringstream records(csv);
            for (std::string line; std::getline(records, line);) {
                std::string fields;
                bool quoted = false;
                for (char c : line) {
                    if (c == '"') quoted = !quoted;
                    if (c == ',' && !quoted) {
                        fields += d;
                    } else {
                        fields += c;
                    }
                }
                converted += fields + "\n";
            }
            if (d == "-" || d == ".") {
                // Fields that hold the delimiter are quoted in the input.
                converted = csv;
                for (char& c : converted) if (c == ',') c = '\x01';
                std::string quoted;
                std::istringstream lines(converted);
                for (std::string line; std::getline(lines, line);) {
                    std::string out, field;
                    auto flush = [&](bool last) {
                        if (field.find(d) != std::string::npos) field = "\"" + field + "\"";
                        out += field + (last ? "" : d);
                        field.clear();
                    };
                    for (char c : line) {
                        if (c == '\x01') flush(false); else field += c;
                    }
                    flush(true);
                    quoted += out + "\n";
                }
                converted = quoted;
            }
            const Outcome first = tool(options + " -", converted);
            ASSERT_LE(first.status, shipmark::kRowLeftOut) << options << "\n" << first.err;
            const Outcome again = tool(options + " -", first.out);
            EXPECT_EQ(again.status, shipmark::kAllRated) << options << "\n" << again.err;
            EXPECT_EQ(again.out, first.out) << options;
        }
    }
}

// 11. UTF-16 and UTF-32 files are refused, the encoding named.
TEST(HostileFiles, OtherUnicodeEncodingsAreNamed) {
    auto utf16le = [](const std::string& ascii) {
        std::string out;
        for (char c : ascii) out += std::string(1, c) + '\0';
        return out;
    };
    struct Case {
        std::string bytes;
        const char* named;
    };
    const Case cases[] = {
        {"\xFF\xFE" + utf16le(kHeader + "\n"), "UTF-16 (little-endian)"},
        {utf16le(kHeader + "\n"), "UTF-16 (little-endian)"},
        {std::string("\xFE\xFF\0n\0a", 6), "UTF-16 (big-endian)"},
        {std::string("\xFF\xFE\0\0n\0\0\0", 8), "UTF-32 (little-endian)"},
        {std::string("\0\0\0n\0\0\0a", 8), "UTF-32 (big-endian)"},
    };
    for (const auto& c : cases) {
        const Outcome run = tool("-", c.bytes);
        EXPECT_EQ(run.status, shipmark::kBadInput) << c.named;
        EXPECT_EQ(run.err, std::string("header: the input is ") + c.named + " text; save it as UTF-8 (\"CSV UTF-8\") and rate that\n");
    }
    EXPECT_EQ(tool("--replay -", cases[0].bytes).err, "line 1: the input is UTF-16 (little-endian) text; save it as UTF-8 and replay that\n");

    // Told from the first name as read, not the first bytes: a name the
    // output quotes (it holds a line break) whose zero bytes fall, after the
    // quote, where UTF-16's would, is taken in the output as in the input;
    // one that looks like UTF-16 inside quotes is refused in both.
    const std::string names = kHeader.substr(kHeader.find(','));
    const Outcome first = tool("-", std::string("\0a\0\0\rb", 6) + names + "\nA,1,2,3,4,5,6,7,8,12,16\n");
    EXPECT_EQ(first.status, shipmark::kAllRated) << first.err;
    EXPECT_EQ(first.out.substr(0, 8), std::string("\"\0a\0\0\rb\"", 8));
    const Outcome again = tool("-", first.out);
    EXPECT_EQ(again.status, shipmark::kAllRated) << again.err;
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(tool("-", std::string("\"x\0y\0\"", 6) + names + "\n").err,
              "header: the input is UTF-16 (little-endian) text; save it as UTF-8 (\"CSV UTF-8\") and rate that\n");
}

// A first name that starts with the byte order mark's bytes, quoted in the
// input, stays quoted in the output: unquoted, a reader takes those bytes for
// the mark, and the name (here the one "name" column) would change.
TEST(HostileFiles, FirstNameStartingWithTheMarkStaysAName) {
    const std::string input = "\"\xEF\xBB\xBFname\"" + kHeader.substr(4) + ",name\nA,1,2,3,4,5,6,7,8,9,12,B\n";
    const Outcome first = tool("-", input);
    ASSERT_EQ(first.status, shipmark::kAllRated) << first.err;
    EXPECT_EQ(first.out.substr(0, 10), "\"\xEF\xBB\xBFname\",");
    const Outcome again = tool("-", first.out);
    EXPECT_EQ(again.out, first.out);
    const Outcome json = tool("--format json -", first.out);
    EXPECT_EQ(json.out.substr(0, 25), "{\"\xEF\xBB\xBFname\":\"A\",\"hull\":\"1\"");
    EXPECT_NE(json.out.find(",\"name\":\"B\","), std::string::npos);
}

// The progress line: shown on a terminal only after a second, at most a few
// times a second, with the share of the file where its size is known; taken
// away at the end. Never in a pipe or a file.
TEST(HostileFiles, ProgressLine) {
    using Clock = shipmark::ProgressLine::Clock;
    Clock::time_point now{};
    std::ostringstream err;
    {
        shipmark::ProgressLine progress(err, true, 1000, [&] { return now; }, [] { return 0; }, shipmark::Terminal::ansi);
        progress.update(10, 100);
        EXPECT_EQ(err.str(), "") << "not in the first second";
        now += std::chrono::seconds(2);
        progress.update(2000, 500);
        EXPECT_EQ(err.str(), "\rshipmark-rate: 2000 rows, 50% of the file, 1000 rows/s ");
        now += std::chrono::milliseconds(100);
        progress.update(2100, 600);
        EXPECT_EQ(lines_of(err.str()), 0);
        EXPECT_EQ(err.str().find("2100"), std::string::npos) << "not redrawn within a quarter second";
        progress.clear();
        EXPECT_EQ(err.str().substr(err.str().size() - 4), "\r\033[K");
    }
    // On a narrow terminal the line is cut, so that a redraw overwrites it whole.
    std::ostringstream narrow;
    {
        shipmark::ProgressLine progress(narrow, true, 1000, [&] { return now; }, [] { return 20; });
        now += std::chrono::seconds(2);
        progress.update(2000, 500);
        EXPECT_EQ(narrow.str(), "\rshipmark-rate: 2000");
    }
    // Not on the terminal the rows go to (it would be drawn over them); on
    // another terminal, yes; never in a pipe.
    const int first = posix_openpt(O_RDWR | O_NOCTTY), second = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    ASSERT_EQ(grantpt(first) | unlockpt(first) | grantpt(second) | unlockpt(second), 0);
    const int terminal = open(ptsname(first), O_RDWR | O_NOCTTY), other = open(ptsname(second), O_RDWR | O_NOCTTY);
    int a_pipe[2];
    ASSERT_EQ(pipe(a_pipe), 0);
    EXPECT_FALSE(shipmark::shows_progress(terminal, terminal));
    EXPECT_TRUE(shipmark::shows_progress(a_pipe[1], terminal));
    EXPECT_TRUE(shipmark::shows_progress(other, terminal));
    EXPECT_FALSE(shipmark::shows_progress(terminal, a_pipe[1]));
    winsize size{};
    size.ws_col = 37;
    ioctl(terminal, TIOCSWINSZ, &size);
    EXPECT_EQ(shipmark::terminal_columns(terminal), 37);
    for (const int fd : {first, second, terminal, other, a_pipe[0], a_pipe[1]}) close(fd);

    std::ostringstream off;
    shipmark::ProgressLine disabled(off, false, -1, [&] { return now; });
    now += std::chrono::seconds(5);
    disabled.update(1, 1);
    EXPECT_EQ(off.str(), "");
    const Outcome piped = shell("{tool} --jobs 1 - <{in} 2>{err}", fleet(300000));
    EXPECT_EQ(piped.err.find('\r'), std::string::npos);
}

// Ctrl+C: the tool stops at a whole row, says where, with status 130.
TEST(HostileFiles, InterruptedTheOutputEndsOnAWholeRow) {
    // qemu-user delivers a signal to a threaded guest its own way: under
    // qemu-i386 the guest can abort where the same i386 binary run natively
    // stops cleanly with status 130; the rule is tested where signals are real.
    if (emulated()) GTEST_SKIP() << "signals to a threaded guest are the emulator's";
    Running tool("--jobs 2 -");
    // The output read as it comes, as a terminal or a next program does.
    std::string out;
    std::thread reader([&] {
        char buffer[65536];
        for (ssize_t n; (n = read(tool.out, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    });
    // A fleet that keeps coming: rows written, then the tool waits for more.
    const std::string start = fleet(5000) + "v,900,14";  // ends inside a row
    ASSERT_EQ(write(tool.in, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    // Once the tool has taken every byte, it waits for the rest of the row.
    tool.wait_until_read();
    kill(tool.pid, SIGINT);
    const int status = tool.ended_within(60);
    reader.join();
    const std::string err = tool.err();
    ASSERT_TRUE(WIFEXITED(status)) << "stopped cleanly, not killed";
    EXPECT_EQ(WEXITSTATUS(status), 130) << err;
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), '\n') << "a whole row last";
    // The message names the last row written; the rows before it are all there.
    const std::string said = "shipmark-rate: stopped by a signal after row ";
    const std::size_t at = err.find(said);
    ASSERT_NE(at, std::string::npos) << err;
    const long last_row = std::stol(err.substr(at + said.size()));
    EXPECT_GE(last_row, 4096);
    EXPECT_EQ(lines_of(out), last_row + (last_row == 5001 ? 0 : 1)) << err;
}

// Stops are conventional: Ctrl+C while the header is awaited is a stop
// (130), not an empty input; with the output stuck, a second Ctrl+C ends
// the tool at once; a tool started with SIGINT ignored keeps ignoring it.
TEST(HostileFiles, StopsAreConventional) {
    if (emulated()) GTEST_SKIP() << "signals to a guest are the emulator's";
    {
        Running waiting("--jobs 1 -");
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(waiting.pid, SIGINT);
        const int status = waiting.ended_within(30);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 130) << waiting.err();
        EXPECT_EQ(waiting.err(), "shipmark-rate: stopped by a signal before the header was read; nothing was written\n");
    }
    {
        Running background("--jobs 1 -", true);
        const std::string start = fleet(10) + "v,900,14";
        ASSERT_EQ(write(background.in, start.data(), start.size()), static_cast<ssize_t>(start.size()));
        background.wait_until_read();
        kill(background.pid, SIGINT);
        EXPECT_EQ(background.ended_within(0.5), -1) << "SIGINT stays ignored";
        const std::string rest = ",5,20,500,7,66,100,50,24\n";
        ASSERT_EQ(write(background.in, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
        close(background.in);
        background.in = -1;
        std::string out;
        char buffer[4096];
        for (ssize_t n; (n = read(background.out, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
        const int status = background.ended_within(30);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(lines_of(out), 12);
    }
    {
        // Nobody reads the output: the tool blocks writing it.
        const TempFile big(fleet(200000));
        Running stuck("--jobs 1 " + big.path);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(stuck.pid, SIGINT);
        EXPECT_EQ(stuck.ended_within(0.5), -1) << "a first Ctrl+C waits for a whole row";
        kill(stuck.pid, SIGINT);
        const int status = stuck.ended_within(5);
        ASSERT_NE(status, -1) << "a second Ctrl+C ends it at once";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
    }
}

// Output is input at the limits too: a header or a row that would be
// longer than the record limit once written with the results is refused
// before anything of it is written, so that whatever the tool writes it
// reads again with the same limit.
TEST(HostileFiles, OutputIsInputAtTheLimits) {
    const std::size_t limit = 400;
    const std::string option = "--max-record-bytes " + std::to_string(limit) + " -";
    // A header at the limit, which the result columns would take past it.
    const std::string wide = kHeader + "," + std::string(limit - kHeader.size() - 1, 'x');
    const Outcome header = tool(option, wide + "\n" + kRow + ",\n");
    EXPECT_EQ(header.status, shipmark::kBadInput);
    EXPECT_EQ(header.out, "");
    EXPECT_NE(header.err.find("header: with the result columns it lacks it would be "), std::string::npos) << header.err;

    // A row within the limit, which its results would take past it, and one that fits.
    const std::string long_row = std::string(limit - kRow.size() - 10, 'w') + kRow;
    const Outcome rows = tool(option, kHeader + "\n" + long_row + "\n" + kRow + "\n");
    EXPECT_EQ(rows.status, shipmark::kRowLeftOut);
    EXPECT_EQ(lines_of(rows.out), 2);
    EXPECT_EQ(rows.err.rfind("row 1 (line 2): with its results the row would be ", 0), 0u) << rows.err;
    const Outcome again = tool(option, rows.out);
    EXPECT_EQ(again.status, shipmark::kAllRated) << again.err;
    EXPECT_EQ(again.out, rows.out);
}

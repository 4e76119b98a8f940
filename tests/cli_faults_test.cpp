// What the tool does when reading or writing fails part-way, and its memory
// on an endless line: nothing is taken for an end, nothing lost in silence.
#include <sys/resource.h>

#include "cli/batch/batch.h"
#include "tests/cli_test_support.h"
#include "cli/failures.h"
#include "tests/faulty_streams.h"
#include "cli/one_ship/one_ship.h"
#include "cli/replay/replay.h"
#include "cli/status.h"

namespace {

// The header takes 85 bytes and kRow 33, newlines included. The byte positions expected in the
// read-failure test are sums of these sizes, so changing either string means working out those
// positions again.
const std::string kHeader = "name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
const std::string kRow = "v,900,14,5,20,500,7,66,100,50,24\n";

// With rows at 0 this gives the header alone, which the write test uses to fail before any ship is
// printed.
std::string fleet(int rows) {
    std::string csv = kHeader;
    for (int i = 0; i < rows; ++i) csv += kRow;
    return csv;
}

// The two setup lines take 31 bytes and each show 5, which fixes where a byte limit cuts the
// script.
std::string replay_script(int shows) {
    std::string script = "type txt_kor 900\nleave txt_kor\n";
    for (int i = 0; i < shows; ++i) script += "show\n";
    return script;
}

enum class Mode { csv, json, replay, one_ship };

// Runs one mode in this process, on streams the test can make fail, and hands back the status that
// report_failures returns. Mode::one_ship takes its ship from the code below and never reads in,
// so its cases leave the input empty.
int run(Mode mode, std::istream& in, std::ostream& out, std::ostream& err) {
    return shipmark::report_failures(out, err, [&] {
        switch (mode) {
            case Mode::csv: return shipmark::run_batch(in, out, err, {});
            case Mode::json: {
                shipmark::BatchOptions options;
                options.format = shipmark::OutputFormat::json;
                return shipmark::run_batch(in, out, err, options);
            }
            case Mode::replay: return shipmark::run_replay(in, out, err, {});
            case Mode::one_ship: {
                shipmark::ShipInputs ship('.');
                ship.text(calc::Cell::txt_kor) = "900";
                return shipmark::print_one_ship(ship, "", out, err);
            }
        }
        // Reached only if mode holds none of the enumerators. The lambda must return an int on
        // that path too.
        return -1;
    });
}

}  // namespace

// Each limit is smaller than the complete output of its case, so the write has to fail somewhere.
// The comparison of the whole error text also proves that the message comes once, however many
// writes were tried after the first failure.
TEST(CliFaults, AFailedWriteIsReportedOnceWithItsOwnStatus) {
    struct Case {
        Mode mode;
        std::string input;
        std::size_t fail_after;
    };
    // The two csv cases differ only in the limit, so the failure comes early in the output in one
    // and far into it in the other.
    const Case cases[] = {
        {Mode::csv, fleet(2000), 1000},     {Mode::csv, fleet(2000), 100000},  {Mode::json, fleet(2000), 5000},
        {Mode::replay, replay_script(500), 3000}, {Mode::one_ship, "", 100},
        {Mode::csv, fleet(0), 10},  // only the header, and even that does not fit
    };
    for (const auto& c : cases) {
        std::istringstream in(c.input);
        FailingOutput failing(c.fail_after);
        std::ostream out(&failing);
        std::ostringstream err;
        EXPECT_EQ(run(c.mode, in, out, err), shipmark::kCannotWrite) << c.fail_after;
        EXPECT_EQ(err.str(), "shipmark-rate: cannot write the output: No space left on device\n");
        // The output must hold exactly fail_after bytes: a write that fits only in part still
        // delivers the part that fits.
        EXPECT_EQ(failing.written().size(), c.fail_after) << "what fitted was written";
    }
}

// A failed read must not pass for the end of the input. The status is kBadInput, and the message
// gives the line and byte reached, while the output of the lines already complete stays.
TEST(CliFaults, AReadFailureIsAnErrorNamingHowFarTheInputWasRead) {
    struct Case {
        Mode mode;
        std::string input;
        std::size_t fail_after;
        std::size_t rows_written;  // complete output lines before the failure
        std::string where;
    };
    const std::string csv = fleet(5);  // the header, then rows of 33 bytes
    const Case cases[] = {
        {Mode::csv, csv, 0, 0, "line 1 (0 bytes)"},
        {Mode::csv, csv, kHeader.size() + 2 * kRow.size() + 5, 3, "line 4 (156 bytes)"},
        {Mode::json, csv, kHeader.size() + 3 * kRow.size(), 3, "line 5 (184 bytes)"},
        {Mode::replay, replay_script(10), 40, 1, "line 4 (40 bytes)"},  // the fourth line is not whole
    };
    for (const auto& c : cases) {
        FailingInput failing(c.input, c.fail_after);
        std::istream in(&failing);
        std::ostringstream out, err;
        EXPECT_EQ(run(c.mode, in, out, err), shipmark::kBadInput) << c.fail_after;
        EXPECT_EQ(err.str(), "shipmark-rate: cannot read the input: injected read failure; read up to " + c.where + "\n");
        const std::string written = out.str();
        EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')), c.rows_written)
            << "the rows before the failure stay written";
    }
    // The same input without the failure is read to its end.
    FailingInput whole(csv, csv.size() + 1);
    std::istream in(&whole);
    std::ostringstream out, err;
    EXPECT_EQ(run(Mode::csv, in, out, err), shipmark::kAllRated);
}

// An input that ends in one endless line: its start, then x after x,
// generated and never held whole.
class EndlessLine : public std::streambuf {
public:
    // One block of 64 KiB serves the whole line, so the stream itself adds almost nothing to the
    // memory being measured.
    EndlessLine(std::string start, std::size_t total) : start_(std::move(start)), left_(total), block_(1 << 16, 'x') {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        // An empty start must be skipped: setg on an empty range would leave no byte to return,
        // and *gptr() would then hand out a character that is not part of the input.
        if (!start_given_ && !start_.empty()) {
            start_given_ = true;
            setg(start_.data(), start_.data(), start_.data() + start_.size());
            return traits_type::to_int_type(*gptr());
        }
        if (left_ == 0) return traits_type::eof();
        const std::size_t n = std::min(left_, block_.size());
        left_ -= n;
        // The same block is given out again each time. Only left_ counts down, and the last piece
        // may be shorter than the block.
        setg(block_.data(), block_.data(), block_.data() + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string start_;
    bool start_given_ = false;
    std::size_t left_;
    std::string block_;
};

// On Linux ru_maxrss is in KiB. It is the highest value the process has reached and never goes
// down, so a caller has to take a first reading before the work and compare.
long peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Replay and batch treat an overlong line differently: replay stops with kBadInput, batch leaves
// the row out and returns kRowLeftOut.
TEST(CliFaults, MemoryStaysBoundedOnAnEndlessLine) {
    // This is 512 MiB, against an allowed growth of 64 MiB at the end of the test, so holding the
    // line whole would stand out clearly.
    constexpr std::size_t kEndless = std::size_t{512} << 20;  // far more than any limit
    const long before = peak_kib();
    {
        EndlessLine endless("", kEndless);
        std::istream in(&endless);
        std::ostringstream out, err;
        shipmark::ReplayOptions options;
        options.max_line_bytes = 4096;
        EXPECT_EQ(shipmark::run_replay(in, out, err, options), shipmark::kBadInput);
        EXPECT_EQ(err.str(), "line 1: longer than the limit of 4096 bytes (--max-record-bytes)\n");
    }
    {
        // A header, then a row that never ends: reported, the others kept.
        EndlessLine endless(kHeader + kRow + "w,", kEndless);
        std::istream in(&endless);
        std::ostringstream out, err;
        shipmark::BatchOptions options;
        options.max_record_bytes = 4096;
        EXPECT_EQ(shipmark::run_batch(in, out, err, options), shipmark::kRowLeftOut);
        EXPECT_EQ(err.str(), "row 2 (line 3): the record is longer than the limit of 4096 bytes "
                             "(--max-record-bytes); it was skipped\n");
        const std::string written = out.str();
        // The two lines are the header and the ship v, which was complete before the endless row
        // began.
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2);
    }
    EXPECT_LT(peak_kib() - before, 64 * 1024) << "peak memory grew with the line";
}

TEST(CliFaults, TooLongRecordsAreSkippedAndTheOthersRated) {
    const std::string csv = kHeader + kRow + "w,\"" + std::string(5000, 'q') + "\n,still quoted\"," +
                            kRow.substr(2) + kRow + std::string(5000, ',') + "\n" + kRow;
    std::istringstream in(csv);
    std::ostringstream out, err;
    shipmark::BatchOptions options;
    options.max_record_bytes = 1000;
    EXPECT_EQ(shipmark::run_batch(in, out, err, options), shipmark::kRowLeftOut);
    EXPECT_EQ(err.str(),
              "row 2 (line 3): the record is longer than the limit of 1000 bytes (--max-record-bytes); it was skipped\n"
              "row 4 (line 6): the record is longer than the limit of 1000 bytes (--max-record-bytes); it was skipped\n");
    const std::string written = out.str();
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 4);  // the header and three rows
}

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {

// What the kernel says the process waits in ("pipe_write", "anon_pipe_write"), or "".
std::string waiting_in(pid_t pid) {
    std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
    std::string where;
    std::getline(wchan, where);
    return where;
}

TEST(StopSignals, OneSigtermEndsAToolWhoseOutputNobodyReads) {
    // A real FIFO whose reader never reads: the tool's output blocks for
    // good, so the row it is writing cannot be finished.
    const std::string stem = testing::TempDir() + "shipmark_stalled_" + std::to_string(getpid());
    const std::string input = stem + ".csv", fifo = stem + ".fifo";
    std::ofstream(input, std::ios::binary) << fleet(200000);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::string command = std::string("exec ") + SHIPMARK_RATE + " --quiet '" + input + "' > '" + fifo + "' 2>/dev/null";
    const pid_t tool = fork();
    ASSERT_GE(tool, 0);
    if (tool == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Blocked in its write: the state the stop meets.
    const auto blocked = [&] { return waiting_in(tool).find("pipe_write") != std::string::npos; };
    for (int i = 0; i < 6000 && !blocked(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(blocked()) << waiting_in(tool);
    ASSERT_EQ(kill(tool, SIGTERM), 0);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 3000 && ended == 0; ++i) {
        ended = waitpid(tool, &status, WNOHANG);
        if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
        kill(tool, SIGKILL);
        waitpid(tool, &status, 0);
    }
    close(reader);
    std::remove(input.c_str());
    std::remove(fifo.c_str());
    ASSERT_NE(ended, 0) << "still running 30 s after one SIGTERM";
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);  // the shell's 143
}

}  // namespace

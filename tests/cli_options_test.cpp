// The executable itself: options, exit statuses, the one-ship table.
#include "tests/cli_test_support.h"


// A refused command line must give status 2, say why on standard error and print nothing on
// standard output, so that a script reading the output never gets half a result.
TEST(CliOptions, BadOptionsExitWithTwo) {
    // The strings pass through the shell, so its quoting applies: "" runs the tool with no
    // argument at all, while "''" hands it one empty argument. The printf forms produce bytes that
    // are awkward to write in the source, such as octal 177 and 303.
    const char* cases[] = {
        "--bogus",
        "",
        "--replay",
        "--format xml -",
        "--decimal-separator ab -",
        "--decimal-separator '' -",
        "--decimal-separator 5 -",
        "--decimal-separator e -",
        "--hull 900 --caliber 33",
        "--hull 900 -",
        "--replay - -",
        "--format json --replay -",
        "--strict --replay -",
        "--delimiter ';' --hull 900",
        "''",
        "--replay ''",
        "--decimal-separator '\"' -",
        "--decimal-separator \"$(printf '\\n')\" -",
        "--decimal-separator \"$(printf '\\177')\" -",
        "--decimal-separator \"$(printf '\\303')\" -",
        "--delimiter '\"' -",
        "--delimiter ab -",
        "--max-record-bytes 0 -",
        "--max-record-bytes 10 --hull 900",
        "/tmp",
        "/nonexistent/ships.csv",
        "--replay /nonexistent/actions.txt",
    };
    for (const char* arguments : cases) {
        const Outcome run = tool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_FALSE(run.err.empty()) << arguments;
        EXPECT_EQ(run.out, "") << arguments;
    }
}

TEST(CliOptions, VersionAndHelp) {
    Outcome run = tool("--version");
    EXPECT_EQ(run.status, 0);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // version number itself open.
    EXPECT_EQ(run.out.rfind("shipmark-rate ", 0), 0u);
    run = tool("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--replay"), std::string::npos);
}

// The whole table is compared, spacing included. The total is the sum of the six marks above it:
// 2.6 + 0.26 + 0.78 + 0.47 + 2.47 + 25 = 31.58.
TEST(CliOptions, OneShipTable) {
    const Outcome run = tool("--hull 900 --speed1 14 --speed2 5 --manoeuvrability 20 --hold 500 --crew-min 7 "
                         "--crew-opt 66 --crew-max 100 --guns 50 --caliber 24");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "                          input       percentage\n"
              "hull                      900         2.6\n"
              "first speed value         14          55.9\n"
              "second speed value        5           43.3\n"
              "manoeuvrability           20          8.96\n"
              "hold                      500         4.73\n"
              "minimum crew              7           100\n"
              "optimal crew              66          100\n"
              "maximum crew              100         8.24\n"
              "guns                      50          50\n"
              "caliber                   24          100\n"
              "\n"
              "speed mark (C)                        2.6\n"
              "manoeuvrability mark (M)              0.26\n"
              "hull mark (K)                         0.78\n"
              "hold mark (T)                         0.47\n"
              "crew mark (E)                         2.47\n"
              "guns mark (O)                         25\n"
              "total (All)                           31.58\n");
}

TEST(CliOptions, StandardInputAndStatuses) {
    // There is no name column here, and the first case below still succeeds, so a fleet may leave
    // it out.
    const std::string header = "hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
    // All ten fields are present though nine are empty: empty cells are accepted and do not count
    // as a fault of the row.
    EXPECT_EQ(tool("-", header + "900,,,,,,,,,\n").status, 0);
    // Only three fields for ten columns: the row is faulty, which gives 1, while input that cannot
    // be used at all gives 2.
    EXPECT_EQ(tool("-", header + "900,,\n").status, 1);
    EXPECT_EQ(tool("-", "name\n").status, 2);
    // The first line is carried out before the second is found to be wrong, so its output must
    // stay. show_line({}) is the state at start, as nothing was typed.
    const Outcome replay = tool("--replay -", "show\nnonsense\n");
    EXPECT_EQ(replay.status, 2);
    EXPECT_EQ(replay.err, "line 2: not an action: \"nonsense\"\n");
    EXPECT_EQ(replay.out, show_line({}));
}

namespace {

std::string ships(int rows) {
    std::string csv = "hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
    for (int i = 0; i < rows; ++i) csv += "900,14,5,20,500,7,66,100,50,24\n";
    return csv;
}

}  // namespace

// tool() appends its own redirections of input and error after the arguments, so a case can
// redirect standard output within them. Writing to /dev/full fails for lack of space, and >&-
// starts the tool with standard output closed.
TEST(CliOptions, FailedWritesAreReportedInEveryMode) {
    struct Case { const char* arguments; std::string input; const char* reason; };
    // Even --help is covered, since text that could not be written must not end with 0 in any
    // mode.
    const Case cases[] = {
        {"- >/dev/full", ships(10), "No space left on device"},
        {"--format json - >/dev/full", ships(10), "No space left on device"},
        {"--replay - >/dev/full", "show\n", "No space left on device"},
        {"--hull 900 >/dev/full", "", "No space left on device"},
        {"--help >/dev/full", "", "No space left on device"},
        {"- >&-", ships(10), "Bad file descriptor"},
    };
    for (const auto& c : cases) {
        const Outcome run = tool(c.arguments, c.input);
        EXPECT_EQ(run.status, 3) << c.arguments;
        EXPECT_EQ(run.err, std::string("shipmark-rate: cannot write the output: ") + c.reason + "\n") << c.arguments;
    }
}

TEST(CliOptions, ABrokenPipeStopsTheWork) {
    // The reader leaves after one byte; the tool must not go on, nor end with 0.
    std::string script = "type txt_kor 900\nleave txt_kor\n";
    // So many lines are far more than a pipe can buffer, so the tool is still writing when head
    // has gone and must meet the broken pipe.
    for (int i = 0; i < 100000; ++i) script += "show\n";
    const std::string status_path = testing::TempDir() + "shipmark_rate_status_" + std::to_string(getpid());
    // The status of a pipeline is that of its last command, here head. The tool's own status is
    // therefore saved to a file by the group in braces, and run.status is not checked.
    const Outcome run =
        shell("{ {tool} --replay - <{in} 2>{err}; echo $? >" + status_path + "; } | head -c 1 >/dev/null", script);
    std::ifstream status_file(status_path);
    // The value stays -1 if the file is missing or empty, which cannot be mistaken for a status of
    // the tool.
    int status = -1;
    status_file >> status;
    std::remove(status_path.c_str());
    // A status of 3 also shows that the tool was not killed by SIGPIPE, for which the shell would
    // report 128 plus the signal's number.
    EXPECT_EQ(status, 3);
    EXPECT_EQ(run.err, "shipmark-rate: cannot write the output: Broken pipe\n");
}

TEST(CliOptions, InputsThatCannotBeReadAreErrors) {
    struct Case { const char* arguments; const char* err; };
    const Case cases[] = {
        {"/tmp", "shipmark-rate: cannot read /tmp: Is a directory; read up to line 1 (0 bytes)\n"},
        {"--replay /tmp", "shipmark-rate: cannot read /tmp: Is a directory; read up to line 1 (0 bytes)\n"},
        {"/nonexistent/ships.csv", "shipmark-rate: cannot read /nonexistent/ships.csv: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = tool(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.err, c.err) << c.arguments;
    }
}

// The hull text has 13 characters, so the input column grows from 12 to 14 and one space still
// parts it from the percentage. The marks below move along by the same two places.
TEST(CliOptions, OneShipTableKeepsColumnsApartAndEscapesControlCharacters) {
    // The shell's printf turns \033 into the escape character and leaves the 4 as a digit, so
    // speed1 is three characters long. The table shows that byte as \x1B and doubles the backslash
    // in the guns text, so the two cannot be confused.
    const Outcome run = tool("--hull 900.000000002 --speed1 \"$(printf '1\\0334')\" --guns 'a\\b'");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "                          input         percentage\n"
              "hull                      900.000000002 2.6\n"
              "first speed value         1\\x1B4        0\n"
              "second speed value                      0\n"
              "manoeuvrability                         0\n"
              "hold                                    0\n"
              "minimum crew                            0\n"
              "optimal crew                            0\n"
              "maximum crew                            0\n"
              "guns                      a\\\\b          0\n"
              "caliber                                 \n"
              "\n"
              "speed mark (C)                          0\n"
              "manoeuvrability mark (M)                0\n"
              "hull mark (K)                           0.78\n"
              "hold mark (T)                           0\n"
              "crew mark (E)                           0\n"
              "guns mark (O)                           0\n"
              "total (All)                             0.78\n");
}

TEST(CliOptions, OneShipNamesATextThatIsNotANumberAndStrictLeavesItOut) {
    const Outcome warned = tool("--hull 9OO --speed1 14");
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err,
              "shipmark-rate: warning: --hull holds \"9OO\", which is not a number; rated as the window rates it\n");
    EXPECT_NE(warned.out.find("total (All)"), std::string::npos);
    const Outcome strict = tool("--strict --hull 9OO --crew-min x --speed1 14");
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.err,
              "shipmark-rate: --hull holds \"9OO\", which is not a number (--strict)\n"
              "shipmark-rate: --crew-min holds \"x\", which is not a number (--strict)\n");
    EXPECT_EQ(tool("--strict --hull 900").status, 0);
}

TEST(CliOptions, HelpNamesTheToolAndTheReplaysCells) {
    const Outcome help = tool("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: shipmark-rate [OPTIONS]"), std::string::npos);
    for (const calc::CellFacts& cell : calc::kCells)
        EXPECT_NE(help.out.find(" " + std::string(cell.name) + " ("), std::string::npos) << cell.name;
}

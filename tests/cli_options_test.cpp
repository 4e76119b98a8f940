// The executable itself: options, exit statuses, the one-ship table.
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "cli_test_support.h"

namespace {

Outcome tool(const std::string& arguments, const std::string& input = "") {
    // Files of this process alone: ctest runs the tests in parallel.
    const std::string stem = testing::TempDir() + "shipmark_rate_" + std::to_string(getpid());
    const std::string in_path = stem + "_in.txt";
    const std::string err_path = stem + "_err.txt";
    std::ofstream(in_path, std::ios::binary) << input;
    const std::string command =
        std::string(SHIPMARK_RATE) + " " + arguments + " <" + in_path + " 2>" + err_path;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    std::ifstream err_file(err_path, std::ios::binary);
    const std::string err((std::istreambuf_iterator<char>(err_file)), std::istreambuf_iterator<char>());
    std::remove(in_path.c_str());
    std::remove(err_path.c_str());
    return {WEXITSTATUS(status), out, err};
}

}  // namespace

TEST(CliOptions, BadOptionsExitWithTwo) {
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
    EXPECT_EQ(run.out.rfind("shipmark-rate ", 0), 0u);
    run = tool("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--replay"), std::string::npos);
}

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
    const std::string header = "hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n";
    EXPECT_EQ(tool("-", header + "900,,,,,,,,,\n").status, 0);
    EXPECT_EQ(tool("-", header + "900,,\n").status, 1);
    EXPECT_EQ(tool("-", "name\n").status, 2);
    const Outcome replay = tool("--replay -", "show\nnonsense\n");
    EXPECT_EQ(replay.status, 2);
    EXPECT_EQ(replay.err, "line 2: not an action: \"nonsense\"\n");
    EXPECT_EQ(replay.out, show_line({}));
}

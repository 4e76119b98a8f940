// shipmark-rate --advise: its rows are a fleet that rates to itself, in
// every dialect; its options refused where they do not apply.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/cli_test_support.h"

namespace {

const std::string kShip =
    " --hull 900 --speed1 14 --speed2 5 --manoeuvrability 20 --hold 500 --crew-min 7 --crew-opt 66 --crew-max 100"
    " --guns 50 --caliber 24";

TEST(AdviseCli, ItsRowsRateAgainToThemselves) {
    // The batch recomputes the result columns in place and passes the others
    // through: the advice's rows come back byte for byte.
    const std::string comma_ship =
        " --decimal-separator , --hull 900,5 --speed1 14,2 --speed2 5 --manoeuvrability 20 --hold 500 --crew-min 7"
        " --crew-opt 66 --crew-max 100 --guns 37,25 --caliber 16 --target 40,5";
    for (const std::string ship : {kShip, kShip + " --target 60", comma_ship}) {
        SCOPED_TRACE(ship);
        const Outcome advice = shell("{tool} --advise --format csv" + ship + " 2>{err}");
        ASSERT_EQ(advice.status, 0) << advice.err;
        const bool comma = ship == comma_ship;
        const Outcome again = shell(std::string("{tool} ") + (comma ? "--decimal-separator , " : "") + "{in} 2>{err}",
                                    advice.out);
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(again.out, advice.out);
        EXPECT_EQ(advice.out.substr(0, 25), comma ? "kind;change;input;hull;sp" : "kind,change,input,hull,sp");
    }
}

TEST(AdviseCli, JsonRowsHoldTheShipThenEachChange) {
    const Outcome advice = shell("{tool} --advise --format json" + kShip + " --target 60 2>{err}");
    ASSERT_EQ(advice.status, 0) << advice.err;
    std::istringstream lines(advice.out);
    std::string line;
    std::getline(lines, line);
    const auto ship = nlohmann::json::parse(line);
    EXPECT_EQ(ship["kind"], "ship");
    EXPECT_EQ(ship["input"], "");
    EXPECT_EQ(ship["total"], "31.58");
    EXPECT_EQ(ship["total_change"], "0");
    int rows = 0, targets = 0;
    while (std::getline(lines, line)) {
        const auto row = nlohmann::json::parse(line);
        ++rows;
        targets += row["kind"] == "target";
        if (row["change"] == "guns +10 %: 50 to 55") {
            EXPECT_EQ(row["input"], "guns");
            EXPECT_EQ(row["guns"], "55");
            EXPECT_EQ(row["total_change"], "+2.5");
        }
    }
    EXPECT_GT(rows, 20);
    EXPECT_EQ(targets, 2);  // the hull and the caliber reach 60 alone
}

TEST(AdviseCli, TheTableSaysTheBestChange) {
    const Outcome advice = shell("{tool} --advise" + kShip + " --target 60 2>{err}");
    ASSERT_EQ(advice.status, 0) << advice.err;
    EXPECT_NE(advice.out.find("The best single change: hull at its best: 900 to 22499, total +136.29 to 167.87."),
              std::string::npos);
    EXPECT_NE(advice.out.find("caliber 24 to 48                           +100          131.58\n"), std::string::npos);
    EXPECT_NE(advice.out.find("  guns alone cannot reach 60\n"), std::string::npos);
}

TEST(AdviseCli, OptionsThatDoNotApplyAreRefused) {
    const struct {
        std::string args, message;
    } cases[] = {
        {"--advise", "give a CSV FILE, --replay FILE or the options of one ship"},
        {"--advise --replay {in}", "--advise: takes the options of one ship"},
        {"--target 5" + kShip, "--target: applies to --advise only"},
        {"--advise --target abc" + kShip, "--target: takes a number"},
        {"--advise --jobs 2" + kShip, "--jobs: applies to CSV batch rating only"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = shell("{tool} " + c.args + " 2>{err}");
        EXPECT_EQ(outcome.status, 2) << c.args;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.args << ": " << outcome.err;
    }
}

}  // namespace

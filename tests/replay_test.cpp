/*
 * Runs scripts of user actions through shipmark::run_replay and checks its exit status, its output
 * and its error text. Actions work on one set of cells in script order: typing only stores a text,
 * leaving an edit or picking an item runs its rule, and show prints the state reached so far. A
 * rule that fails is reported in the output and the run goes on, while a line that is not a valid
 * action ends it with status 2.
 */
#include "cli/replay/replay.h"

#include "tests/cli_test_support.h"

namespace {

Outcome replay(const std::string& script, char separator = '.') {
    std::istringstream in(script);
    std::ostringstream out, err;
    shipmark::ReplayOptions options;
    options.decimal_separator = separator;
    const int status = shipmark::run_replay(in, out, err, options);
    return {status, out.str(), err.str()};
}

}  // namespace

// The "\r" before one line end must not become part of the typed text. Leaving txt_frdwnd also
// writes "0" for the still empty txt_bdwnd, so the speed mark already counts: 0.78 + 1.46 = 2.24.
// Once the second speed is left, the total is 0.78 + 2.6 = 3.38.
TEST(Replay, HullThenSpeedPair) {
    const Outcome run = replay(
        "# a comment, then a blank line\n"
        "\n"
        "type txt_kor 900\r\n"
        "leave txt_kor\n"
        "show\n"
        "type txt_frdwnd 14\n"
        "leave txt_frdwnd\n"
        "show\n"
        "type txt_bdwnd 5\n"
        "leave txt_bdwnd\n"
        "show\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              show_line({{"txt_kor", "900"}, {"lbl_kor_prcntage", "2.6"}, {"lbl_kor_mark", "0.78"},
                         {"lbl_overall_mark", "0.78"}}) +
                  show_line({{"txt_kor", "900"}, {"lbl_kor_prcntage", "2.6"}, {"lbl_kor_mark", "0.78"},
                             {"txt_frdwnd", "14"}, {"lbl_frdwnd_prcntage", "55.9"}, {"lbl_bdwnd_prcntage", "0"},
                             {"lbl_sk_mark", "1.46"}, {"lbl_overall_mark", "2.24"}}) +
                  show_line({{"txt_kor", "900"}, {"lbl_kor_prcntage", "2.6"}, {"lbl_kor_mark", "0.78"},
                             {"txt_frdwnd", "14"}, {"lbl_frdwnd_prcntage", "55.9"}, {"txt_bdwnd", "5"},
                             {"lbl_bdwnd_prcntage", "43.3"}, {"lbl_sk_mark", "2.6"}, {"lbl_overall_mark", "3.38"}}));
}

// Leaving one crew edit writes all three crew percentages, so the three texts are typed first and
// a single leave rates them together. The pick fills lbl_kal_prcntage but adds nothing to the
// total, because lbl_or_prcntage is still empty.
TEST(Replay, CrewGateAndPick) {
    const Outcome run = replay(
        "leave txt_ek_opt\n"  // tabbing through before anything is typed
        "show\n"
        "type txt_ek_min 7\n"
        "type txt_ek_opt 66\n"
        "type txt_ek_max 100\n"
        "leave txt_ek_min\n"
        "pick 4\n"
        "show\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              show_line({{"lbl_ek_min_prcntage", "0"}, {"lbl_ek_opt_prcntage", "0"}, {"lbl_ek_max_prcntage", "0"}}) +
                  show_line({{"txt_ek_min", "7"}, {"txt_ek_opt", "66"}, {"txt_ek_max", "100"},
                             {"lbl_ek_min_prcntage", "100"}, {"lbl_ek_opt_prcntage", "100"},
                             {"lbl_ek_max_prcntage", "8.24"}, {"lbl_ek_mark", "2.47"}, {"lbl_kal_prcntage", "500"},
                             {"lbl_overall_mark", "2.47"}},
                            4));
}

TEST(Replay, SeparatorChangeMakesTheRecomputationFail) {
    const Outcome run = replay(
        "type txt_tr 500\n"
        "leave txt_tr\n"
        "separator ,\n"
        "type txt_kor 11411,5\n"
        "leave txt_kor\n"
        "show\n"
        "click\n"
        "show\n");
    // A failing rule does not change the exit status. Its message is printed as a JSON line, with
    // a full stop added to the exception's text, and the actions after it still run, down to the
    // click that clears the form.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"error\":\"'4.73' is not a valid floating point value.\"}\n" +
                           show_line({{"txt_tr", "500"}, {"lbl_tr_prcntage", "4.73"}, {"lbl_tr_mark", "0.47"},
                                      {"txt_kor", "11411,5"}, {"lbl_kor_prcntage", "50"}, {"lbl_kor_mark", "15"},
                                      {"lbl_overall_mark", "0.47"}}) +
                           show_line({}));
}

// Just one blank after the cell name is taken as the divider, so "type txt_kor  900 " keeps a
// leading and a trailing blank. With nothing after the name, or only the divider, the edit becomes
// empty.
TEST(Replay, TypedTextIsEverythingAfterTheCellName) {
    const Outcome run = replay(
        "type txt_kor  900 \n"
        "type txt_man\n"
        "type txt_tr \n"
        "type txt_or a\tb\n"
        "show\n");
    EXPECT_EQ(run.out, show_line({{"txt_kor", " 900 "}, {"txt_or", "a\tb"}}));
}

TEST(Replay, EveryLineIsValidJsonWhateverTheBytes) {
    std::string typed = "\xff\xfe\"\\\x01";
    // The NUL is appended on its own because a string built from a literal ends at the first NUL.
    typed += '\0';
    typed += "z";
    const Outcome run = replay("type txt_kor " + typed + "\nleave txt_kor\nshow\n");
    EXPECT_EQ(run.status, 0);
    // Parsing the whole output as one object also shows that leaving the edit printed no error
    // line.
    const auto object = nlohmann::json::parse(run.out);
    EXPECT_EQ(object["lbl_kor_prcntage"], "0");
    // Each of the two invalid bytes is shown as the three-byte replacement character, giving 3 + 3
    // + 5 = 11 bytes. The length is passed because the text contains a NUL.
    EXPECT_EQ(object["txt_kor"], std::string("\xEF\xBF\xBD\xEF\xBF\xBD\"\\\x01\0z", 11));
}

TEST(Replay, BadLinesStopTheRunNamingTheLine) {
    struct Case { const char* line; const char* message; };
    const Case cases[] = {
        {"bogus", "line 3: not an action: \"bogus\""},
        {"type lbl_kor_prcntage 5", "line 3: \"lbl_kor_prcntage\" is not one of the nine edits"},
        {"type", "line 3: missing edit name"},
        {"leave cbo_kal", "line 3: \"cbo_kal\" is not one of the nine edits"},
        {"pick 5", "line 3: pick takes an item number from -1 to 4, not \"5\""},
        {"pick x", "line 3: pick takes an item number from -1 to 4, not \"x\""},
        {"pick", "line 3: pick takes an item number from -1 to 4, not \"\""},
        {"separator ::",
         "line 3: separator takes one printable ASCII character that is not a digit, sign, exponent letter, blank "
         "or double quote, not \"::\""},
        {"separator 5",
         "line 3: separator takes one printable ASCII character that is not a digit, sign, exponent letter, blank "
         "or double quote, not \"5\""},
        {"separator \"",
         "line 3: separator takes one printable ASCII character that is not a digit, sign, exponent letter, blank "
         "or double quote, not \"\\\"\""},
        {"separator \x7f",
         "line 3: separator takes one printable ASCII character that is not a digit, sign, exponent letter, blank "
         "or double quote, not \"\x7f\""},
        {"show me", "line 3: not an action: \"show me\""},
        {"Show", "line 3: not an action: \"Show\""},
    };
    for (const auto& c : cases) {
        // The comment line counts too, so the bad line is number 3. The show after it must not
        // run, which is why one show line is expected in the output.
        const Outcome run = replay(std::string("show\n# comment\n") + c.line + "\nshow\n");
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.err, std::string(c.message) + "\n");
        EXPECT_EQ(run.out, show_line({})) << "the lines before it ran";
    }
}

// -1 is a valid pick, not a bad line: the rule runs and replaces the percentage of item 2 with
// "0".
TEST(Replay, PickMinusOneRunsTheRuleWithNoSelection) {
    const Outcome run = replay("pick 2\npick -1\nshow\n");
    EXPECT_EQ(run.out, show_line({{"lbl_kal_prcntage", "0"}}));
}

// The percentage is written with the same separator the input was read with.
TEST(Replay, StartingSeparatorComesFromTheCaller) {
    const Outcome run = replay("type txt_or 37,5\nleave txt_or\nshow\n", ',');
    EXPECT_EQ(run.out, show_line({{"txt_or", "37,5"}, {"lbl_or_prcntage", "37,5"}}));
}

TEST(Replay, HostileLines) {
    // A million characters typed, control characters and NUL bytes: answered
    // as the rules say, shown as valid JSON, nothing lost.
    const std::string huge(1000000, '9');
    std::string script = "type txt_kor " + huge + "\nleave txt_kor\nshow\n";
    // The literal is split so that "\0" and the digit after it are not read as one octal escape.
    // The eight bytes are 5, NUL, 0, 0x01, escape, "[", 0 and "m".
    const std::string odd("5\0" "0\x01\x1b[0m", 8);
    script += "type txt_or " + odd + "\nleave txt_or\nshow\n";
    const Outcome run = replay(script);
    EXPECT_EQ(run.status, 0);
    std::istringstream lines(run.out);
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    const auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    EXPECT_EQ(a["txt_kor"], huge);
    EXPECT_EQ(a["lbl_kor_prcntage"], "0");
    EXPECT_EQ(b["txt_or"], odd);
    // A reader that stopped at the NUL would see 5; the whole text is judged, so it is not a
    // number and gives "0".
    EXPECT_EQ(b["lbl_or_prcntage"], "0");

    const Outcome nul_verb = replay(std::string("sh\0ow\n", 6));
    EXPECT_EQ(nul_verb.status, 2);
    EXPECT_EQ(nul_verb.err, "line 1: not an action: \"sh\\u0000ow\"\n");
}

// Texts nobody should type, answered as the rules say: huge texts, other
// scripts' digits, control characters and NUL bytes.
#include "tests/rules_test_support.h"

TEST_F(Rules, HostileTextsAreAnsweredAsTheRulesSay) {
    struct Case {
        std::string typed;
        const char* percentage;
    };
    const std::string nul_inside("9\0" "00", 4);
    const Case cases[] = {
        {std::string(1000000, '1'), "0"},                           // overflows while accumulating
        {std::string(1000000, '0'), "0"},                           // zero: below the hull's range
        {"0." + std::string(999997, '0') + "1", "0"},               // scale far below the smallest value
        {std::string(999997, ' ') + "900", "2.6"},                  // leading blanks, however many
        {"900" + std::string(999997, ' '), "2.6"},
        {std::string(1000000, ' '), "0"},
        {"\xD9\xA9\xD9\xA0\xD9\xA0", "0"},                          // Arabic-Indic digits: not digits
        {"\xEF\xBC\x99\xEF\xBC\x90\xEF\xBC\x90", "0"},              // fullwidth digits
        {"9\xC2\xA0" "00", "0"},                                     // a no-break space is no blank
        {nul_inside, "0"},
        {std::string("900\0", 4), "0"},
        {"\t900", "0"},
        {"900\n", "0"},
        {"\x7f" "900", "0"},
    };
    for (const auto& c : cases) {
        RecordingCells fresh;
        fresh.type(Cell::txt_kor, c.typed);
        calc::txt_korExit(fresh);
        EXPECT_EQ(fresh.text(Cell::lbl_kor_prcntage), c.percentage) << c.typed.substr(0, 20);
        EXPECT_EQ(fresh.text(Cell::txt_kor), c.typed) << "nothing is lost";
    }
}

TEST_F(Rules, HostileCrewTextsRejectAllThree) {
    const std::string huge(1000000, '7');
    for (const std::string& bad : {huge, std::string("1\0" "00", 4), std::string("\xD9\xA1\xD9\xA0\xD9\xA0")}) {
        RecordingCells fresh;
        fill(fresh, {{Cell::txt_ek_min, "7"}, {Cell::txt_ek_opt, "66"}});
        fresh.type(Cell::txt_ek_max, bad);
        calc::get_ek_mark(fresh);
        expect_texts(fresh, {{Cell::lbl_ek_min_prcntage, "0"}, {Cell::lbl_ek_opt_prcntage, "0"},
                             {Cell::lbl_ek_max_prcntage, "0"}, {Cell::lbl_ek_mark, "0"}});
    }
}

// Helpers of the command-line tool's tests: running the tool's functions on
// strings, and the JSON line "show" prints for given cell texts.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The cells at start with some texts changed, as "show" prints them.
inline std::string show_line(std::initializer_list<std::pair<const char*, const char*>> changed, int item = -1) {
    static const char* const kNames[] = {
        "txt_kor", "txt_frdwnd", "txt_man", "txt_tr", "txt_ek_opt", "txt_ek_max", "txt_ek_min", "txt_or", "txt_bdwnd",
        "lbl_kor_prcntage", "lbl_frdwnd_prcntage", "lbl_man_prcntage", "lbl_tr_prcntage", "lbl_ek_opt_prcntage",
        "lbl_ek_max_prcntage", "lbl_ek_min_prcntage", "lbl_or_prcntage", "lbl_kal_prcntage", "lbl_bdwnd_prcntage",
        "lbl_sk_mark", "lbl_man_mark", "lbl_kor_mark", "lbl_tr_mark", "lbl_ek_mark", "lbl_or_mark",
        "lbl_overall_mark"};
    std::map<std::string, std::string> texts(changed.begin(), changed.end());
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const char* name : kNames) {
        const std::string n(name);
        const bool is_mark = n.size() > 5 && n.compare(n.size() - 5, 5, "_mark") == 0;
        object[n] = texts.count(n) ? texts[n] : (is_mark ? "0" : "");
        texts.erase(n);
    }
    object["cbo_kal"] = item;
    EXPECT_TRUE(texts.empty()) << "unknown cell " << texts.begin()->first;
    return object.dump() + "\n";
}

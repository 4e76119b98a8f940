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

#include "calc/rules/cells.h"

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// The cells at start with some texts changed, as "show" prints them.
inline std::string show_line(std::initializer_list<std::pair<const char*, const char*>> changed, int item = -1) {
    std::map<std::string, std::string> texts(changed.begin(), changed.end());
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (calc::Cell cell : calc::all_cells()) {
        const std::string name(calc::cell_name(cell));
        object[name] = texts.count(name) ? texts[name] : std::string(calc::start_text(cell));
        texts.erase(name);
    }
    object["cbo_kal"] = item;
    EXPECT_TRUE(texts.empty()) << "unknown cell " << texts.begin()->first;
    return object.dump() + "\n";
}

// Helpers of the command-line tool's tests: running the tool's functions on
// strings, and the JSON line "show" prints for given cell texts.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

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

// Runs a shell command in which {tool} stands for the tool, {in} for a file
// holding input and {err} for a file that takes standard error.
inline Outcome shell(std::string command, const std::string& input = "") {
    // Files of this process alone: ctest runs the tests in parallel.
    const std::string stem = testing::TempDir() + "shipmark_rate_" + std::to_string(getpid());
    const std::string in_path = stem + "_in.txt";
    const std::string err_path = stem + "_err.txt";
    std::ofstream(in_path, std::ios::binary) << input;
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"{tool}", SHIPMARK_RATE},
                                   {"{in}", in_path}, {"{err}", err_path}})
        for (std::size_t at; (at = command.find(from)) != std::string::npos;) command.replace(at, from.size(), to);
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

inline Outcome tool(const std::string& arguments, const std::string& input = "") {
    return shell("{tool} " + arguments + " <{in} 2>{err}", input);
}

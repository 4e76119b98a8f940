// How the rules are evaluated, for the tests and the benchmarks: the rules'
// entry points decide in double precision where that is proven to give the
// extended rules' texts (double_path.h), and these overloads let a caller
// force the extended rules alone and count the evaluations the double path
// hands to them. No user chooses this: every path gives the same texts.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "calc/rules/double_path.h"
#include "calc/rules/rules.h"
#include "calc/rules/ship.h"

namespace calc {

// The rules' evaluations, as counted.
enum class RuleKind {
    hull_percentage,
    speed1_percentage,
    speed2_percentage,
    manoeuvre_percentage,
    hold_percentage,
    guns_percentage,
    crew_percentages,  // the crew rule's three, with its gates and rounded thirds
    speed_mark,
    manoeuvre_mark,
    hull_mark,
    hold_mark,
    crew_mark,
    guns_mark,
};
inline constexpr int kRuleKindCount = static_cast<int>(RuleKind::guns_mark) + 1;
inline constexpr std::array<std::string_view, kRuleKindCount> kRuleKindNames = {
    "hull %", "speed1 %", "speed2 %", "manoeuvre %", "hold %", "guns %", "crew %",
    "speed mark", "manoeuvre mark", "hull mark", "hold mark", "crew mark", "guns mark"};

enum class Path {
    fastest,        // double where decided, extended otherwise (the entry points' own)
    extended_only,  // the extended rules alone, the reference
};

// For each rule: how often it was evaluated, and how often the extended rule
// settled it (every time on the extended path, or where double is not used).
struct EvaluationCounts {
    std::array<std::uint64_t, kRuleKindCount> evaluated{};
    std::array<std::uint64_t, kRuleKindCount> in_extended{};
};

class Evaluation {
public:
    constexpr Evaluation() = default;
    constexpr Evaluation(Path path, EvaluationCounts* counts) : path_(path), counts_(counts) {}
    bool tries_double() const { return kDoublePathAvailable && path_ == Path::fastest; }
    void count(RuleKind kind, bool in_extended) const {
        if (!counts_) return;
        ++counts_->evaluated[static_cast<int>(kind)];
        if (in_extended) ++counts_->in_extended[static_cast<int>(kind)];
    }

private:
    Path path_ = Path::fastest;
    EvaluationCounts* counts_ = nullptr;
};

// The entry points with the path given: rate_ship and get_overall_mark,
// and the input parts (each as its rules.h namesake).
UnreadInputs rate_ship(MemoryCells& cells, const ShipTexts& ship, const Evaluation& evaluation);
void get_overall_mark(Cells& cells, const Evaluation& evaluation);
void hull_rule(Cells& cells, const Evaluation& evaluation);
void speed_rules(Cells& cells, const Evaluation& evaluation);
void manoeuvre_rule(Cells& cells, const Evaluation& evaluation);
void hold_rule(Cells& cells, const Evaluation& evaluation);
void guns_rule(Cells& cells, const Evaluation& evaluation);
void crew_rule(Cells& cells, const Evaluation& evaluation);

// The input parts in tab order, as input_parts_in_tab_order lists them
// (nullptr at the caliber list's stop), with the path given.
using EvaluatedRule = void (*)(Cells&, const Evaluation&);
std::span<const EvaluatedRule> evaluated_input_parts_in_tab_order();

}  // namespace calc

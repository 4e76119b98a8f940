// Number text against the C library on the texts and values the calculator
// reads and writes: StrToFloat vs strtold, FloatToStr vs snprintf("%.15Lg").
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/text/number_text.h"

namespace {

// Built once, on the first call, and shared by reference, so timed loops over the texts copy no
// strings. There are 21 of them, which fixes the item counts below.
const std::vector<std::string>& texts() {
    static const std::vector<std::string> t = {"900",  "14",    "5",     "47.5", "8500",  "2.6",   "55.9",
                                               "0.78", "100",   "24.7",  "1.25", "6.21",  "43.3",  "0",
                                               "500",  "37.5",  "22500", "0.8",  "10.5",  "8.24",  "69.7"};
    return t;
}

// What the rules format: percentages and marks rounded to hundredths, and
// their sums (the texts above are such values already).
std::vector<calc::Extended> values() {
    // Two values per text, 42 in all: the text's own value, then a seventh of it rounded to
    // hundredths. "900" gives 900 and 128.57 (from 128.5714...).
    std::vector<calc::Extended> v;
    for (const auto& t : texts()) {
        v.push_back(calc::StrToFloat(t, '.'));
        v.push_back(calc::Extended::from_double(calc::RoundTo((calc::StrToFloat(t, '.') / 7).to_double(), -2)));
    }
    return v;
}

// The unrounded values that the rules hand to RoundTo.
std::vector<calc::Extended> unrounded() {
    std::vector<calc::Extended> v;
    for (const auto& t : texts()) v.push_back(calc::StrToFloat(t, '.') / 7);
    return v;
}

void BM_StrToFloat(benchmark::State& state) {
    // The loop over the texts is one iteration and each text one item, so the item rate can be set
    // against BM_strtold's.
    for (auto _ : state)
        for (const auto& t : texts()) benchmark::DoNotOptimize(calc::StrToFloat(t, '.'));
    state.SetItemsProcessed(state.iterations() * texts().size());
}

void BM_strtold(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& t : texts()) benchmark::DoNotOptimize(std::strtold(t.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * texts().size());
}

void BM_FloatToStr(benchmark::State& state) {
    // Prepared before the timed loop, so that parsing and rounding don't count as formatting.
    const auto v = values();
    for (auto _ : state)
        for (const auto& x : v) benchmark::DoNotOptimize(calc::FloatToStr(x, '.'));
    state.SetItemsProcessed(state.iterations() * v.size());
}

void BM_snprintf(benchmark::State& state) {
    std::vector<long double> v;
    // The same 42 values as BM_FloatToStr, carried over as text: Extended offers no conversion to
    // long double, and the software one holds none.
    for (const auto& x : values()) v.push_back(std::strtold(calc::FloatToStr(x, '.').c_str(), nullptr));
    char buf[64];
    for (auto _ : state)
        for (long double x : v) {
            std::snprintf(buf, sizeof buf, "%.15Lg", x);
            // Makes the buffer count as used, or the formatting could be dropped as dead work.
            benchmark::DoNotOptimize(buf);
        }
    state.SetItemsProcessed(state.iterations() * v.size());
}

void BM_RoundTo_FloatToStr(benchmark::State& state) {
    const auto v = unrounded();
    // Times the whole path of a result: Extended to double, RoundTo, back to Extended, then to
    // text. It covers 21 values, not 42.
    for (auto _ : state)
        for (const auto& x : v)
            benchmark::DoNotOptimize(calc::FloatToStr(calc::Extended::from_double(calc::RoundTo(x.to_double(), -2)), '.'));
    state.SetItemsProcessed(state.iterations() * v.size());
}

}  // namespace

BENCHMARK(BM_StrToFloat);
BENCHMARK(BM_strtold);
BENCHMARK(BM_FloatToStr);
BENCHMARK(BM_snprintf);
BENCHMARK(BM_RoundTo_FloatToStr);
BENCHMARK_MAIN();

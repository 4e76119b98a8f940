// Rating realistic ships on each path in one run: the entry point's own
// (double where decided) and the extended rules alone, with the share of
// each rule's evaluations the double path handed to the extended rules.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "calc/rules/evaluation.h"
#include "calc/rules/ship.h"

namespace {

using calc::Cell;

// Ships as the generated fleets hold them (fixed seed).
std::vector<calc::ShipInputs> realistic_fleet(std::size_t count) {
    std::mt19937_64 rng(20261215);
    auto in = [&](int lo, int hi) { return lo + static_cast<int>(rng() % static_cast<std::uint64_t>(hi - lo + 1)); };
    auto tenths = [&](int lo, int hi) {
        const int v = in(lo, hi);
        return std::to_string(v / 10) + (v % 10 ? "." + std::to_string(v % 10) : "");
    };
    std::vector<calc::ShipInputs> fleet;
    for (std::size_t i = 0; i < count; ++i) {
        calc::ShipInputs ship('.');
        const int max = in(30, 1600);
        const int opt = in(max / 3, max);
        const int min = in(1, std::max(1, opt));
        ship.text(Cell::txt_kor) = std::to_string(in(300, 23000));
        ship.text(Cell::txt_frdwnd) = tenths(40, 220);
        ship.text(Cell::txt_bdwnd) = tenths(5, 110);
        ship.text(Cell::txt_man) = std::to_string(in(10, 85));
        ship.text(Cell::txt_tr) = std::to_string(in(250, 9000));
        ship.text(Cell::txt_ek_min) = std::to_string(min);
        ship.text(Cell::txt_ek_opt) = std::to_string(opt);
        ship.text(Cell::txt_ek_max) = std::to_string(max);
        ship.text(Cell::txt_or) = std::to_string(in(0, 104));
        const int caliber = in(0, 5);
        if (caliber < 5) ship.caliber = caliber;
        fleet.push_back(std::move(ship));
    }
    return fleet;
}

const std::vector<calc::ShipInputs>& fleet() {
    static const std::vector<calc::ShipInputs> ships = realistic_fleet(4096);
    return ships;
}

void rate_fleet(benchmark::State& state, calc::Path path) {
    calc::EvaluationCounts counts;
    calc::MemoryCells cells('.');
    std::size_t i = 0;
    for (auto _ : state) {
        calc::rate_ship(cells, fleet()[i++ % fleet().size()].view(), calc::Evaluation(path, nullptr));
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations());
    // The fallbacks, counted apart from the timed loop.
    for (const calc::ShipInputs& ship : fleet()) calc::rate_ship(cells, ship.view(), calc::Evaluation(path, &counts));
    std::uint64_t evaluated = 0, in_extended = 0;
    for (int kind = 0; kind < calc::kRuleKindCount; ++kind) {
        evaluated += counts.evaluated[kind];
        in_extended += counts.in_extended[kind];
        state.counters[std::string("extended ") + std::string(calc::kRuleKindNames[kind])] =
            counts.evaluated[kind] ? static_cast<double>(counts.in_extended[kind]) / static_cast<double>(counts.evaluated[kind]) : 0;
    }
    state.counters["extended share"] = static_cast<double>(in_extended) / static_cast<double>(evaluated);
}

void BM_RateShipDecidedInDouble(benchmark::State& state) { rate_fleet(state, calc::Path::fastest); }
void BM_RateShipExtendedOnly(benchmark::State& state) { rate_fleet(state, calc::Path::extended_only); }

}  // namespace

// Alternating, so a change of machine load touches both alike.
BENCHMARK(BM_RateShipDecidedInDouble)->Repetitions(5);
BENCHMARK(BM_RateShipExtendedOnly)->Repetitions(5);
BENCHMARK(BM_RateShipDecidedInDouble)->Repetitions(5);
BENCHMARK(BM_RateShipExtendedOnly)->Repetitions(5);
BENCHMARK_MAIN();

// A whole advice for a ship (every single change, the curves, a target)
// beside one plain rating of the same ship: the advice is to stay within
// 50 ms on one core.
#include <benchmark/benchmark.h>

#include "calc/advice/advice.h"
#include "calc/rules/ship.h"

namespace {

using calc::Cell;

calc::ShipInputs ship_of(const char* hull, const char* guns, const char* crew_max) {
    calc::ShipInputs ship('.');
    ship.text(Cell::txt_kor) = hull;
    ship.text(Cell::txt_frdwnd) = "14";
    ship.text(Cell::txt_bdwnd) = "5";
    ship.text(Cell::txt_man) = "20";
    ship.text(Cell::txt_tr) = "500";
    ship.text(Cell::txt_ek_min) = "7";
    ship.text(Cell::txt_ek_opt) = "66";
    ship.text(Cell::txt_ek_max) = crew_max;
    ship.text(Cell::txt_or) = guns;
    ship.caliber = 2;
    return ship;
}

// The README's ship, and one whose typed decimals make the finest grids.
const calc::ShipInputs kShips[] = {ship_of("900", "50", "100"), ship_of("900.25", "37.25", "100.25")};

void BM_RateOneShip(benchmark::State& state) {
    const calc::ShipInputs& ship = kShips[state.range(0)];
    calc::MemoryCells cells('.');
    for (auto _ : state) {
        calc::rate_ship(cells, ship.view());
        benchmark::DoNotOptimize(cells.shown(Cell::lbl_overall_mark).data());
    }
}
BENCHMARK(BM_RateOneShip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_WholeAdvice(benchmark::State& state) {
    const calc::ShipInputs& ship = kShips[state.range(0)];
    for (auto _ : state) {
        const calc::advice::Advice advice = calc::advice::advise(ship.view(), "60");
        benchmark::DoNotOptimize(advice.changes.data());
    }
}
BENCHMARK(BM_WholeAdvice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

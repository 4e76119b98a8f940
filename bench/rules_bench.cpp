// One ship entered the way a user does it: each input typed in tab order and
// left, the caliber picked. Timed per ship and per event.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/rules/cells.h"
#include "calc/rules/rules.h"

namespace {

using calc::Cell;

struct Typed {
    Cell edit;
    const char* text;
};

// A ship in tab order (txt_bdwnd comes after the caliber list).
const Typed kShip[] = {
    {Cell::txt_kor, "900"},     {Cell::txt_frdwnd, "14"},  {Cell::txt_man, "20"},    {Cell::txt_tr, "500"},
    {Cell::txt_ek_opt, "66"},   {Cell::txt_ek_max, "100"}, {Cell::txt_ek_min, "7"},  {Cell::txt_or, "50"},
};
constexpr int kCaliber = 2;
const Typed kLast = {Cell::txt_bdwnd, "5"};

void enter_ship(calc::MemoryCells& cells) {
    for (const auto& t : kShip) {
        cells.type(t.edit, t.text);
        calc::exit_rule(t.edit)(cells);
    }
    cells.set_item_index(kCaliber);
    calc::cbo_kalChange(cells);
    cells.type(kLast.edit, kLast.text);
    calc::exit_rule(kLast.edit)(cells);
}

void BM_OneShip(benchmark::State& state) {
    for (auto _ : state) {
        calc::MemoryCells cells('.');
        enter_ship(cells);
        benchmark::DoNotOptimize(cells);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["events"] = benchmark::Counter(10 * state.iterations(), benchmark::Counter::kIsRate);
}

// One event on a filled-in form: what a single Tab costs.
template <Cell edit>
void BM_LeaveOnFilledForm(benchmark::State& state) {
    calc::MemoryCells cells('.');
    enter_ship(cells);
    const calc::Rule rule = calc::exit_rule(edit);
    for (auto _ : state) rule(cells);
}

void BM_PickOnFilledForm(benchmark::State& state) {
    calc::MemoryCells cells('.');
    enter_ship(cells);
    for (auto _ : state) calc::cbo_kalChange(cells);
}

void BM_ClearAll(benchmark::State& state) {
    calc::MemoryCells cells('.');
    for (auto _ : state) {
        state.PauseTiming();
        enter_ship(cells);
        state.ResumeTiming();
        calc::btn_clear_allClick(cells);
    }
}

// Hostile input: one exit rule on a text of a million characters.
void BM_LeaveWithMillionCharacters(benchmark::State& state) {
    const std::string text(1000000, static_cast<char>(state.range(0)));
    calc::MemoryCells cells('.');
    cells.type(Cell::txt_kor, text);
    for (auto _ : state) calc::txt_korExit(cells);
}

}  // namespace

BENCHMARK(BM_LeaveWithMillionCharacters)->Arg('1')->Arg('0')->Arg(' ')->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneShip);
BENCHMARK(BM_LeaveOnFilledForm<Cell::txt_kor>);
BENCHMARK(BM_LeaveOnFilledForm<Cell::txt_frdwnd>);
BENCHMARK(BM_LeaveOnFilledForm<Cell::txt_tr>);
BENCHMARK(BM_LeaveOnFilledForm<Cell::txt_ek_max>);
BENCHMARK(BM_PickOnFilledForm);
BENCHMARK(BM_ClearAll);
BENCHMARK_MAIN();

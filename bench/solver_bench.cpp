// The no-guess deal on the three levels, over many seeds with each deal
// timed on its own (median and 99th percentile as counters, in
// milliseconds), and one solver call on Expert positions from the middle of
// a game.

#include "analysis/logic_play.h"
#include "analysis/no_guess_deal.h"
#include "analysis/solver.h"
#include "platform/random_source.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using quarnel::BoardCell;
using quarnel::MineLayout;
using quarnel::RandomSource;

// One deal per iteration, each from a seed of its own and a first click in
// the middle of the board; the deals' own times give the percentiles.
void BM_NoGuessDeal(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const int mines = static_cast<int>(state.range(2));
    std::vector<double> milliseconds;
    std::uint64_t seed = 1;
    long failed = 0;
    for (auto _ : state) {
        RandomSource random(seed++);
        const auto start = std::chrono::steady_clock::now();
        auto layout = quarnel::dealNoGuess(width, height, mines, {width / 2, height / 2}, random);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(layout);
        failed += layout ? 0 : 1;
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    const auto at = [&](double share) {
        return milliseconds[std::min(milliseconds.size() - 1, static_cast<std::size_t>(share * static_cast<double>(milliseconds.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = milliseconds.back();
    state.counters["failed"] = static_cast<double>(failed);
}
BENCHMARK(BM_NoGuessDeal)
    ->Args({8, 8, 10})
    ->Args({16, 16, 40})
    ->Args({30, 16, 99})
    ->Iterations(2000)
    ->Unit(benchmark::kMillisecond);

// An Expert position halfway through: a no-guess board played by logic from
// its first click until half its safe cells are uncovered.
quarnel::Position midGamePosition() {
    RandomSource random(42);
    static const MineLayout layout = *quarnel::dealNoGuess(30, 16, 99, {15, 8}, random);
    quarnel::LogicPlay play(layout);
    play.uncover(15, 8);
    const int safeCells = 30 * 16 - 99;
    for (;;) {
        const quarnel::Position position = play.position();
        const auto shown = std::count_if(position.cells.begin(), position.cells.end(),
                                         [](std::int8_t cell) { return cell != quarnel::Position::kCovered; });
        if (2 * shown >= safeCells || !play.step()) return position;
    }
}

// An Expert position where logic is stuck: an ordinary random board played
// from a blank first click until no cell is proven safe, so the call goes
// through the frontier's arrangements and the probabilities.
quarnel::Position stuckPosition() {
    for (std::uint64_t seed = 1;; ++seed) {
        RandomSource random(seed);
        MineLayout layout{30, 16, std::vector<std::uint8_t>(30 * 16, 0)};
        for (int placed = 0; placed < 99;) {
            const RandomSource::Cell cell = random.cellBelow(30, 16);
            if (std::abs(cell.column - 15) <= 1 && std::abs(cell.row - 8) <= 1) continue;
            std::uint8_t& held = layout.mine[static_cast<std::size_t>(layout.index(cell.column, cell.row))];
            placed += held ? 0 : 1;
            held = 1;
        }
        quarnel::LogicPlay play(layout);
        play.uncover(15, 8);
        while (!play.cleared() && play.step()) {
        }
        const quarnel::Position position = play.position();
        const auto shown = std::count_if(position.cells.begin(), position.cells.end(),
                                         [](std::int8_t cell) { return cell != quarnel::Position::kCovered; });
        if (!play.cleared() && shown > 100) return position;
    }
}

void BM_SolveExpertMidGame(benchmark::State& state) {
    const quarnel::Position position = midGamePosition();
    for (auto _ : state) benchmark::DoNotOptimize(quarnel::solve(position));
}
BENCHMARK(BM_SolveExpertMidGame)->Unit(benchmark::kMicrosecond);

void BM_SolveExpertStuck(benchmark::State& state) {
    const quarnel::Position position = stuckPosition();
    for (auto _ : state) benchmark::DoNotOptimize(quarnel::solve(position));
}
BENCHMARK(BM_SolveExpertStuck)->Unit(benchmark::kMicrosecond);

}  // namespace

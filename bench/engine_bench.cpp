// Benchmarks of the paths that run often: the clock tick (which refreshes the
// statistics and recomputes the 3BV), one board of the 3BV search, and a
// restart of the largest, fullest board.

#include "analysis/calc3bv.h"
#include "analysis/statistics.h"
#include "fake/fake_platform.h"
#include "input/main_form.h"

#include <benchmark/benchmark.h>

namespace {

using quarnel::frmQuarnel;
using quarnel::testing::FakePlatform;

void fillDummySkin(frmQuarnel& game) {
    for (std::size_t i = 0; i < quarnel::kSkinSlotCount; ++i)
        game.slot(static_cast<quarnel::SkinSlot>(i)) =
            quarnel::makeSolidPicture(16, 16, 0xFF000000u + static_cast<std::uint32_t>(i));
}

void setUpBoard(frmQuarnel& game, int width, int height, int mines) {
    fillDummySkin(game);
    game.BWidth = static_cast<std::int16_t>(width);
    game.BHeight = static_cast<std::int16_t>(height);
    game.NumMines = static_cast<std::int16_t>(mines);
    game.NewBoard(quarnel::MineSource::random);
}

// A running game on the given board: one accepted clock tick per iteration.
void BM_ClockTick(benchmark::State& state) {
    FakePlatform platform;
    frmQuarnel game(platform);
    setUpBoard(game, 40, 40, static_cast<int>(state.range(0)));
    game.Show3BV = true;  // the 3BV figures shown, so every refresh counts
    game.StartClock();
    for (auto _ : state) {
        platform.now += 0.025;
        if (platform.now > 900.0) {  // keep the game below the 999.9 s ceiling
            state.PauseTiming();
            // From the start of the day again, or every later iteration
            // would start a game of its own.
            platform.now = 0.0;
            game.New_Click();
            game.StartClock();
            state.ResumeTiming();
        }
        game.tmrTime_Timer();
        benchmark::DoNotOptimize(game.counters.int3BV);
    }
}
BENCHMARK(BM_ClockTick)->Arg(10)->Arg(1520)->Unit(benchmark::kMicrosecond);

// One board of the 3BV search on Expert: deal, then measure.
void BM_SearchStep(benchmark::State& state) {
    FakePlatform platform;
    frmQuarnel game(platform);
    setUpBoard(game, 30, 16, 99);
    for (auto _ : state) {
        game.SetMines();
        Calc3BV(game);
        benchmark::DoNotOptimize(game.counters.int3BV);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchStep)->Unit(benchmark::kNanosecond);

// Restart of 40 x 40 with 1520 mines: the last mines need many retries.
void BM_RestartFullest(benchmark::State& state) {
    FakePlatform platform;
    frmQuarnel game(platform);
    setUpBoard(game, 40, 40, 1520);
    for (auto _ : state) {
        game.Restart(quarnel::MineSource::random);
        benchmark::DoNotOptimize(game.grids.Board(0, 0));
    }
}
BENCHMARK(BM_RestartFullest)->Unit(benchmark::kMicrosecond);

}  // namespace


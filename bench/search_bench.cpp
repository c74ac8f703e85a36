#include <benchmark/benchmark.h>

#include "engine/board.h"
#include "fake/fake_platform.h"

namespace {

using quarnel::frmQuarnel;
using quarnel::testing::FakePlatform;

void BM_SearchStepFused(benchmark::State& state) {
    FakePlatform platform;
    frmQuarnel game(platform);
    for (std::size_t i = 0; i < quarnel::kSkinSlotCount; ++i)
        game.slot(static_cast<quarnel::SkinSlot>(i)) =
            quarnel::makeSolidPicture(16, 16, 0xFF000000u + static_cast<std::uint32_t>(i));
    game.BWidth = 30;
    game.BHeight = 16;
    game.NumMines = 99;
    game.NewBoard();
    for (auto _ : state) {
        game.SetMinesAndCalc3BV(platform.now);
        benchmark::DoNotOptimize(game.int3BV);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchStepFused)->Unit(benchmark::kNanosecond);

}  // namespace

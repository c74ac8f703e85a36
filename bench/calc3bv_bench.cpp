// The 3BV calculation alone, on boards dealt beforehand, so that its share of
// a 3BV search step can be told apart from the deal's; beside it, in the same
// run, the literal procedure on the same boards as its yardstick.

#include "analysis/calc3bv.h"
#include "analysis/instruction_sets.h"
#include "fake/fake_platform.h"
#include "fake/plain_3bv.h"
#include "input/main_form.h"
#include "random_boards.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using quarnel::frmQuarnel;
using quarnel::testing::FakePlatform;

// Enough different boards that the branch predictor learns none of them: with
// sixteen, a calculation that branches on the board looks several times
// faster than it is.
constexpr int kCycledBoards = 256;

struct Games {
    FakePlatform platform;
    std::vector<std::unique_ptr<frmQuarnel>> boards;

    // Expert boards, uniformly dealt; `revealShare` of the safe cells uncovered.
    explicit Games(double revealShare) {
        std::mt19937_64 rng(99);
        for (int k = 0; k < kCycledBoards; ++k) {
            boards.push_back(std::make_unique<frmQuarnel>(platform));
            frmQuarnel& game = *boards.back();
            quarnel::bench::dealCovered(game, 30, 16, 99, rng);
            for (int c = 0; c < 30; ++c)
                for (int r = 0; r < 16; ++r)
                    game.grids.Revealed(c, r) = game.grids.Board(c, r) != quarnel::kMine &&
                                          std::uniform_real_distribution<double>(0.0, 1.0)(rng) < revealShare;
        }
    }
};

// Expert boards as the 3BV search meets them: nothing revealed.
void BM_Calc3BVExpert(benchmark::State& state) {
    Games games(0.0);
    std::size_t next = 0;
    for (auto _ : state) {
        frmQuarnel& game = *games.boards[next];
        next = (next + 1) % games.boards.size();
        Calc3BV(game);
        benchmark::DoNotOptimize(game.counters.int3BV);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Calc3BVExpert)->Unit(benchmark::kNanosecond);

// The same with the x86-64 baseline instructions alone, as on a processor
// without AVX2 or the popcount instruction.
void BM_Calc3BVExpertBaseline(benchmark::State& state) {
    quarnel::instruction_sets::limitTo(quarnel::instruction_sets::Level::baseline);
    BM_Calc3BVExpert(state);
    quarnel::instruction_sets::limitTo(quarnel::instruction_sets::Level::widest);
}
BENCHMARK(BM_Calc3BVExpertBaseline)->Unit(benchmark::kNanosecond);

// The same in plain 64-bit words, as on a processor other than x86-64.
void BM_Calc3BVExpertWords(benchmark::State& state) {
    quarnel::instruction_sets::limitTo(quarnel::instruction_sets::Level::words);
    BM_Calc3BVExpert(state);
    quarnel::instruction_sets::limitTo(quarnel::instruction_sets::Level::widest);
}
BENCHMARK(BM_Calc3BVExpertWords)->Unit(benchmark::kNanosecond);

// As the statistics window meets them in a game: part of the board open, so
// the solved count follows every opening.
void BM_Calc3BVExpertInPlay(benchmark::State& state) {
    Games games(0.3);
    std::size_t next = 0;
    for (auto _ : state) {
        frmQuarnel& game = *games.boards[next];
        next = (next + 1) % games.boards.size();
        Calc3BV(game);
        benchmark::DoNotOptimize(game.counters.intSolved3BV);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Calc3BVExpertInPlay)->Unit(benchmark::kNanosecond);

// The yardstick: the literal procedure on the same covered boards.
void BM_Plain3BVExpert(benchmark::State& state) {
    Games games(0.0);
    quarnel::testing::Plain3BV plain;
    std::size_t next = 0;
    for (auto _ : state) {
        plain.calculate(*games.boards[next]);
        next = (next + 1) % games.boards.size();
        benchmark::DoNotOptimize(plain.total);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Plain3BVExpert)->Unit(benchmark::kNanosecond);

// The longest fill: one opening over the whole largest board.
void BM_Calc3BVBlank40(benchmark::State& state) {
    FakePlatform platform;
    frmQuarnel game(platform);
    quarnel::bench::startBoard(game, 40, 40);
    for (auto _ : state) {
        Calc3BV(game);
        benchmark::DoNotOptimize(game.counters.int3BV);
    }
}
BENCHMARK(BM_Calc3BVBlank40)->Unit(benchmark::kNanosecond);

}  // namespace

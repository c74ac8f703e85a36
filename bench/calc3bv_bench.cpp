// The 3BV calculation alone, on boards dealt beforehand, so that its share of
// a 3BV search step can be told apart from the deal's.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/board_builder.h"
#include "engine/board.h"
#include "fake/fake_platform.h"
#include "platform/random_source.h"

namespace {

using quarnel::frmQuarnel;
using quarnel::testing::buildBoard;
using quarnel::testing::FakePlatform;

std::vector<std::string> dealPictures(int width, int height, int mines, int count) {
    quarnel::RandomSource random(99);
    std::vector<std::string> pictures;
    for (int k = 0; k < count; ++k) {
        std::string cells(static_cast<std::size_t>(width * height), '.');
        for (int placed = 0; placed < mines;) {
            const int cell = random.below(width * height);
            if (cells[static_cast<std::size_t>(cell)] == '*') continue;
            cells[static_cast<std::size_t>(cell)] = '*';
            ++placed;
        }
        std::string picture;
        for (int r = 0; r < height; ++r) {
            if (r > 0) picture += '\n';
            picture += cells.substr(static_cast<std::size_t>(r * width),
                                    static_cast<std::size_t>(width));
        }
        pictures.push_back(picture);
    }
    return pictures;
}

// Expert boards, cycled so that the branch predictor cannot learn one board.
void BM_Calc3BVExpert(benchmark::State& state) {
    FakePlatform platform;
    constexpr int kBoards = 16;
    std::vector<std::unique_ptr<frmQuarnel>> games;
    for (const std::string& picture : dealPictures(30, 16, 99, kBoards)) {
        games.push_back(std::make_unique<frmQuarnel>(platform));
        buildBoard(*games.back(), picture);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        frmQuarnel& game = *games[next];
        next = (next + 1) % games.size();
        game.Calc3BV();
        benchmark::DoNotOptimize(game.int3BV);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Calc3BVExpert)->Unit(benchmark::kNanosecond);

// The longest fill: one opening over the whole largest board.
void BM_Calc3BVBlank40(benchmark::State& state) {
    FakePlatform platform;
    frmQuarnel game(platform);
    buildBoard(game, quarnel::testing::uniformPicture(40, 40, '.'));
    for (auto _ : state) {
        game.Calc3BV();
        benchmark::DoNotOptimize(game.int3BV);
    }
}
BENCHMARK(BM_Calc3BVBlank40)->Unit(benchmark::kNanosecond);

}  // namespace

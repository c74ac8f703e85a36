// The game's 3BV against the literal procedure on a million boards of every
// size and density, revealed or not, and the 3BV search's step on a hundred
// thousand boards it deals, with the processor's widest instructions and
// then with the baseline alone: prints the boards compared and those on which
// any figure or mark differs, and fails unless that is none.
//
//   quarnel_check_3bv [boards] [seed]

#include "analysis/calc3bv.h"
#include "analysis/search_run.h"
#include "fake/fake_platform.h"
#include "fake/plain_3bv.h"
#include "input/main_form.h"
#include "random_boards.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

using quarnel::frmQuarnel;

std::string describe(const frmQuarnel& main) {
    std::string picture;
    for (int r = 0; r < main.BHeight; ++r) {
        for (int c = 0; c < main.BWidth; ++c) {
            const bool mine = main.grids.Board(c, r) == quarnel::kMine;
            const bool shown = main.grids.Revealed(c, r);
            picture += mine ? (shown ? 'x' : '*') : (main.grids.Board(c, r) == 0 ? (shown ? 'o' : '.') : (shown ? '#' : '+'));
        }
        picture += '\n';
    }
    return picture;
}

// The first difference between the two, or an empty text.
std::string difference(const frmQuarnel& main, const quarnel::testing::Plain3BV& plain) {
    if (main.counters.int3BV != plain.total)
        return "3BV " + std::to_string(main.counters.int3BV) + ", plainly " + std::to_string(plain.total);
    if (main.counters.intSolved3BV != plain.solved)
        return "solved " + std::to_string(main.counters.intSolved3BV) + ", plainly " + std::to_string(plain.solved);
    const quarnel::CellGrid<quarnel::Flag> marks = quarnel::Marked3BV(main);
    for (int c = -1; c <= main.BWidth; ++c)
        for (int r = -1; r <= main.BHeight; ++r)
            if (static_cast<bool>(marks(c, r)) != plain.isMarked(c, r))
                return "mark of " + std::to_string(c) + "," + std::to_string(r);
    return {};
}

// The million boards and the search steps, on one instruction set; returns
// whether nothing differed.
bool compareAll(long boards, unsigned long long seed, const char* instructions) {
    quarnel::testing::FakePlatform platform;
    frmQuarnel main(platform);
    quarnel::bench::AnyBoards deals(seed);
    quarnel::testing::Plain3BV plain;
    long mismatches = 0;
    for (long k = 0; k < boards; ++k) {
        // One main window throughout, as in a game: nothing of one board may
        // show in the next.
        deals.deal(main);
        Calc3BV(main);
        plain.calculate(main);
        const std::string wrong = difference(main, plain);
        if (wrong.empty()) continue;
        if (++mismatches <= 5)
            std::printf("board %ld, %d x %d: %s\n%s\n", k, main.BWidth, main.BHeight, wrong.c_str(),
                        describe(main).c_str());
    }
    std::printf("%s: boards compared: %ld, mismatches: %ld", instructions, boards, mismatches);

    // The search's step, which counts straight from the deal: a tenth as
    // many boards, of every size and mine count, dealt by the game.
    const long steps = boards / 10;
    long stepMismatches = 0;
    std::mt19937_64 sizes(seed);
    for (long k = 0; k < steps; ++k) {
        if (k % 100 == 0) {
            main.BWidth = static_cast<std::int16_t>(1 + sizes() % quarnel::kMaxBoardSide);
            main.BHeight = static_cast<std::int16_t>(1 + sizes() % quarnel::kMaxBoardSide);
            const int cells = main.BWidth * main.BHeight;
            main.NumMines = static_cast<std::int16_t>(sizes() % (quarnel::editorMineLimit(main.BWidth, main.BHeight) + 1));
            if (main.NumMines >= cells) main.NumMines = static_cast<std::int16_t>(cells - 1);
            main.NewBoard(quarnel::MineSource::random);
        }
        platform.now += 0.001;
        {
            // A run of one board: it writes the board out as it goes.
            quarnel::SearchRun run(main);
            run.step(platform.now);
        }
        plain.calculate(main);
        const std::string wrong = difference(main, plain);
        if (wrong.empty()) continue;
        if (++stepMismatches <= 5)
            std::printf("step %ld, %d x %d: %s\n%s\n", k, main.BWidth, main.BHeight, wrong.c_str(),
                        describe(main).c_str());
    }
    std::printf("; search steps compared: %ld, mismatches: %ld\n", steps, stepMismatches);
    return mismatches == 0 && stepMismatches == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const long boards = argc > 1 ? std::atol(argv[1]) : 1000000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 17;
    bool same = true;
    quarnel::testing::onEveryInstructionSet([&](const char* instructions) {
        same = compareAll(boards, seed, instructions) && same;
        return true;
    });
    return same ? EXIT_SUCCESS : EXIT_FAILURE;
}

/*
 * Keeps a single game alive for the whole run, puts it back to a known start before each input,
 * and aborts as soon as a rule about its board fails. A target calls freshGame first, feeds its
 * input to the returned game, then hands that game to the check functions. These only read the
 * grid and counters, so they can run after every action.
 */
#include "fuzz_game.h"

#include "engine/skin_slots.h"

#include <cstdio>
#include <cstdlib>

namespace quarnel::fuzz {

namespace {

// The slot index is added to the base, so slot 5 of the set built from 0xFF010000 gets colour
// 0xFF010005 and no two slots in a set match.
SkinPictures templateSet(std::uint32_t base) {
    SkinPictures pictures;
    const auto& table = skinSlotTable();
    for (std::size_t i = 0; i < kSkinSlotCount; ++i)
        pictures[i] = makeSolidPicture(table[i].width, table[i].height, base + static_cast<std::uint32_t>(i));
    return pictures;
}

}  // namespace

FuzzGame& freshGame() {
    // Built on the first call and never deleted, so no destructor runs at exit.
    static FuzzGame* const setup = [] {
        auto* made = new FuzzGame;
        made->game.templates.win98 = templateSet(0xFF010000u);
        made->game.templates.win95 = templateSet(0xFF020000u);
        made->game.templates.blackWhite = templateSet(0xFF030000u);
        return made;
    }();
    testing::FakePlatform& platform = setup->platform;
    frmQuarnel& game = setup->game;
    // Seeded before the clicks below, so an input that crashed meets the same random numbers when
    // run again.
    platform.random().seed(12345);
    platform.messages.clear();
    platform.fileChoices.clear();
    platform.fileRequests.clear();
    platform.pictures.clear();
    platform.shown.clear();
    platform.closed.clear();
    game.options.showNumbers = false;
    game.options.zeros = false;
    game.strSkinPath.clear();
    // Selected anew, so a custom skin of the last input leaves nothing behind.
    game.options.skin = SkinChoice::none;
    game.Win98Skin_Click();
    game.Beginner_Click();
    // Cleared again after the clicks, so that targets count only the messages their own input
    // causes.
    platform.messages.clear();
    return *setup;
}

void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

void checkBoardInvariants(const frmQuarnel& game) {
    check(game.BWidth >= 1 && game.BWidth <= kMaxBoardSide, "width within 1 to 40");
    check(game.BHeight >= 1 && game.BHeight <= kMaxBoardSide, "height within 1 to 40");
    // Integer division rounds down: 8 by 8 allows 64 * 95 / 100 = 60 mines.
    check(game.NumMines >= 0 && game.NumMines <= game.BWidth * game.BHeight * 95 / 100, "mines within 95 %");
    int mines = 0;
    for (int c = 0; c < game.BWidth; ++c) {
        for (int r = 0; r < game.BHeight; ++r) {
            const int value = game.grids.Board(c, r);
            if (value == kMine) {
                ++mines;
                continue;
            }
            check(value >= 0 && value <= 8, "cell value 0 to 8 or a mine");
        }
    }
    check(mines == game.NumMines, "mines on the board equal NumMines");
    check(game.gameClock.TimeTenths >= 0 && game.gameClock.TimeTenths <= 9999, "time within 0 to 9999");
}

void checkNeighbourCounts(const frmQuarnel& game) {
    for (int c = 0; c < game.BWidth; ++c) {
        for (int r = 0; r < game.BHeight; ++r) {
            if (game.grids.Board(c, r) == kMine) continue;
            int count = 0;
            // The cell itself is visited too but adds nothing, as it is no mine; in a corner only
            // 4 of the 9 positions pass the bounds test.
            for (int nc = c - 1; nc <= c + 1; ++nc)
                for (int nr = r - 1; nr <= r + 1; ++nr)
                    if (nc >= 0 && nr >= 0 && nc < game.BWidth && nr < game.BHeight && game.grids.Board(nc, nr) == kMine)
                        ++count;
            check(game.grids.Board(c, r) == count, "neighbour count");
        }
    }
}

}  // namespace quarnel::fuzz

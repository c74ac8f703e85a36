// Board sizes: the preset levels, the level check marks that follow the
// size, and the border ring around the per-cell arrays.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Every level mark left on and no level named: the command must set both.
void checkAllLevels(frmQuarnel& game) {
    game.options.level = LevelChoice::none;
    game.menu.Beginner.checked = game.menu.Intermediate.checked = game.menu.Expert.checked =
        game.menu.Custom.checked = true;
}

class LevelsTest : public GameFixture {};

TEST_F(LevelsTest, PresetCommandsSetSizeMarkAndStartReadyBoard) {
    struct Case {
        void (frmQuarnel::*command)();
        int width, height, mines;
        const char* level;
    };
    const Case cases[] = {
        {&frmQuarnel::Beginner_Click, 8, 8, 10, "Beginner"},
        {&frmQuarnel::Intermediate_Click, 16, 16, 40, "Intermediate"},
        {&frmQuarnel::Expert_Click, 30, 16, 99, "Expert"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        checkAllLevels(game);
        (game.*c.command)();
        EXPECT_EQ(game.BWidth, c.width);
        EXPECT_EQ(game.BHeight, c.height);
        EXPECT_EQ(game.NumMines, c.mines);
        EXPECT_EQ(checkedLevels(game), c.level);
        EXPECT_EQ(game.LastWidth, c.width);
        EXPECT_EQ(game.LastHeight, c.height);
        EXPECT_EQ(minesOnBoard().size(), static_cast<std::size_t>(c.mines));
        EXPECT_EQ(game.counters.MinesLeft, c.mines);
        EXPECT_FALSE(game.Playing);
        EXPECT_FALSE(game.GameOver);
        EXPECT_FALSE(game.WinGame);
    }
}

// A board is a level only when width, height and mine count all match it,
// however the board was made.
TEST_F(LevelsTest, LevelMarkFollowsTheBoardSize) {
    struct Case {
        int width, height, mines;
        const char* level;
    };
    const Case cases[] = {
        {8, 8, 10, "Beginner"},      {16, 16, 40, "Intermediate"}, {30, 16, 99, "Expert"},
        {16, 30, 99, "Custom"},      {8, 8, 11, "Custom"},         {8, 8, 9, "Custom"},
        {16, 16, 10, "Custom"},      {30, 16, 40, "Custom"},       {16, 8, 10, "Custom"},
        {40, 40, 1520, "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "/" +
                     std::to_string(c.mines));
        // Directly, from any previous marks.
        game.BWidth = static_cast<std::int16_t>(c.width);
        game.BHeight = static_cast<std::int16_t>(c.height);
        game.NumMines = static_cast<std::int16_t>(c.mines);
        checkAllLevels(game);
        game.ChangeDifficulty();
        EXPECT_EQ(checkedLevels(game), c.level);

        // And as the end of every layout.
        checkAllLevels(game);
        dealRandom(c.width, c.height, c.mines);
        EXPECT_EQ(checkedLevels(game), c.level);
    }
}

// The ring one cell outside the board counts as uncovered and holds no mine,
// however the previous board used those cells.
TEST_F(LevelsTest, BorderRingIsUncoveredAndEmptyAfterLayout) {
    struct Size {
        int width, height, mines;
    };
    const Size sizes[] = {{1, 1, 0}, {8, 8, 10}, {3, 20, 57}, {40, 40, 1520}, {5, 5, 0}};

    // The previous board is larger and its mines, flags and uncovered cells
    // lie exactly where the next board's ring falls.
    dealRandom(40, 40, 1520);
    for (int c = 0; c < 40; ++c)
        for (int r = 0; r < 40; ++r) {
            game.grids.Flagged(c, r) = (c + r) % 2 == 0;
            game.grids.Questioned(c, r) = (c + r) % 3 == 0;
            game.grids.Revealed(c, r) = (c + r) % 5 == 0;
            game.grids.Expanded(c, r) = true;
        }

    for (const Size& s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        dealRandom(s.width, s.height, s.mines);
        for (int c = -1; c <= s.width; ++c)
            for (int r = -1; r <= s.height; ++r) {
                const bool ring = c == -1 || r == -1 || c == s.width || r == s.height;
                SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                EXPECT_EQ(static_cast<bool>(game.grids.Revealed(c, r)), ring);
                EXPECT_FALSE(game.grids.Flagged(c, r));
                EXPECT_FALSE(game.grids.Questioned(c, r));
                EXPECT_FALSE(game.grids.Expanded(c, r));
                if (ring) {
                    EXPECT_EQ(game.grids.Board(c, r), 0);
                }
            }
        // Leave state on the cells that the next, smaller ring falls on.
        for (int c = 0; c < s.width; ++c)
            for (int r = 0; r < s.height; ++r) game.grids.Flagged(c, r) = true;
    }
}

// Counts at the edges read the ring, never cells of the far side of the board.
TEST_F(LevelsTest, EdgeCountsIgnoreEverythingOutsideTheBoard) {
    struct Case {
        const char* name;
        std::vector<std::string> mines;
        std::vector<std::string> counts;
    };
    // Mines in the last column and row are what a count wrapping round the
    // arrays would pick up at the first column and row.
    const Case cases[] = {
        {"every cell but the corners is a mine",
         {".**.", "****", "****", ".**."},
         {"3**3", "****", "****", "3**3"}},
        {"mines along the far edges only",
         {"....*", "....*", "....*", "*****"},
         {"0002*", "0003*", "2335*", "*****"}},
        {"a single column", {"*", ".", "*", ".", "."}, {"*", "2", "*", "1", "0"}},
        {"a single row", {"*..*."}, {"*11*1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows(c.mines);
        EXPECT_EQ(countsPicture(), c.counts);
    }
}

}  // namespace
}  // namespace quarnel::testing

// The board in words: each cell's name follows the picture it shows (and,
// where the built-in skins show two states with one picture, the state),
// and the counters read as they show.

#include "core/game_fixture.h"
#include "view/spoken_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

using SpokenBoardTest = GameFixture;

// Mines at (0,0) and (3,2); (1,1) is a 1, (2,0) a blank cell.
const std::vector<std::string> kSmallBoard = {"*...", "....", "...*"};

TEST_F(SpokenBoardTest, ACellIsNamedByWhatItShows) {
    dealRows(kSmallBoard);
    game.Marks_Click();
    ASSERT_TRUE(game.options.marks);
    game.imgCell_MouseDown(cellIndex(1, 1), 1, 0, 120, 120);
    game.imgCell_MouseUp(cellIndex(1, 1), 1, 0, 120, 120);
    flag(3, 2);
    question(3, 0);
    EXPECT_EQ(cellName(game, 1, 1), "row 2, column 2: 1") << "rows and columns counted from 1";
    EXPECT_EQ(cellState(game, 0, 1), "covered");
    EXPECT_EQ(cellState(game, 3, 2), "flagged");
    EXPECT_EQ(cellState(game, 3, 0), "question mark");

    // The built-in skins show a blank cell and a pressed one alike.
    ASSERT_EQ(game.pictures.bmpNum0(), game.pictures.bmpButtonPress());
    game.imgCell_MouseDown(cellIndex(0, 1), 1, 0, 120, 120);
    EXPECT_EQ(cellState(game, 0, 1), "covered") << "pressed, still covered";
    game.imgCell_MouseUp(cellIndex(2, 0), 1, 0, 120, 120);  // let go over the blank cell
    EXPECT_EQ(cellState(game, 2, 0), "blank");
    EXPECT_EQ(cellName(game, 2, 0), "row 1, column 3: blank");

    // A wrong flag and a mine stepped on, at the end.
    flag(0, 1);
    game.imgCell_MouseDown(cellIndex(0, 0), 1, 0, 120, 120);
    game.imgCell_MouseUp(cellIndex(0, 0), 1, 0, 120, 120);
    ASSERT_TRUE(game.GameOver);
    EXPECT_EQ(cellState(game, 0, 0), "exploded mine");
    EXPECT_EQ(cellState(game, 0, 1), "wrong flag");
    EXPECT_EQ(cellState(game, 3, 2), "flagged") << "a right flag stays";
    EXPECT_EQ(cellState(game, 3, 0), "blank") << "the blank region opened the question mark";

    game.controls.imgCell[cellIndex(3, 1)].picture = sentinel;
    EXPECT_EQ(cellState(game, 3, 1), "") << "a picture that is no cell's says nothing";
}

TEST_F(SpokenBoardTest, ShownMinesAndCountsAtTheEndAreSpokenAsShown) {
    dealRows(kSmallBoard);
    game.mnuShowNumbers_Click();  // counts of covered cells at the end
    game.DebugCheat_Click();      // the mines shown while playing
    EXPECT_EQ(cellState(game, 0, 0), "mine");
    game.imgCell_MouseDown(cellIndex(3, 2), 1, 0, 120, 120);
    game.imgCell_MouseUp(cellIndex(3, 2), 1, 0, 120, 120);  // the first click moves the mine away
    game.imgCell_MouseDown(cellIndex(0, 0), 1, 0, 120, 120);
    game.imgCell_MouseUp(cellIndex(0, 0), 1, 0, 120, 120);
    ASSERT_TRUE(game.GameOver);
    for (int column = 0; column < game.BWidth; ++column) {
        for (int row = 0; row < game.BHeight; ++row) {
            if (game.grids.Revealed(column, row) || game.grids.Board(column, row) == kMine) continue;
            SCOPED_TRACE(cellName(game, column, row));
            const int count = game.grids.Board(column, row);
            EXPECT_EQ(cellState(game, column, row), count == 0 ? "blank" : std::to_string(count))
                << "a covered cell showing its count at the end";
        }
    }
}

TEST_F(SpokenBoardTest, TheCountersReadAsTheyShow) {
    struct Case {
        int minesLeft;
        const char* text;
    };
    const Case cases[] = {
        {10, "10 mines left"}, {1, "1 mine left"}, {0, "0 mines left"},
        {-3, "-3 mines left"}, {-123, "-23 mines left"}, {1200, "999 mines left"},
    };
    dealRows(kSmallBoard);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game.counters.MinesLeft = static_cast<std::int16_t>(c.minesLeft);
        game.ShowMinesLeft();
        EXPECT_EQ(minesLeftText(game), c.text);
    }
    EXPECT_EQ(timeText(game), "time 0");
    game.gameClock.TimeTenths = 115;
    game.ShowTime();
    EXPECT_EQ(timeText(game), "time 12") << "the seconds shown, rounded up";
    game.controls.imgTime[1].picture = sentinel;
    EXPECT_EQ(timeText(game), "") << "a digit that is no digit";
}

TEST_F(SpokenBoardTest, TheGameStateFollowsTheGame) {
    dealRows(kSmallBoard);
    EXPECT_EQ(gameStateText(game), "ready");
    EXPECT_EQ(boardSizeText(game), "4 by 3 cells, 2 mines");
    game.imgCell_MouseDown(cellIndex(1, 1), 1, 0, 120, 120);
    game.imgCell_MouseUp(cellIndex(1, 1), 1, 0, 120, 120);
    EXPECT_EQ(gameStateText(game), "playing");
    game.imgCell_MouseDown(cellIndex(3, 2), 1, 0, 120, 120);
    game.imgCell_MouseUp(cellIndex(3, 2), 1, 0, 120, 120);
    EXPECT_EQ(gameStateText(game), "game lost");
    game.New_Click();
    game.Edit_Click();
    EXPECT_EQ(gameStateText(game), "editing the board");
}

}  // namespace
}  // namespace quarnel::testing

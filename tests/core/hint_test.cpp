// "Hint": the cell it frames, the message where logic is stuck, what it
// says outside a game, and the mark it leaves on the game.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

const char kCheatedRecord[] =
    "You have a new high score, but you used 3BV search, show 3BV statistics before end, played "
    "on a loaded board,\r\nsaved the board, restarted or cheated, so your time will not be counted.";

class HintTest : public GameFixture {
protected:
    int framed() const { return game.controls.HintCell; }
};

// Boards drawn as text, opened by one click, and the cells the hint may
// frame: those logic proves safe (and, of them, the ones not flagged).
TEST_F(HintTest, FramesACellLogicProvesSafe) {
    const struct {
        const char* name;
        std::vector<std::string> rows;
        CellPos click;
        std::vector<CellPos> flags;
        std::set<int> allowed;  // CellIndex values
    } cases[] = {
        // The 1 beside the opening names its mine; the mine total (one) then
        // clears the rest of the row.
        {"the mine count decides",
         {"..*....."},
         {0, 0},
         {},
         {cellIndex(3, 0), cellIndex(4, 0), cellIndex(5, 0), cellIndex(6, 0), cellIndex(7, 0)}},
        // Three covered cells in a corner under 1, 2, 1 and a 1 beside them:
        // the 1 beside names the right-hand mine, the 1 under the middle then
        // clears the middle cell; the corner is a mine.
        {"overlapping numbers", {"*.*.....", "........", "........"}, {5, 2}, {}, {cellIndex(1, 0)}},
        // A safe cell the player flagged is shown only when no other is.
        {"a flag on a safe cell is passed over",
         {"..*....."},
         {0, 0},
         {{3, 0}},
         {cellIndex(4, 0), cellIndex(5, 0), cellIndex(6, 0), cellIndex(7, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows(c.rows);
        click(c.click.column, c.click.row);
        ASSERT_TRUE(game.Playing);
        for (const CellPos& f : c.flags) click(f.column, f.row, 2);
        game.Cheated = false;
        platform.messages.clear();

        game.mnuHint_Click();
        EXPECT_TRUE(c.allowed.count(framed())) << "framed " << framed();
        EXPECT_TRUE(game.controls.tmrHint.enabled);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(game.Cheated);

        game.tmrHint_Timer();
        EXPECT_EQ(framed(), -1);
        EXPECT_FALSE(game.controls.tmrHint.enabled);
    }
}

// Two covered cells, one mine, both seen by the same two 1s: a guess.
TEST_F(HintTest, WhereLogicIsStuckNamesTheCellLeastLikelyToHoldAMine) {
    dealRows({"*.......", "........"});
    click(5, 0);
    ASSERT_TRUE(game.Playing);
    game.mnuHint_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "No covered cell is certainly safe: you have to guess.\r\nThe one least likely to hold a mine is in "
              "column 1, row 1 (from the top left), with a 50.0% chance.");
    EXPECT_EQ(platform.messages[0].title, "Quarnel");
    EXPECT_EQ(framed(), cellIndex(0, 0));
    EXPECT_TRUE(game.Cheated);
}

// Outside a running game there is nothing to reason from: each state says
// why, frames nothing and leaves the game unmarked.
TEST_F(HintTest, OutsideAGameItSaysWhyAndMarksNothing) {
    const struct {
        const char* name;
        std::function<void()> setUp;
        const char* text;
    } cases[] = {
        {"before the first click",
         [&] {
             dealRows({"*.......", "........"});
         },
         "The first cell you uncover is never a mine: click any cell to start. Hints need the numbers that follow."},
        {"after a loss",
         [&] {
             dealRows({"*.......", "........"});
             click(5, 0);
             click(0, 0);
         },
         "This game is over. Start a new game (F2) to play again."},
        {"after a win",
         [&] {
             dealRows({"*.......", "........"});
             click(5, 0);
             click(0, 1);
         },
         "This game is over. Start a new game (F2) to play again."},
        {"in the editor",
         [&] {
             dealRows({"*.......", "........"});
             game.Edit_Click();
         },
         "There are no hints while you edit the board."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        const bool cheated = game.Cheated;
        platform.messages.clear();
        game.mnuHint_Click();
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, c.text);
        EXPECT_EQ(framed(), -1);
        EXPECT_FALSE(game.controls.tmrHint.enabled);
        EXPECT_EQ(bool(game.Cheated), cheated);
        if (game.EditMode) game.Edit_Click();
    }
}

// A hint marks the game as showing the mines does: a record time is not
// taken (the cheated record's message instead of the new-record dialog),
// and the next game starts unmarked. A new game takes the frame away.
TEST_F(HintTest, AHintKeepsTheGameOutOfTheBestTimes) {
    // Beginner's ten mines in the two left columns: the 2 at (2, 0) starts
    // the game, and the blank at (7, 7) then clears it.
    std::vector<CellPos> mines;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 5; ++r) mines.push_back({c, r});
    dealMines(8, 8, mines);
    ASSERT_TRUE(game.menu.Beginner.checked);
    click(2, 0);
    ASSERT_TRUE(game.Playing);
    ASSERT_FALSE(game.Cheated);
    game.mnuHint_Click();
    EXPECT_NE(framed(), -1);
    click(7, 7);
    ASSERT_TRUE(game.WinGame);
    EXPECT_EQ(game.bestTimes[0].time, kTimeCeilingTenths);
    EXPECT_EQ(std::count(platform.shown.begin(), platform.shown.end(), WindowId::Congratulations), 0);
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text, kCheatedRecord);

    game.New_Click();
    EXPECT_FALSE(game.Cheated);
    EXPECT_EQ(framed(), -1);
    EXPECT_FALSE(game.controls.tmrHint.enabled);
}

}  // namespace
}  // namespace quarnel::testing

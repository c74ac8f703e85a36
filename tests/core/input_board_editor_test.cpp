// The board editor: switching it on and off, laying and removing mines
// within the 95 % limit, the mine list it keeps and the edited board in play.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

const char kRestartQuestion[] = "Activating the board editor will restart this game.  Proceed?";
const char kLimitMessage[] = "You may only cover up to 95% of the board with mines.";

class BoardEditorTest : public GameFixture {
protected:
    BoardEditorTest() { showZeroPictures(); }

    // Two lines, joined by the CR LF pair the program's messages use.
    static bool isEditingMessage(const std::string& text) {
        return text ==
               "You are now in editing mode.\r\nYou may click on a square to place or remove a mine.";
    }

    // A press and release on one cell. In the editor the pair has to change the cell just once, so
    // the release must not toggle it back. Buttons are bit values: 1 left, 2 right, 4 middle.
    void press(int column, int row, int button = 1) {
        mouseDown(column, row, button);
        mouseUp(column, row, button);
    }

    // The qualification is needed: inside the class the plain name finds this member, which takes
    // no argument, and hides the free function.
    std::string checkedLevels() const { return testing::checkedLevels(game); }

    // The Beginner board with a known mine list, not in column order.
    const std::vector<CellPos> kBeginnerMines = {{7, 7}, {0, 0}, {3, 1}, {5, 2}, {1, 6},
                                                 {6, 0}, {2, 4}, {4, 4}, {0, 7}, {7, 3}};
    // Checking the level here gives the tests a known start, so that a later "Custom" is a real
    // change. A failed ASSERT leaves only this helper, not the test that called it.
    void dealBeginner() {
        dealMines(8, 8, kBeginnerMines);
        ASSERT_EQ(checkedLevels(), "Beginner");
    }
};

TEST_F(BoardEditorTest, SwitchingOnBeforeAnyGameAsksNothingAndShowsTheMines) {
    dealBeginner();
    // Cleared so that the true expected below can come only from switching the editor on.
    game.Cheated = false;

    game.Edit_Click();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_TRUE(isEditingMessage(platform.messages[0].text)) << platform.messages[0].text;
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OK);
    EXPECT_EQ(platform.messages[0].title, "Quarnel");
    EXPECT_TRUE(game.EditMode);
    EXPECT_TRUE(game.menu.Edit.checked);
    EXPECT_TRUE(game.menu.DebugCheat.checked);
    EXPECT_TRUE(game.ShowMines);
    EXPECT_TRUE(game.Cheated);
    // Every mine shows although nothing was uncovered, while the mine-free cell (1,1) keeps its
    // covered picture.
    for (const CellPos& mine : kBeginnerMines) EXPECT_TRUE(shows(mine.column, mine.row, SkinSlot::Mine));
    EXPECT_TRUE(shows(1, 1, SkinSlot::Button));
}

TEST_F(BoardEditorTest, SwitchingOnAfterAGameStartedAsksFirst) {
    struct Case {
        const char* name;
        bool lose;
        MessageAnswer answer;
    };
    const Case cases[] = {
        {"running game, Cancel", false, MessageAnswer::Cancel},
        {"running game, OK", false, MessageAnswer::OK},
        {"lost game, OK", true, MessageAnswer::OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealBeginner();
        // (1,1) holds no mine, so starting there moves none and the dealt list stays valid for the
        // comparison below.
        click(1, 1);
        // (0,0) is a mine in the dealt list. It has to be the second click, because a first click
        // on a mine moves the mine away and does not lose.
        if (c.lose) click(0, 0);
        // Cleared after the clicks so that the first message recorded is the restart question.
        platform.messages.clear();
        platform.answers = {c.answer};

        game.Edit_Click();

        ASSERT_FALSE(platform.messages.empty());
        EXPECT_EQ(platform.messages[0].text, kRestartQuestion);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OKCancel);
        EXPECT_EQ(platform.messages[0].title, "Notice");
        if (c.answer == MessageAnswer::Cancel) {
            EXPECT_EQ(platform.messages.size(), 1u);
            EXPECT_FALSE(game.EditMode);
            EXPECT_FALSE(game.menu.Edit.checked);
            EXPECT_FALSE(game.menu.DebugCheat.checked);
            EXPECT_TRUE(game.Playing) << "the game goes on";
            EXPECT_TRUE(game.grids.Revealed(1, 1));
        } else {
            ASSERT_EQ(platform.messages.size(), 2u);
            EXPECT_TRUE(isEditingMessage(platform.messages[1].text));
            EXPECT_TRUE(game.EditMode);
            EXPECT_FALSE(game.Playing);
            EXPECT_FALSE(game.GameOver);
            EXPECT_FALSE(game.grids.Revealed(1, 1)) << "replayed from its first state";
            // The order is compared too: the replay brings back the dealt list as it was, not
            // sorted by column.
            EXPECT_EQ(mineList(), kBeginnerMines);
            EXPECT_TRUE(game.Cheated);
            game.Edit_Click();  // leave for the next case
        }
    }
}

TEST_F(BoardEditorTest, PressesLayAndRemoveMinesAndKeepTheMineListInStep) {
    dealBeginner();
    game.Edit_Click();

    press(2, 2);  // lay: appended to the list
    EXPECT_EQ(game.grids.Board(2, 2), kMine);
    EXPECT_TRUE(shows(2, 2, SkinSlot::Mine));
    EXPECT_EQ(game.NumMines, 11);
    // The counter and its display have to follow the number of mines at each edit, since no new
    // deal resets them.
    EXPECT_EQ(game.counters.MinesLeft, 11);
    EXPECT_EQ(minesShown(), "011");
    std::vector<CellPos> expected = kBeginnerMines;
    expected.push_back({2, 2});
    EXPECT_EQ(mineList(), expected);
    // Laying a mine changes the counts of its neighbours as well, so the whole board is compared
    // and not just the pressed cell.
    EXPECT_EQ(countsPicture(), referenceCountsPicture());
    // Eleven mines on 8 x 8 match no fixed level, so the menu's check mark has to move.
    EXPECT_EQ(checkedLevels(), "Custom");

    press(3, 1, 2);  // remove, with any button: the list is renumbered in column order
    // A cell that loses its mine needs a count of its own. Here it is 1, from the mine just laid
    // at (2,2), the only one touching (3,1).
    EXPECT_EQ(game.grids.Board(3, 1), referenceCount(3, 1));
    EXPECT_TRUE(shows(3, 1, SkinSlot::Button));
    EXPECT_EQ(game.NumMines, 10);
    EXPECT_EQ(game.counters.MinesLeft, 10);
    EXPECT_EQ(mineList(), minesOnBoard());
    EXPECT_EQ(mineList(), (std::vector<CellPos>{{0, 0}, {0, 7}, {1, 6}, {2, 2}, {2, 4},
                                                {4, 4}, {5, 2}, {6, 0}, {7, 3}, {7, 7}}));
    EXPECT_EQ(countsPicture(), referenceCountsPicture());
    EXPECT_EQ(checkedLevels(), "Beginner") << "back to 10 mines on 8 x 8";

    press(4, 5, 4);  // the middle button lays as well
    EXPECT_EQ(game.grids.Board(4, 5), kMine);
    EXPECT_EQ(game.NumMines, 11);
}

TEST_F(BoardEditorTest, MovesAndReleasesUncoverNothing) {
    dealBeginner();
    game.Edit_Click();
    const std::vector<std::string> before = picture();
    // The handlers are called directly because press() would begin with a button going down, which
    // lays a mine. In play, a left release would uncover this cell.
    game.imgCell_MouseMove(cellIndex(1, 1), 1, 0, 120.0f, 120.0f);
    game.imgCell_MouseUp(cellIndex(1, 1), 1, 0, 120.0f, 120.0f);
    game.imgCell_MouseUp(cellIndex(1, 1), 2, 0, 120.0f, 120.0f);
    EXPECT_EQ(picture(), before);
    EXPECT_FALSE(game.Playing);
    EXPECT_FALSE(game.grids.Revealed(1, 1));
    EXPECT_FALSE(game.grids.Flagged(1, 1));
}

TEST_F(BoardEditorTest, AtMostNinetyFivePercentOfTheCellsOnWholeNumbers) {
    struct Case {
        int width, height, limit;
    };
    // The limit is 95 % of the cells, rounded down: 64 cells give 60.8, so 60, and a single cell
    // gives 0.95, so no mine at all. 120 and 60 cells give exactly 114 and 57, which must be
    // allowed in full.
    const Case cases[] = {{8, 8, 60}, {12, 10, 114}, {1, 1, 0}, {3, 20, 57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // All but one of the allowed mines, in column order from the top left.
        std::vector<CellPos> mines;
        // The cast keeps the comparison signed. On the 1 x 1 board the bound is -1, which an
        // unsigned size would turn into a huge number, and the loop would then lay a mine.
        for (int col = 0; col < c.width && static_cast<int>(mines.size()) < c.limit - 1; ++col)
            for (int r = 0; r < c.height && static_cast<int>(mines.size()) < c.limit - 1; ++r)
                mines.push_back({col, r});
        dealMines(c.width, c.height, mines);
        game.Edit_Click();
        platform.messages.clear();
        // Filling by columns from the left leaves the bottom of the last column free. On 8 x 8 the
        // 59 mines end at (7,2), so both (7,7) and the extra cell (7,6) are still empty.
        const CellPos last{c.width - 1, c.height - 1};

        if (c.limit > 0) {
            press(last.column, last.row);  // the last allowed mine
            EXPECT_TRUE(platform.messages.empty());
            EXPECT_EQ(game.NumMines, c.limit);
        }
        // One row above the last mine laid, or the only cell of the 1 x 1 board, where even the
        // first mine is over the limit.
        const CellPos extra{c.width - 1, c.limit > 0 ? c.height - 2 : 0};
        press(extra.column, extra.row);

        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, kLimitMessage);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OK);
        EXPECT_EQ(platform.messages[0].title, "Quarnel");
        // A refused press must change nothing: neither the number of mines, the cell, the list nor
        // the counts.
        EXPECT_EQ(game.NumMines, c.limit);
        EXPECT_NE(game.grids.Board(extra.column, extra.row), kMine);
        EXPECT_EQ(mineList(), minesOnBoard());
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
        // Leaves the editor, because Edit_Click is a toggle and would otherwise switch it off in
        // the next case.
        game.Edit_Click();
    }
}

TEST_F(BoardEditorTest, RemovingTheLastMineLeavesAnEmptyBoard) {
    dealMines(8, 8, {{3, 3}});
    game.Edit_Click();
    // There is no lower limit to match the upper one: the last mine can go, and every count falls
    // back to zero.
    press(3, 3);
    EXPECT_EQ(game.NumMines, 0);
    EXPECT_EQ(game.counters.MinesLeft, 0);
    EXPECT_EQ(minesShown(), "000");
    EXPECT_TRUE(minesOnBoard().empty());
    EXPECT_EQ(countsPicture(), referenceCountsPicture());
}

TEST_F(BoardEditorTest, CountsShowWhileEditingOnlyWithShowNumbersAtEnd) {
    for (const bool showNumbers : {false, true}) {
        SCOPED_TRACE(showNumbers ? "Show Numbers at end" : "plain");
        game.options.showNumbers = showNumbers;
        dealMines(4, 3, {{0, 0}});
        game.Edit_Click();
        // Each string is a row, with * a mine, # a covered cell and . a count of zero. The mine at
        // (0,0) puts a 1 on its three neighbours.
        EXPECT_EQ(picture(), showNumbers ? (std::vector<std::string>{"*1..", "11..", "...."})
                                         : (std::vector<std::string>{"*###", "####", "####"}));
        press(3, 2);
        // The new mine in the corner (3,2) adds a 1 to (2,1), (3,1) and (2,2), so the counts shown
        // follow each edit at once.
        EXPECT_EQ(picture(), showNumbers ? (std::vector<std::string>{"*1..", "1111", "..1*"})
                                         : (std::vector<std::string>{"*###", "####", "###*"}));
        game.Edit_Click();
    }
}

TEST_F(BoardEditorTest, DoubleClickLaysAndTakesAwayAgain) {
    dealBeginner();
    game.Edit_Click();
    const std::vector<std::string> before = picture();
    // The two halves cancel out: the first lays a mine and the second removes it, leaving the 10
    // dealt mines and the same picture.
    doubleClick(2, 2);
    EXPECT_NE(game.grids.Board(2, 2), kMine);
    EXPECT_EQ(game.NumMines, 10);
    EXPECT_EQ(picture(), before);
    doubleClick(0, 0);  // takes away and lays
    EXPECT_EQ(game.grids.Board(0, 0), kMine);
    EXPECT_EQ(game.NumMines, 10);
}

TEST_F(BoardEditorTest, LeavingTheEditorTurnsShowMinesOff) {
    for (const bool showMinesBefore : {false, true}) {
        SCOPED_TRACE(showMinesBefore ? "Show Mines was on" : "Show Mines was off");
        dealBeginner();
        // Show Mines is switched on by its own menu item first. Leaving the editor turns it off
        // even then and does not restore the earlier setting.
        if (showMinesBefore) game.DebugCheat_Click();
        ASSERT_EQ(game.menu.DebugCheat.checked, showMinesBefore);
        game.Edit_Click();
        platform.messages.clear();
        // Entering the editor had set this already, so it is cleared to show that leaving sets it
        // again.
        game.Cheated = false;

        game.Edit_Click();

        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FALSE(game.EditMode);
        EXPECT_FALSE(game.menu.Edit.checked);
        EXPECT_FALSE(game.menu.DebugCheat.checked);
        EXPECT_FALSE(game.ShowMines);
        EXPECT_TRUE(game.Cheated);
        EXPECT_EQ(picture(), (std::vector<std::string>(8, "########")));
    }
}

TEST_F(BoardEditorTest, TheEditedBoardIsPlayedAndReplayed) {
    dealBeginner();
    game.Edit_Click();
    press(0, 0);  // remove
    press(2, 2);  // lay
    press(5, 5);  // lay
    // Both are kept while the editor is still open: the cells to compare the board with, and the
    // list for its order after the replay.
    const std::vector<CellPos> edited = minesOnBoard();
    const std::vector<CellPos> list = mineList();
    game.Edit_Click();

    // (1,3) lies between the mines at (2,2) and (2,4) but holds none, so this first click moves no
    // mine and the edited list still holds.
    click(1, 3);  // a safe cell starts the game
    ASSERT_TRUE(game.Playing);
    EXPECT_TRUE(game.Cheated) << "a board that went through the editor sets no best time";
    game.mnuRestart_Click();

    EXPECT_EQ(minesOnBoard(), edited);
    EXPECT_EQ(mineList(), list);
    // Ten dealt, one removed and two laid make 11, which the replay has to keep instead of going
    // back to the level's 10.
    EXPECT_EQ(game.NumMines, 11);
    EXPECT_EQ(game.counters.MinesLeft, 11);
    EXPECT_EQ(countsPicture(), referenceCountsPicture());
}

TEST_F(BoardEditorTest, ShowMinesRefusesToSwitchInTheEditor) {
    dealBeginner();
    game.Edit_Click();
    platform.messages.clear();
    // Cleared so that a refused switch can be seen to leave it alone; both the menu's check mark
    // and the mines stay on as well.
    game.Cheated = false;

    game.DebugCheat_Click();

    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              "Since you're currently in editing mode, you probably want to keep this option on.");
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OK);
    EXPECT_EQ(platform.messages[0].title, "Quarnel");
    EXPECT_TRUE(game.menu.DebugCheat.checked);
    EXPECT_TRUE(game.ShowMines);
    EXPECT_FALSE(game.Cheated);
}

}  // namespace
}  // namespace quarnel::testing

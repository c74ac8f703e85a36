// The keyboard on the board: the cursor's moves, and the keys that press and
// release a mouse button on the cursor's cell through the cell handlers, in
// play, in the editor and mixed with the mouse.

#include "analysis/statistics.h"
#include "core/game_fixture.h"
#include "input/board_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarnel {

// Read by GoogleTest where a place differs.
void PrintTo(const CursorPlace& place, std::ostream* os);
void PrintTo(const CursorPlace& place, std::ostream* os) { *os << "(" << place.column << ", " << place.row << ")"; }

namespace testing {
namespace {

class BoardKeysTest : public GameFixture {
protected:
    BoardKeysTest() { showZeroPictures(); }

    void down(BoardKey key, int shift = 0, bool repeat = false) { game.Board_KeyDown(key, shift, repeat); }
    void up(BoardKey key, int shift = 0, bool repeat = false) { game.Board_KeyUp(key, shift, repeat); }
    void press(BoardKey key, int shift = 0) {
        down(key, shift);
        up(key, shift);
    }
    // Shows the cursor if it is hidden, then walks it to (column, row) with
    // the arrows from the top left corner.
    void cursorTo(int column, int row) {
        if (!game.keyCursor.visible) press(BoardKey::Home);
        press(BoardKey::Home, kControlMask);
        for (int c = 0; c < column; ++c) press(BoardKey::Right);
        for (int r = 0; r < row; ++r) press(BoardKey::Down);
        ASSERT_EQ(cursor(), (CursorPlace{column, row}));
    }
    CursorPlace cursor() const { return {game.keyCursor.column, game.keyCursor.row}; }
    // A mouse press as the front end hands it on: the cursor hears of it
    // first.
    void mousePress(int column, int row, int button) {
        game.Board_MousePress(cellIndex(column, row));
        mouseDown(column, row, button);
    }
    const frmStatistics& stats() { return game.Statistics(); }
    bool faceShows(const PictureRef& face) const { return game.controls.imgStart.shows(face); }
};

TEST_F(BoardKeysTest, TheCursorMovesByKeysAndStopsAtTheEdges) {
    struct Case {
        const char* name;
        CursorPlace from;
        BoardKey key;
        int shift;
        CursorPlace to;
    };
    // A board 10 wide and 7 high.
    const Case cases[] = {
        {"right", {3, 3}, BoardKey::Right, 0, {4, 3}},
        {"l is right", {3, 3}, BoardKey::L, 0, {4, 3}},
        {"left", {3, 3}, BoardKey::Left, 0, {2, 3}},
        {"h is left", {3, 3}, BoardKey::H, 0, {2, 3}},
        {"up", {3, 3}, BoardKey::Up, 0, {3, 2}},
        {"k is up", {3, 3}, BoardKey::K, 0, {3, 2}},
        {"down", {3, 3}, BoardKey::Down, 0, {3, 4}},
        {"j is down", {3, 3}, BoardKey::J, 0, {3, 4}},
        {"ctrl goes five", {3, 3}, BoardKey::Right, kControlMask, {8, 3}},
        {"shift goes five", {3, 1}, BoardKey::Down, kShiftMask, {3, 6}},
        {"five stops at the edge", {7, 3}, BoardKey::Right, kControlMask, {9, 3}},
        {"one stops at the edge", {0, 0}, BoardKey::Up, 0, {0, 0}},
        {"left edge", {0, 5}, BoardKey::H, kShiftMask, {0, 5}},
        {"bottom edge", {4, 6}, BoardKey::Down, 0, {4, 6}},
        {"home", {6, 4}, BoardKey::Home, 0, {0, 4}},
        {"end", {2, 4}, BoardKey::End, 0, {9, 4}},
        {"ctrl+home", {6, 4}, BoardKey::Home, kControlMask, {0, 0}},
        {"ctrl+end", {2, 4}, BoardKey::End, kControlMask, {9, 6}},
        {"alt belongs to the menus", {3, 3}, BoardKey::Right, kAltMask, {3, 3}},
        {"a button key does not move", {3, 3}, BoardKey::F, 0, {3, 3}},
    };
    dealRandom(10, 7, 5);
    press(BoardKey::Right);  // shows the cursor
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.keyCursor.column = c.from.column;
        game.keyCursor.row = c.from.row;
        down(c.key, c.shift);
        EXPECT_EQ(cursor(), c.to);
        up(c.key, c.shift);
        if (c.key == BoardKey::F) game.grids.Flagged(3, 3) = false;
    }
}

TEST_F(BoardKeysTest, TheFirstKeyOnlyShowsTheCursorAndAMousePressHidesItAtItsCell) {
    dealRows({"*...", "....", "...*"});
    EXPECT_FALSE(game.keyCursor.visible);

    press(BoardKey::Space);  // would uncover a cell the player cannot see
    EXPECT_TRUE(game.keyCursor.visible);
    EXPECT_EQ(cursor(), (CursorPlace{0, 0}));
    EXPECT_FALSE(game.grids.Revealed(0, 0));
    EXPECT_EQ(stats().lblLeftClicks, "0");

    press(BoardKey::Right);
    EXPECT_EQ(cursor(), (CursorPlace{1, 0}));

    game.Board_MousePress(cellIndex(2, 2));
    EXPECT_FALSE(game.keyCursor.visible);
    press(BoardKey::Down);  // shows it where the mouse was, without moving
    EXPECT_TRUE(game.keyCursor.visible);
    EXPECT_EQ(cursor(), (CursorPlace{2, 2}));
}

// Mines at (0,0) and (3,2). The first key uncovers the mine in the corner,
// which moves away, as a first click does.
TEST_F(BoardKeysTest, AGameWonByKeysAloneKeepsEveryRuleOfTheMouse) {
    dealRows({"*...", "....", "...*"});
    game.Marks_Click();  // question marks on
    ASSERT_TRUE(game.options.marks);
    platform.now = 100.0;
    cursorTo(0, 0);

    down(BoardKey::Space);
    EXPECT_EQ(picture()[0][0], 'p') << "pressed while the key is held";
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyGuess()));
    down(BoardKey::Space, 0, true);  // the keyboard's repeat presses nothing again
    up(BoardKey::Space);
    EXPECT_TRUE(game.Playing) << "the first uncovering key starts the game";
    EXPECT_TRUE(game.controls.tmrTime.enabled);
    EXPECT_NE(game.grids.Board(0, 0), kMine) << "the mine moved away from the first cell";
    EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
    EXPECT_EQ(stats().lblLeftClicks, "1");
    EXPECT_EQ(countsPicture(), referenceCountsPicture());

    // Flag every mine, through a question mark and back, as right clicks do.
    std::vector<CellPos> mines = minesOnBoard();
    ASSERT_EQ(mines.size(), 2u);
    for (const CellPos& mine : mines) {
        cursorTo(mine.column, mine.row);
        press(BoardKey::F);
        EXPECT_EQ(picture()[mine.row][mine.column], 'F');
    }
    EXPECT_EQ(minesShown(), "000");
    cursorTo(mines[0].column, mines[0].row);
    press(BoardKey::F);
    EXPECT_EQ(picture()[mines[0].row][mines[0].column], '?');
    EXPECT_EQ(minesShown(), "001");
    press(BoardKey::F);
    press(BoardKey::F);
    EXPECT_EQ(minesShown(), "000");
    EXPECT_EQ(stats().lblRightClicks, "5");

    // Every safe cell still covered, by Enter.
    for (int column = 0; column < game.BWidth; ++column) {
        for (int row = 0; row < game.BHeight; ++row) {
            if (game.grids.Board(column, row) == kMine || game.grids.Revealed(column, row)) continue;
            EXPECT_FALSE(game.WinGame);
            cursorTo(column, row);
            press(BoardKey::Enter);
        }
    }
    EXPECT_TRUE(game.WinGame);
    EXPECT_FALSE(game.Playing) << "the win stops the clock";
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyWon()));

    // After the end the keys change nothing.
    const std::vector<std::string> won = picture();
    cursorTo(mines[1].column, mines[1].row);
    press(BoardKey::F);
    press(BoardKey::Space);
    press(BoardKey::D);
    EXPECT_EQ(picture(), won);
}

TEST_F(BoardKeysTest, AGameLostByKeys) {
    dealRows({"*...", "....", "...*"});
    cursorTo(2, 0);
    press(BoardKey::Space);  // opens the blank region on the right
    ASSERT_TRUE(game.Playing);
    cursorTo(3, 2);
    press(BoardKey::Space);
    EXPECT_TRUE(game.GameOver);
    EXPECT_EQ(picture()[2][3], '!');
    EXPECT_EQ(picture()[0][0], '*') << "every mine shown";
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyDead()));
}

// (1,1) is a 1 whose only mine is (0,0).
TEST_F(BoardKeysTest, AChordByKeyOpensTheNeighboursOfASatisfiedNumber) {
    dealRows({"*...", "....", "...*"});
    cursorTo(1, 1);
    press(BoardKey::Space);
    ASSERT_EQ(picture()[1][1], '1');

    down(BoardKey::D);  // not satisfied yet: only presses the block
    EXPECT_EQ(picture(), (std::vector<std::string>{"ppp#", "p1p#", "ppp#"}));
    EXPECT_TRUE(faceShows(game.pictures.bmpSmileyGuess()));
    up(BoardKey::D);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "#1##", "####"}));
    EXPECT_EQ(stats().lblMiddleClicks, "1");

    cursorTo(0, 0);
    press(BoardKey::F);
    cursorTo(1, 1);
    press(BoardKey::D);  // opens (1,2), whose blank region reaches every safe cell
    EXPECT_EQ(picture(), (std::vector<std::string>{"F1..", "1111", "..1F"}));
    EXPECT_EQ(stats().lblMiddleClicks, "2");
    EXPECT_TRUE(game.WinGame);
}

TEST_F(BoardKeysTest, AHeldKeyDragsItsPressLikeAHeldButton) {
    dealRows({"*...", "....", "...*"});
    cursorTo(1, 1);
    down(BoardKey::Space);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "#p##", "####"}));
    down(BoardKey::Right, 0, true);  // moves repeat while held
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "##p#", "####"}));
    press(BoardKey::Down);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "##p#"}));
    up(BoardKey::Right);  // the release of another key than the one held does nothing
    EXPECT_FALSE(game.Playing);
    up(BoardKey::Space);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "##1#"})) << "uncovers where the cursor let go";

    // A chord held and moved presses the block where it goes.
    cursorTo(0, 1);
    down(BoardKey::D);
    EXPECT_EQ(picture(), (std::vector<std::string>{"pp##", "pp##", "pp1#"}));
    press(BoardKey::Right);
    press(BoardKey::Right);
    EXPECT_EQ(picture(), (std::vector<std::string>{"#ppp", "#ppp", "#p1p"}));
    up(BoardKey::D);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "####", "##1#"}));
}

TEST_F(BoardKeysTest, KeysLetGoWhenTheBoardLosesTheKeyboardActNowhere) {
    struct Case {
        const char* name;
        BoardKey key;
    };
    for (const Case& c : {Case{"uncover", BoardKey::Space}, Case{"chord", BoardKey::D}}) {
        SCOPED_TRACE(c.name);
        dealRows({"*...", "....", "...*"});
        cursorTo(1, 1);
        press(BoardKey::Space);
        cursorTo(0, 0);
        press(BoardKey::F);
        cursorTo(c.key == BoardKey::D ? 1 : 2, c.key == BoardKey::D ? 1 : 0);
        const std::string leftClicks = stats().lblLeftClicks;
        const std::string middleClicks = stats().lblMiddleClicks;
        down(c.key);
        EXPECT_TRUE(faceShows(game.pictures.bmpSmileyGuess()));

        game.Board_FocusLost();
        EXPECT_EQ(picture(), (std::vector<std::string>{"F###", "#1##", "####"})) << "raised, nothing opened";
        EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));
        down(c.key, 0, true);  // the keyboard still repeating the key when the board hears again
        EXPECT_EQ(picture(), (std::vector<std::string>{"F###", "#1##", "####"})) << "a repeat presses nothing";
        up(c.key);  // a release that comes back later finds nothing held
        EXPECT_EQ(picture(), (std::vector<std::string>{"F###", "#1##", "####"}));
        EXPECT_EQ(stats().lblLeftClicks, leftClicks);
        EXPECT_EQ(stats().lblMiddleClicks, middleClicks);

        cursorTo(2, 0);  // and the next key acts again
        press(BoardKey::Space);
        EXPECT_TRUE(game.grids.Revealed(2, 0));
    }
}

// A pause hides the board: a key held when it comes is let go without
// acting, and no key acts on a cell until the game resumes.
TEST_F(BoardKeysTest, APauseLetsAHeldKeyGoAndTheBoardTakesNoKeys) {
    dealRows({"*...", "....", "...*"});
    cursorTo(1, 1);
    press(BoardKey::Space);
    cursorTo(2, 0);
    const std::string leftClicks = stats().lblLeftClicks;
    down(BoardKey::Space);
    game.Pause_Click();
    ASSERT_TRUE(game.Paused);
    up(BoardKey::Space);
    press(BoardKey::Right);
    press(BoardKey::Space);
    press(BoardKey::F);
    game.Resume();
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "#1##", "####"}));
    EXPECT_EQ(cursor(), (CursorPlace{2, 0})) << "the cursor did not move while paused";
    EXPECT_EQ(stats().lblLeftClicks, leftClicks);
    EXPECT_TRUE(faceShows(game.pictures.bmpSmiley()));

    press(BoardKey::Space);  // and after the pause the keys act again
    EXPECT_TRUE(game.grids.Revealed(2, 0));
}

TEST_F(BoardKeysTest, KeysAndTheMouseMixInOneGame) {
    dealRows({"*..*", "....", "...*"});
    mousePress(1, 1, 1);  // the mouse starts the game
    mouseUp(1, 1, 1);
    ASSERT_TRUE(game.Playing);
    press(BoardKey::Up);  // first key: shows the cursor where the mouse pressed
    EXPECT_EQ(cursor(), (CursorPlace{1, 1}));
    press(BoardKey::H);
    press(BoardKey::K);
    press(BoardKey::F);  // the key flags (0,0)
    EXPECT_EQ(picture()[0][0], 'F');

    mousePress(1, 1, 4);  // a mouse chord on the flagged 1
    EXPECT_FALSE(game.keyCursor.visible);
    mouseUp(1, 1, 4);
    EXPECT_EQ(picture(), (std::vector<std::string>{"F11#", "112#", "..1#"}));

    press(BoardKey::End, kControlMask);  // shows the cursor at (1,1), where the mouse pressed
    EXPECT_EQ(cursor(), (CursorPlace{1, 1}));
    press(BoardKey::End, kControlMask);
    EXPECT_EQ(cursor(), (CursorPlace{3, 2}));
    press(BoardKey::F);
    EXPECT_EQ(minesShown(), "001");
    press(BoardKey::Up);
    press(BoardKey::Space);
    EXPECT_TRUE(game.WinGame);
    EXPECT_EQ(stats().lblLeftClicks, "2");
    EXPECT_EQ(stats().lblRightClicks, "2");
    EXPECT_EQ(stats().lblMiddleClicks, "1");
}

TEST_F(BoardKeysTest, InTheEditorEveryButtonKeyLaysOrTakesAwayAMine) {
    dealRows({"*...", "....", "...*"});
    game.Edit_Click();
    ASSERT_TRUE(game.EditMode);
    cursorTo(2, 1);
    for (const BoardKey key : {BoardKey::Space, BoardKey::F, BoardKey::D, BoardKey::Enter}) {
        const bool mineBefore = game.grids.Board(2, 1) == kMine;
        press(key);
        EXPECT_EQ(game.grids.Board(2, 1) == kMine, !mineBefore);
        std::vector<CellPos> listed = mineList();
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, minesOnBoard());
    }
    EXPECT_EQ(game.NumMines, 2);
    cursorTo(0, 0);
    press(BoardKey::Space);
    EXPECT_EQ(game.NumMines, 1);
    EXPECT_EQ(minesShown(), "001");
    EXPECT_FALSE(game.grids.Revealed(0, 0)) << "nothing is uncovered in the editor";
    EXPECT_FALSE(game.Playing);
}

TEST_F(BoardKeysTest, TheCursorStaysOnASmallerBoard) {
    dealRandom(20, 20, 10);
    cursorTo(15, 12);
    dealRandom(8, 8, 10);
    EXPECT_EQ(cursor(), (CursorPlace{7, 7}));
    EXPECT_TRUE(game.keyCursor.visible);
}

}  // namespace
}  // namespace testing
}  // namespace quarnel

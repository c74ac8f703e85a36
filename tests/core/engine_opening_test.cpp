// Opening cells: blank regions, and the picture DrawCell gives a cell in
// each phase of a game.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Each test deals a board, opens or draws cells, and compares the result with rows of text from
// picture(). In that text '#' is a covered cell, '.' an opened blank, a digit a count, and '~' a
// picture that matches no slot, which is how a planted sentinel shows up.
class OpeningTest : public GameFixture {
protected:
    // Zeros on, so an opened blank cell never looks like a pressed one.
    OpeningTest() { showZeroPictures(); }

    // Marks drawn as text over the board: 'F' a flag, '?' a question mark.
    void applyMarks(const std::vector<std::string>& marks) {
        // Text is indexed row first and the grids column first, so the two are swapped in the
        // calls below. An empty list marks nothing. The marks belong to the board as it stands, so
        // they go on after the deal and before anything is opened.
        for (int r = 0; r < static_cast<int>(marks.size()); ++r)
            for (int c = 0; c < static_cast<int>(marks[r].size()); ++c) {
                if (marks[r][c] == 'F') flag(c, r);
                if (marks[r][c] == '?') question(c, r);
            }
    }

    // Opened cells are exactly the uncovered ones, and every opened blank cell
    // has had its neighbours opened.
    void expectStateMatchesPicture() {
        // Compares two records of the same board, the pictures and the grids, so a cell drawn as
        // open but not marked Revealed, or the reverse, is caught. It suits a game in progress: a
        // symbol outside the three covered ones counts as uncovered, even a pressed 'p' or a mine
        // '*'.
        const std::vector<std::string> seen = picture();
        for (int c = 0; c < game.BWidth; ++c)
            for (int r = 0; r < game.BHeight; ++r) {
                const char shown = seen[r][c];
                const bool covered = shown == '#' || shown == 'F' || shown == '?';
                EXPECT_EQ(static_cast<bool>(game.grids.Revealed(c, r)), !covered)
                    << "cell " << c << "," << r;
                // For example '.' must be both Revealed and Expanded, '2' Revealed but not
                // Expanded, and a flagged cell neither, even when its value is 0.
                EXPECT_EQ(static_cast<bool>(game.grids.Expanded(c, r)), !covered && game.grids.Board(c, r) == 0)
                    << "cell " << c << "," << r;
            }
    }
};

// The largest blank region nests as deep as the board is large.
TEST_F(OpeningTest, EmptyLargestBoardOpensCompletelyFromOneCell) {
    struct Case {
        int column, row;
        bool throughDrawCell;
    };
    // Two opposite corners and an inner cell start OpenArea on a covered cell. The last case
    // starts in a third corner through reveal, which sets Revealed first and leaves the spreading
    // to DrawCell.
    const Case cases[] = {{0, 0, false}, {39, 39, false}, {20, 7, false}, {0, 39, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.column) + "," + std::to_string(c.row) +
                     (c.throughDrawCell ? " by a click" : " by OpenArea"));
        // With no mines all 40 x 40 = 1600 cells are blank, so one start has to reach them all.
        // Each case needs a new deal, because the one before leaves nothing covered.
        dealMines(40, 40, {});
        if (c.throughDrawCell)
            reveal(c.column, c.row);
        else
            game.OpenArea(c.column, c.row);
        EXPECT_EQ(picture(), std::vector<std::string>(40, std::string(40, '.')));
        expectStateMatchesPicture();
    }
}

TEST_F(OpeningTest, BlankRegionOpensWithItsNumberedRimAndStopsAtFlags) {
    // An empty marks list leaves the board unmarked. The start is given as column, then row, while
    // the text rows read top to bottom.
    struct Case {
        const char* name;
        std::vector<std::string> mines;
        std::vector<std::string> marks;
        CellPos start;
        std::vector<std::string> expected;
    };
    // In the first board the mines fill column 3. Cell (2,0) touches two of them and (2,1) touches
    // three, so column 2 reads 2, 3, 3, 2 and columns 3 to 6 stay covered. In the flag wall
    // columns 4 to 6 are blank too, but no opened blank touches them, not even at a corner.
    const Case cases[] = {
        {"the numbered rim opens, nothing beyond it",
         {"...*...", "...*...", "...*...", "...*..."},
         {},
         {0, 0},
         {"..2####", "..3####", "..3####", "..2####"}},
        {"a flag on the rim stays flagged, its neighbours open round it",
         {"...*...", "...*...", "...*...", "...*..."},
         {".......", "..F....", ".......", "......."},
         {0, 3},
         {"..2####", "..F####", "..3####", "..2####"}},
        {"a wall of flags stops the region",
         {".......", ".......", "......."},
         {"...F...", "...F...", "...F..."},
         {0, 1},
         {"...F###", "...F###", "...F###"}},
        {"a flag inside the region stays covered, a question mark opens",
         {".....", ".....", "....."},
         {".....", ".F.?.", "....."},
         {0, 0},
         {".....", ".F...", "....."}},
        {"question marks in the region and on its rim open",
         {".....", ".....", ".....", "....*"},
         {".....", ".?...", "...?.", "....."},
         {4, 0},
         {".....", ".....", "...11", "...1#"}},
        {"a question mark opened directly, as by a chord, opens its region",
         {".....", ".....", "....*"},
         {".....", ".?...", "....."},
         {1, 1},
         {".....", "...11", "...1#"}},
        {"the region reaches the board's edges and stops there",
         {"*....", ".....", "....."},
         {},
         {4, 2},
         {"#1...", "11...", "....."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows(c.mines);
        applyMarks(c.marks);
        // The marks have to be in place by now, since the flags decide where the region may
        // spread.
        game.OpenArea(c.start.column, c.start.row);
        EXPECT_EQ(picture(), c.expected);
        expectStateMatchesPicture();
        // The picture has already shown 'F' here. This looks at the grid as well, so a flag that
        // is still drawn but was dropped from the state does not pass.
        for (int r = 0; r < static_cast<int>(c.marks.size()); ++r)
            for (int col = 0; col < static_cast<int>(c.marks[r].size()); ++col)
                if (c.marks[r][col] == 'F') {
                    EXPECT_TRUE(game.grids.Flagged(col, r)) << "flag " << col << "," << r << " kept";
                }
        EXPECT_FALSE(game.GameOver);
    }
}

// Already uncovered cells, and the ring just outside the board, are left as
// they are.
TEST_F(OpeningTest, OpeningAnUncoveredCellOrTheRingChangesNothing) {
    // Cell (1,0) touches the one mine, so it opens as '1' and spreads no further. That leaves the
    // rest of the board covered, and anything opened by mistake stands out.
    dealRows({"*..", "...", "..."});
    reveal(1, 0);
    // The sentinel matches no slot and reads as '~'. If OpenArea drew this cell again, the '~'
    // would turn back into '1'.
    cellImage(1, 0).picture = sentinel;
    // First the uncovered cell, then ring cells to the left, right, above and below the 3 x 3
    // board, then two corners of the ring. Columns and rows -1 and 3 are each one step outside.
    const CellPos cells[] = {{1, 0}, {-1, 0}, {3, 1}, {1, -1}, {2, 3}, {-1, -1}, {3, 3}};
    for (const CellPos& cell : cells) {
        SCOPED_TRACE(::testing::PrintToString(cell));
        game.OpenArea(cell.column, cell.row);
        EXPECT_EQ(picture(), (std::vector<std::string>{"#~#", "###", "###"}));
    }
}

// Chording can open several mines at once: each shows as stepped on, the game
// is lost once, and under Allow continues each costs one mine.
TEST_F(OpeningTest, OpeningMinesLosesOnceOrCostsOneMineEach) {
    for (const bool allowContinues : {false, true}) {
        SCOPED_TRACE(allowContinues ? "Allow continues on" : "Allow continues off");
        // Set before the deal, so the whole round from dealRows to the last OpenArea runs under
        // one setting.
        game.options.allowContinues = allowContinues;
        dealRows({"*....", ".....", "....*"});
        platform.now = 100.0;
        game.StartClock();

        // Two different mines are opened and then the first one again. The repeat must cost
        // nothing: with Allow continues on, the two mines dealt go down to 0 and not to -1. With
        // it off, the second mine still has to show as Bombed although the first was stepped on
        // before it.
        game.OpenArea(0, 0);
        game.OpenArea(4, 2);
        game.OpenArea(0, 0);

        EXPECT_TRUE(shows(0, 0, SkinSlot::Bombed));
        EXPECT_TRUE(shows(4, 2, SkinSlot::Bombed));
        EXPECT_TRUE(game.grids.Revealed(0, 0));
        EXPECT_TRUE(game.grids.Revealed(4, 2));
        if (allowContinues) {
            EXPECT_FALSE(game.GameOver);
            EXPECT_TRUE(game.Playing);
            EXPECT_EQ(game.counters.MinesLeft, 0);
            EXPECT_EQ(minesShown(), "000");
        } else {
            EXPECT_TRUE(game.GameOver);
            EXPECT_FALSE(game.Playing);
            // A lost game takes no mines off the counter, so both mines dealt are still counted.
            EXPECT_EQ(game.counters.MinesLeft, 2);
            EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmileyDead()));
        }
    }
}

// Case A, covered: the first matching rule wins.
TEST_F(OpeningTest, CoveredCellPictureDuringAGame) {
    // The fields describe the centre cell of a 3 x 3 board, apart from pointerOffBoard and
    // showMines, which hold for the whole game.
    struct Case {
        const char* name;
        bool mine, flagged, questioned, pressed, pointerOffBoard, showMines;
        SkinSlot expected;
    };
    // Rows that set several fields fix the order of the rules. A flag beats both a press and Show
    // Mines, a question mark and a press each beat Show Mines, and a press counts only while the
    // pointer is on the board.
    const Case cases[] = {
        {"plain", false, false, false, false, false, false, SkinSlot::Button},
        {"mine", true, false, false, false, false, false, SkinSlot::Button},
        {"mine under Show Mines", true, false, false, false, false, true, SkinSlot::Mine},
        {"question mark", false, false, true, false, false, false, SkinSlot::QuestionMark},
        {"question mark on a mine under Show Mines", true, false, true, false, false, true,
         SkinSlot::QuestionMark},
        {"flag", false, true, false, false, false, false, SkinSlot::Flag},
        {"flag on a pressed cell", false, true, false, true, false, false, SkinSlot::Flag},
        {"flag on a mine under Show Mines", true, true, false, false, false, true,
         SkinSlot::Flag},
        {"pressed", false, false, false, true, false, false, SkinSlot::ButtonPress},
        {"pressed mine under Show Mines", true, false, false, true, false, true,
         SkinSlot::ButtonPress},
        {"pressed question mark", false, false, true, true, false, false,
         SkinSlot::QuestionPress},
        {"pressed, pointer off the board", false, false, false, true, true, false,
         SkinSlot::Button},
        {"pressed question mark, pointer off the board", false, false, true, true, true, false,
         SkinSlot::QuestionMark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRows({"...", c.mine ? ".*." : "...", "..."});
        game.ShowMines = c.showMines;
        // Flag and question mark are written straight into the grids, not through flag() or
        // question(), because those would draw the cell before the rest of the case is set up.
        game.grids.Flagged(1, 1) = c.flagged;
        game.grids.Questioned(1, 1) = c.questioned;
        // A case without a press puts the pressed cell at (0,0), so the centre must compare its
        // own index and not just see that some cell is pressed.
        game.input.PressedCell = c.pressed ? cellIndex(1, 1) : cellIndex(0, 0);
        game.input.PointerOffBoard = c.pointerOffBoard;
        // With the sentinel in place, a matching slot afterwards proves that this DrawCell call
        // drew the cell, not the deal before it.
        cellImage(1, 1).picture = sentinel;
        game.DrawCell(cellIndex(1, 1));
        EXPECT_EQ(slotShown(1, 1), c.expected);
        EXPECT_FALSE(game.grids.Revealed(1, 1));
        // Cleared here because the next dealRows runs before the next case sets its own values.
        game.ShowMines = false;
        game.input.PointerOffBoard = false;
    }
}

// Case A, uncovered: a count shows its number, whatever it is.
TEST_F(OpeningTest, UncoveredCellShowsItsCount) {
    // Count 0 is left out: a blank cell opens its neighbours, which would break the check that a
    // number opens nothing else.
    for (int count = 1; count <= 8; ++count) {
        SCOPED_TRACE("count " + std::to_string(count));
        std::vector<std::string> rows = {"...", "...", "..."};
        // Puts mines on the first count neighbours of the centre (1,1). A count of 3 uses entries
        // 0 to 2 of the order, and 8 fills the whole ring.
        for (int k = 0; k < count; ++k)
            rows[1 + kNeighbourOrder[k].dr][1 + kNeighbourOrder[k].dc] = '*';
        dealRows(rows);
        reveal(1, 1);
        // Relies on Num0 to Num8 having consecutive slot numbers, so count 3 is Num0 + 3.
        EXPECT_EQ(slotShown(1, 1), static_cast<SkinSlot>(slotIndex(SkinSlot::Num0) + count));
        EXPECT_FALSE(game.GameOver);
        EXPECT_EQ(picture()[0], "###") << "a number opens nothing else";
    }
}

// A blank cell whose neighbours were opened is not opened or drawn again, and
// a cell whose value is being built is not drawn.
TEST_F(OpeningTest, DrawingAnExpandedOrUnbuiltCellChangesNothing) {
    dealRows({"....", "....", "...*"});
    // The only mine is far off in the corner (3,2), so (0,0) is blank and opening it also opens
    // (1,0). Both then get a sentinel: the first shows whether the cell itself is drawn again, the
    // second whether its neighbours are.
    reveal(0, 0);
    ASSERT_TRUE(game.grids.Expanded(0, 0));
    cellImage(0, 0).picture = sentinel;
    cellImage(1, 0).picture = sentinel;
    game.DrawCell(cellIndex(0, 0));
    EXPECT_EQ(cellImage(0, 0).picture, sentinel);
    EXPECT_EQ(cellImage(1, 0).picture, sentinel);

    dealRows({"....", "....", "...*"});
    // Puts the cell in a state that play does not leave standing, uncovered but without a value
    // yet. DrawCell must not take kCleared for a blank, or it would open the neighbours, which the
    // check on (0,0) would show.
    game.grids.Board(1, 1) = kCleared;
    game.grids.Revealed(1, 1) = true;
    cellImage(1, 1).picture = sentinel;
    game.DrawCell(cellIndex(1, 1));
    EXPECT_EQ(cellImage(1, 1).picture, sentinel);
    EXPECT_FALSE(game.grids.Revealed(0, 0)) << "nothing opened";
}

// Stepping on a mine loses, unless the mine already shows as stepped on (it
// is only being drawn again).
TEST_F(OpeningTest, SteppingOnAMineLosesOnlyTheFirstTime) {
    dealRows({"*..", "...", "..."});
    // Sets the grid and the picture by hand and does not use reveal(), since reveal() would draw a
    // covered mine and lose the game at once. Here only the picture tells DrawCell that the mine
    // was stepped on before.
    game.grids.Revealed(0, 0) = true;
    cellImage(0, 0).picture = game.pictures.bmpBombed();
    game.DrawCell(cellIndex(0, 0));
    EXPECT_FALSE(game.GameOver) << "already stepped on";

    // The new deal covers the mine again. This time Revealed is set while the picture is still
    // that of a covered cell, so the draw counts as the first step.
    dealRows({"*..", "...", "..."});
    reveal(0, 0);
    EXPECT_TRUE(shows(0, 0, SkinSlot::Bombed));
    EXPECT_TRUE(game.GameOver);
}

// Cases B and C: after the game only mines are drawn again.
TEST_F(OpeningTest, CellPictureAfterTheGame) {
    enum class End { Lost, Won };
    struct Case {
        const char* name;
        End end;
        bool mine, revealed, flagged;
        std::optional<SkinSlot> expected;  // nothing: the cell keeps its picture
    };
    // After a loss a flagged mine keeps its picture, while after a win it is drawn as a flag like
    // the other mines. Safe cells are left alone in both endings.
    const Case cases[] = {
        {"lost, covered mine", End::Lost, true, false, false, SkinSlot::Mine},
        {"lost, stepped-on mine", End::Lost, true, true, false, SkinSlot::Bombed},
        {"lost, flagged mine", End::Lost, true, false, true, std::nullopt},
        {"lost, covered safe cell", End::Lost, false, false, false, std::nullopt},
        {"lost, uncovered safe cell", End::Lost, false, true, false, std::nullopt},
        {"lost, flagged safe cell", End::Lost, false, false, true, std::nullopt},
        {"won, covered mine", End::Won, true, false, false, SkinSlot::Flag},
        {"won, flagged mine", End::Won, true, false, true, SkinSlot::Flag},
        {"won, stepped-on mine", End::Won, true, true, false, SkinSlot::Flag},
        {"won, covered safe cell", End::Won, false, false, false, std::nullopt},
        {"won, uncovered safe cell", End::Won, false, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The centre cell is the one drawn; with no mine it holds a count of 1.
        dealRows({"*..", c.mine ? ".*." : "...", "..."});
        game.grids.Revealed(1, 1) = c.revealed;
        game.grids.Flagged(1, 1) = c.flagged;
        // The ending is set by hand, with exactly one of the two true. Playing to a real end could
        // draw other cells, and the check on the top row would mean nothing.
        game.GameOver = c.end == End::Lost;
        game.WinGame = c.end == End::Won;
        // Where no picture is expected, the sentinel must still be there. Where one is expected,
        // it must have been replaced.
        cellImage(1, 1).picture = sentinel;
        game.DrawCell(cellIndex(1, 1));
        if (c.expected)
            EXPECT_EQ(slotShown(1, 1), *c.expected);
        else
            EXPECT_EQ(cellImage(1, 1).picture, sentinel);
        // The drawn cell lies in row 1. Row 0 holds a mine at (0,0), which would show if DrawCell
        // went on to draw the other mines.
        EXPECT_EQ(picture()[0], "###") << "no other cell is drawn";
        // Both are cleared so that the next board is not dealt into a finished game.
        game.GameOver = false;
        game.WinGame = false;
    }
}

}  // namespace
}  // namespace quarnel::testing

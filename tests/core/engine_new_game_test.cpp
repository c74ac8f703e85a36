// Starting games: the deal, what a new game resets, the images of a
// previous board, Replay and the bare re-deal used by the 3BV search.

#include "analysis/statistics.h"
#include "core/game_fixture.h"
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// A count from 0 to 998 as the counters show it.
std::string counterDigits(int value) {
    // The value must print in at most three characters: size() is unsigned, so a longer text would
    // make 3 minus its size wrap to a huge padding length. For example, 40 gives "40", one zero is
    // put in front, and the result is "040"; 5 becomes "005".
    std::string text = std::to_string(value);
    return std::string(3 - text.size(), '0') + text;
}

// Builds the trace label that tells one board case from another in a failure message, e.g. 30, 16
// and 99 give "30x16/99".
std::string sizeName(int width, int height, int mines) {
    return std::to_string(width) + "x" + std::to_string(height) + "/" + std::to_string(mines);
}

// Base of the replay and SetMines fixtures further down too, so a change to these helpers changes
// what those tests accept.
class NewGameTest : public GameFixture {
protected:
    // Everything a fresh deal guarantees: the mines, the list that names them,
    // the counts, and every cell covered and drawn covered.
    void expectFreshDeal() {
        // Read straight from the board, independently of the stored list. The comparison below
        // sorts only the list, so it relies on these cells arriving in CellPos order.
        const std::vector<CellPos> mines = minesOnBoard();
        // A failed ASSERT leaves this helper only, not the test that called it. A caller that
        // should stop must ask HasFatalFailure itself.
        ASSERT_EQ(mines.size(), static_cast<std::size_t>(game.NumMines));
        std::vector<CellPos> list = mineList();
        ASSERT_EQ(list.size(), static_cast<std::size_t>(game.NumMines));
        // The list keeps the order of dealing, so the copy is sorted before it is compared. With
        // equal sizes already established, a cell listed twice or missing makes the two differ.
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, mines) << "the mine list names exactly the mines, each once";
        // Compares the counts held by the game with counts worked out separately from the mines,
        // so wrong neighbour arithmetic shows even when the mines are right.
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
        for (int c = 0; c < game.BWidth; ++c)
            for (int r = 0; r < game.BHeight; ++r) {
                SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                EXPECT_FALSE(game.grids.Revealed(c, r));
                EXPECT_FALSE(game.grids.Flagged(c, r));
                EXPECT_FALSE(game.grids.Questioned(c, r));
                EXPECT_FALSE(game.grids.Expanded(c, r));
                EXPECT_TRUE(cellImage(c, r).visible);
                EXPECT_TRUE(cellImage(c, r).enabled);
                EXPECT_TRUE(shows(c, r, SkinSlot::Button));
            }
    }

    // Keeps the order of the image array, so an entry can be found by cellIndex. Taking one list
    // before and one after an operation shows which images it redrew.
    std::vector<PictureRef> cellPictures() const {
        std::vector<PictureRef> pictures;
        for (const ImageControl& image : game.controls.imgCell) pictures.push_back(image.picture);
        return pictures;
    }
};

TEST_F(NewGameTest, RandomDealPlacesExactlyTheMineCountOnEverySize) {
    // The dense entries sit on the 95 % limit: 1x40 allows 38 mines, 12x10 allows 114, 39x40
    // allows 1482 and 40x40 allows 1520. On 2x2 the limit is 3.8, so 3 mines are used, and on 1x1
    // it is 0.95, which leaves none.
    struct Size {
        int width, height, mines;
    };
    // Up to the largest board and the 95 % limit, where the last mines need
    // many retries.
    const Size sizes[] = {{1, 1, 0},    {2, 2, 3},   {8, 8, 10},  {30, 16, 99},    {12, 10, 114},
                          {1, 40, 38},  {40, 1, 38}, {40, 40, 0}, {40, 40, 1520}, {39, 40, 1482}};
    constexpr int kSeeds = 12;
    for (const Size& s : sizes) {
        SCOPED_TRACE(sizeName(s.width, s.height, s.mines));
        // Sets the dimensions and the mine count once; the Restart calls in the seed loop then
        // deal again on a board of this size.
        dealRandom(s.width, s.height, s.mines);
        expectFreshDeal();
        for (int seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            // Both the seed and the clock feed the deal, so both are fixed before Restart. A
            // failing board can then be produced again from the seed number in the trace.
            platform.random().seed(static_cast<std::uint64_t>(seed) * 7919u);
            platform.now = 3600.0 + seed * 13.7;
            game.Restart(MineSource::random);
            expectFreshDeal();
            // Needed because a fatal failure inside expectFreshDeal returns only from that helper;
            // without this the remaining seeds and sizes would still run.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// The deal is the generator's draws taken in order: each mine gets the next
// cell drawn (its column first, then its row) that holds no mine yet, and a
// cell drawn again is passed over for the same mine. A board depends on
// nothing else, and the generator is left just past the last draw.
TEST_F(NewGameTest, RandomDealTakesTheDrawsInOrderAndPassesOverTakenCells) {
    struct Size {
        int width, height, mines;
    };
    // The 1x40 board with 38 mines ends with two free cells, so its last draws mostly hit taken
    // cells and the passing-over rule is really exercised.
    const Size sizes[] = {{8, 8, 10}, {30, 16, 99}, {1, 40, 38}, {40, 40, 1520}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(sizeName(s.width, s.height, s.mines));
        dealRandom(s.width, s.height, s.mines);
        for (int seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            platform.random().seed(static_cast<std::uint64_t>(seed) * 104729u);
            platform.now = 1234.5 + seed;
            // A copy, made after seeding and before Restart, so both generators start from the
            // same state and drawing from this one does not advance the game's.
            RandomSource expected = platform.random();
            // Restart mixes the clock in before its first draw. The copy must do the same with the
            // same time, or the two sequences part at once.
            expected.mixClock(platform.now);
            std::vector<CellPos> drawn;
            std::set<CellPos> taken;
            // Counts mines placed, not draws made, so a repeated cell costs a draw but brings the
            // loop no nearer its end.
            while (drawn.size() < static_cast<std::size_t>(s.mines)) {
                const RandomSource::Cell cell = expected.cellBelow(s.width, s.height);
                const CellPos at{cell.column, cell.row};
                // insert reports false in second for a cell already present. Draws of (3,1),
                // (3,1), (0,5) therefore give the list (3,1), (0,5) after three draws.
                if (taken.insert(at).second) drawn.push_back(at);
            }
            game.Restart(MineSource::random);
            // Compared unsorted on purpose: the order of the list is part of the rule being
            // checked, not just the set of cells.
            EXPECT_EQ(mineList(), drawn);
            // The next value matches when both generators have made the same number of draws. One
            // draw too many or too few during the deal would shift it, even with the right mines
            // on the board.
            EXPECT_EQ(platform.random().next(), expected.next());
        }
    }
}

TEST_F(NewGameTest, CoveredMinesAreDrawnOnlyUnderShowMines) {
    for (const bool showMines : {false, true}) {
        SCOPED_TRACE(showMines ? "Show Mines on" : "Show Mines off");
        // Has to be set before the deal, because the pictures are chosen while dealing.
        game.ShowMines = showMines;
        dealRandom(16, 16, 40);
        for (int c = 0; c < 16; ++c)
            for (int r = 0; r < 16; ++r) {
                const bool mine = game.grids.Board(c, r) == kMine;
                // With the option off a mine must look exactly like any other covered cell; with
                // it on, only cells holding kMine may differ from the button.
                EXPECT_EQ(slotShown(c, r),
                          mine && showMines ? SkinSlot::Mine : SkinSlot::Button)
                    << "cell " << c << "," << r;
            }
    }
}

// Everything a game leaves behind is reset by each way of starting a new one;
// Restart alone leaves the game flags and the counters' pictures to its callers.
TEST_F(NewGameTest, NewGameResetsTheGameState) {
    // The three ways to start a game are run against the same used-up state, so what they share
    // and where they differ is checked by one body of code.
    enum class Entry { NewBoard, New, Restart };
    struct Case {
        const char* name;
        Entry entry;
    };
    const Case cases[] = {{"NewBoard", Entry::NewBoard}, {"New", Entry::New},
                          {"Restart", Entry::Restart}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three mines, at column and row (0,0), (3,3) and (7,7). The counter checks after the new
        // deal expect this same number.
        dealRows({"*.......", "........", "........", "...*....", "........", "........",
                  "........", ".......*"});
        // A game in progress with marks, a running clock and counted clicks.
        platform.now = 50.0;
        game.StartClock();
        reveal(7, 0);
        flag(0, 0);
        question(3, 3);
        game.grids.Expanded(5, 5) = true;
        // These fields are written directly so that each holds something other than its reset
        // value; a field that was already zero would pass without having been reset.
        game.gameClock.TimeTenths = 57;
        game.gameClock.sngTime = 5.7f;
        game.gameClock.LastTickTime = 5.7f;
        game.gameClock.ShownSeconds = 6;
        // Three mines less the one flag set above.
        game.counters.MinesLeft = 2;
        game.input.PressedCell = cellIndex(4, 4);
        game.input.PointerCell = cellIndex(2, 2);
        game.input.LastPointerCell = cellIndex(2, 3);
        game.counters.intLeftClicks = 4;
        game.counters.intMiddleClicks = 5;
        game.counters.intRightClicks = 6;
        game.Statistics().lblLeftClicks = "4";
        game.Statistics().lblMiddleClicks = "5";
        game.Statistics().lblRightClicks = "6";
        game.controls.imgStart.picture = game.pictures.bmpSmileyDead();
        game.controls.imgA.picture = game.imgOffWhite;
        game.ReaderBoard = true;
        // Guards the setup: if the game and its timer were not running here, the checks that they
        // stop would prove nothing.
        ASSERT_TRUE(game.Playing);
        ASSERT_TRUE(game.controls.tmrTime.enabled);

        switch (c.entry) {
            case Entry::NewBoard: game.NewBoard(MineSource::random); break;
            case Entry::New: game.New_Click(); break;
            case Entry::Restart: game.Restart(MineSource::random); break;
        }

        expectFreshDeal();
        EXPECT_FALSE(game.controls.tmrTime.enabled);
        // Back to the full three, since the flag that had lowered it to 2 is gone.
        EXPECT_EQ(game.counters.MinesLeft, 3);
        EXPECT_EQ(game.gameClock.TimeTenths, 0);
        EXPECT_EQ(game.gameClock.ShownSeconds, 0);
        EXPECT_EQ(game.gameClock.StartTime, 0.0f);
        EXPECT_EQ(game.gameClock.LastTickTime, 0.0f);
        EXPECT_EQ(game.gameClock.sngTime, 0.0f);
        // -1 stands for no pressed cell. Zero would not do, as it is itself a cell index.
        EXPECT_EQ(game.input.PressedCell, -1);
        EXPECT_EQ(game.counters.intLeftClicks, 0);
        EXPECT_EQ(game.counters.intMiddleClicks, 0);
        EXPECT_EQ(game.counters.intRightClicks, 0);
        EXPECT_EQ(game.Statistics().lblLeftClicks, "0");
        EXPECT_EQ(game.Statistics().lblMiddleClicks, "0");
        EXPECT_EQ(game.Statistics().lblRightClicks, "0");
        EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmiley()));
        EXPECT_EQ(game.controls.imgA.picture, game.imgWhite);
        EXPECT_FALSE(game.ReaderBoard);
        EXPECT_FALSE(game.GameOver);
        EXPECT_FALSE(game.WinGame);
        // Playing was true before the switch, so finding it still true shows that Restart did not
        // touch it. The callers that clear it also redraw the digits, which is why the counter
        // pictures are checked only in the other branch.
        if (c.entry == Entry::Restart) {
            EXPECT_TRUE(game.Playing) << "Restart leaves the game flags to its callers";
        } else {
            EXPECT_FALSE(game.Playing);
            EXPECT_EQ(minesShown(), "003");
            EXPECT_EQ(timeShown(), "000");
        }
        // Only NewBoard is held to resetting the pointer cells; for the other two entries the test
        // leaves their values open.
        if (c.entry == Entry::NewBoard) {
            EXPECT_EQ(game.input.PointerCell, 0);
            EXPECT_EQ(game.input.LastPointerCell, 0);
        }
        // Stepping off the switch's board for the next case.
        game.Playing = false;
    }
}

TEST_F(NewGameTest, SmallerBoardHidesAndDisablesTheImagesItDoesNotCover) {
    // Order matters: the 30x16 board must come first, so that the 8x8 board has images to put
    // away.
    game.Expert_Click();
    game.Beginner_Click();
    // Walks the largest possible board, not just the larger of the two, to reach images that
    // neither board used.
    for (int c = 0; c < 40; ++c)
        for (int r = 0; r < 40; ++r) {
            SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
            const ImageControl& image = cellImage(c, r);
            const bool onBoard = c < 8 && r < 8;
            // The previous board's columns go for all 40 rows.
            const bool previousOnly = (c >= 8 && c < 30) || (c < 8 && r >= 8 && r < 16);
            if (onBoard) {
                EXPECT_TRUE(image.visible);
                EXPECT_TRUE(image.enabled);
            } else if (previousOnly) {
                // Cell (10,35) lands here although the 30x16 board never reached row 35, because
                // columns 8 to 29 are put away over their full height. Cell (3,20) does not: its
                // column stays in use and only rows 8 to 15 are put away there.
                EXPECT_FALSE(image.visible);
                EXPECT_FALSE(image.enabled);
            } else {
                EXPECT_FALSE(image.picture) << "never part of a board";
            }
        }

    // Growing again must undo the hiding: images switched off by the small board have to come back
    // visible, enabled and drawn covered.
    game.Expert_Click();
    for (int c = 0; c < 30; ++c)
        for (int r = 0; r < 16; ++r) {
            EXPECT_TRUE(cellImage(c, r).visible) << "cell " << c << "," << r;
            EXPECT_TRUE(cellImage(c, r).enabled) << "cell " << c << "," << r;
            EXPECT_TRUE(shows(c, r, SkinSlot::Button)) << "cell " << c << "," << r;
        }
}

// A new game may enter a best time again, unless an unfair option stays on.
TEST_F(NewGameTest, NewGameClearsCheatedOnlyWithoutUnfairOptions) {
    struct Case {
        bool allowContinues, showMines, cheatedBefore, cheatedAfter;
    };
    // The rows amount to this: Cheated stays true only if it was true and at least one of the two
    // options is on. The last two rows show that an option alone does not set it at a new game.
    const Case cases[] = {
        {false, false, true, false}, {true, false, true, true},  {false, true, true, true},
        {true, true, true, true},    {true, false, false, false}, {false, true, false, false},
    };
    dealRandom(8, 8, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Allow continues ") + (c.allowContinues ? "on" : "off") +
                     ", Show Mines " + (c.showMines ? "on" : "off") + ", Cheated before " +
                     (c.cheatedBefore ? "true" : "false"));
        game.options.allowContinues = c.allowContinues;
        game.ShowMines = c.showMines;
        game.Cheated = c.cheatedBefore;
        // Options and flag must be in place before this call, since it is here that the flag is
        // kept or cleared.
        game.Restart(MineSource::random);
        EXPECT_EQ(static_cast<bool>(game.Cheated), c.cheatedAfter);
    }
}

// Only a hand-made board file can name a cell twice; the board must still
// end with the full count of distinct mines.
TEST_F(NewGameTest, StoredListNamingACellTwiceStillGivesDistinctMines) {
    // The repeated entries must be replaced by other cells. The first list has 4 entries but 3
    // distinct cells, so one is replaced; the second has 5 entries and needs two; the third has 8
    // equal entries on nine cells, so seven are replaced and one cell stays free.
    struct Case {
        const char* name;
        int width, height;
        std::vector<CellPos> list;
    };
    const Case cases[] = {
        {"one repeat", 5, 5, {{1, 1}, {1, 1}, {2, 3}, {4, 4}}},
        {"repeats later in the list", 5, 5, {{0, 0}, {2, 3}, {4, 4}, {2, 3}, {0, 0}}},
        {"every entry the same cell, board nearly full", 3, 3,
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealMines(c.width, c.height, c.list);
        const std::vector<CellPos> mines = minesOnBoard();
        // Measured against the length of the list, repeats included, and not against its number of
        // distinct cells.
        EXPECT_EQ(mines.size(), c.list.size());
        EXPECT_EQ(game.grids.Board(c.list[0].column, c.list[0].row), kMine)
            << "the first entry is taken as stored";
        std::vector<CellPos> list = mineList();
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, mines) << "the list is rewritten to the mines actually placed";
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
    }
}

class ReplayTest : public NewGameTest {
protected:
    // Five mines, at column and row (0,0), (2,2), (6,4), (1,6) and (7,7). Tests below rely on
    // (0,0) being a mine and on (4,4) and (4,5) being free.
    const std::vector<std::string> rows = {
        "*.......", "........", "..*.....", "........",
        "......*.", "........", ".*......", ".......*",
    };
};

TEST_F(ReplayTest, ReplayBeforeTheFirstClickDoesNothing) {
    dealRows(rows);
    flag(4, 4);
    // Five mines less the flag just set. A replay would put this back to 5 and remove the flag, so
    // both reveal an unwanted deal.
    game.counters.MinesLeft = 4;
    const std::vector<std::string> before = picture();
    const std::vector<CellPos> list = mineList();

    // The clock has not been started and no end flag is set, which is what makes this a board
    // before its first click.
    game.mnuRestart_Click();

    EXPECT_EQ(picture(), before);
    EXPECT_EQ(mineList(), list);
    EXPECT_TRUE(game.grids.Flagged(4, 4));
    EXPECT_EQ(game.counters.MinesLeft, 4);
    EXPECT_FALSE(game.Cheated);
    EXPECT_FALSE(game.menu.LoadBoard.checked);
    EXPECT_FALSE(game.Playing);
}

TEST_F(ReplayTest, ReplayDealsTheSameMinesAfterAnyStartedGame) {
    enum class End { Playing, Lost, Won };
    struct Case {
        const char* name;
        End end;
        bool fromList;  // dealt from a known list, or at random
    };
    const Case cases[] = {
        {"during a game", End::Playing, true},
        {"after a loss", End::Lost, true},
        {"after a win", End::Won, true},
        {"random board after a loss", End::Lost, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fromList)
            dealRows(rows);
        else
            dealRandom(16, 16, 40);
        // The board and the list are both recorded before Replay. The list is later compared
        // unsorted, so the order of the mines has to survive as well.
        const std::vector<CellPos> dealt = minesOnBoard();
        const std::vector<CellPos> list = mineList();

        platform.now = 200.0;
        game.StartClock();
        flag(dealt[0].column, dealt[0].row);
        game.gameClock.TimeTenths = 57;
        // Exactly one of the three flags is set in each case, replacing what StartClock left.
        // Replay has to accept any of them as a started game.
        game.Playing = c.end == End::Playing;
        game.GameOver = c.end == End::Lost;
        game.WinGame = c.end == End::Won;
        // Cleared so that finding it true afterwards can only come from Replay.
        game.Cheated = false;
        // Another deal in between must not reach the replayed board.
        platform.random().seed(99);

        game.mnuRestart_Click();

        EXPECT_EQ(minesOnBoard(), dealt);
        EXPECT_EQ(mineList(), list);
        expectFreshDeal();
        EXPECT_FALSE(game.Playing);
        EXPECT_FALSE(game.GameOver);
        EXPECT_FALSE(game.WinGame);
        EXPECT_EQ(game.gameClock.TimeTenths, 0);
        EXPECT_EQ(timeShown(), "000");
        // The pictures must show the full count despite the earlier flag: "005" for the listed
        // board and "040" for the random one.
        EXPECT_EQ(minesShown(), counterDigits(game.NumMines));
        EXPECT_EQ(game.counters.MinesLeft, game.NumMines);
        EXPECT_TRUE(game.Cheated) << "a replayed board never enters a best time";
        EXPECT_FALSE(game.menu.LoadBoard.checked);
    }
}

// The first click moves a mine off the clicked cell in Board only; Replay
// deals from the list and so puts the mine back.
TEST_F(ReplayTest, ReplayPutsBackAMineTheFirstClickMoved) {
    dealRows(rows);
    const std::vector<CellPos> dealt = minesOnBoard();
    // Imitates the move by hand: the mine at (0,0) goes to the free cell (4,5), so the total stays
    // five while the mine list still names (0,0).
    game.grids.Board(0, 0) = 0;
    game.grids.Board(4, 5) = kMine;
    // The counts around both cells are now stale and are worked out again. Mines are skipped,
    // because writing a count over kMine would delete them.
    for (int c = 0; c < game.BWidth; ++c)
        for (int r = 0; r < game.BHeight; ++r)
            if (game.grids.Board(c, r) != kMine)
                game.grids.Board(c, r) = static_cast<std::int16_t>(referenceCount(c, r));
    platform.now = 10.0;
    game.StartClock();
    reveal(0, 0);

    game.mnuRestart_Click();

    EXPECT_EQ(minesOnBoard(), dealt);
    EXPECT_EQ(game.grids.Board(0, 0), kMine);
    EXPECT_NE(game.grids.Board(4, 5), kMine);
    // Also proves that board and list agree again, which they did not while the mine was moved.
    expectFreshDeal();
}

class SetMinesTest : public NewGameTest {};

// The 3BV search re-deals in a tight loop on a board New has just reset: only
// the mines and counts change, and pictures only under Show Mines.
TEST_F(SetMinesTest, RedealsMinesAndTouchesNothingElse) {
    struct Case {
        int width, height, mines;
        bool showMines;
    };
    const Case cases[] = {
        {8, 8, 10, false}, {8, 8, 10, true}, {40, 40, 1520, false}, {30, 16, 99, true},
        {5, 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sizeName(c.width, c.height, c.mines) +
                     (c.showMines ? " Show Mines on" : " Show Mines off"));
        // The first deal is made with the option off, so every cell starts with a covered picture.
        // Any mine picture found later must then come from SetMines.
        game.ShowMines = false;
        dealRandom(c.width, c.height, c.mines);
        game.ShowMines = c.showMines;
        // Cell states a running game would have, which SetMines must keep.
        for (int col = 0; col < c.width; ++col)
            for (int r = 0; r < c.height; ++r) {
                // The differing remainders give each array its own pattern of set and clear cells,
                // so clearing one array or mixing up two of them would show.
                game.grids.Revealed(col, r) = (col + r) % 4 == 0;
                game.grids.Flagged(col, r) = (col + 2 * r) % 7 == 1;
                game.grids.Questioned(col, r) = (col * r) % 5 == 2;
                game.grids.Expanded(col, r) = (col + r) % 8 == 0;
            }
        game.Playing = true;
        game.Cheated = true;
        game.counters.MinesLeft = 17;
        game.gameClock.TimeTenths = 123;
        game.counters.intLeftClicks = 3;
        game.controls.tmrTime.enabled = true;
        // auto without a reference makes these copies, so they keep the values from before the
        // deals while the game's own arrays may change.
        const auto revealed = game.grids.Revealed;
        const auto flagged = game.grids.Flagged;
        const auto questioned = game.grids.Questioned;
        const auto expanded = game.grids.Expanded;
        const std::vector<PictureRef> before = cellPictures();
        const std::vector<CellPos> oldMines = minesOnBoard();

        // A board without mines cannot change, so that case starts out as satisfied.
        bool changed = c.mines == 0;
        // Gathers the mines of all four rounds. SetMines does not cover the mines of the deal
        // before, so under Show Mines a mine from the first round is still drawn after the last.
        std::set<CellPos> everMine;
        for (int round = 0; round < 4; ++round) {
            platform.random().seed(static_cast<std::uint64_t>(round) + 1000u);
            game.SetMines();
            const std::vector<CellPos> mines = minesOnBoard();
            ASSERT_EQ(mines.size(), static_cast<std::size_t>(c.mines));
            std::vector<CellPos> list = mineList();
            std::sort(list.begin(), list.end());
            EXPECT_EQ(list, mines);
            // One differing round is enough; a single deal might by chance repeat the old mines.
            if (mines != oldMines) changed = true;
            everMine.insert(mines.begin(), mines.end());
            ASSERT_EQ(countsPicture(), referenceCountsPicture());
        }
        EXPECT_TRUE(changed) << "SetMines deals fresh mines";

        // Runs from -1 up to and including the width and height, so the border ring must be left
        // alone too.
        for (int col = -1; col <= c.width; ++col)
            for (int r = -1; r <= c.height; ++r) {
                ASSERT_EQ(game.grids.Revealed(col, r).raw(), revealed(col, r).raw());
                ASSERT_EQ(game.grids.Flagged(col, r).raw(), flagged(col, r).raw());
                ASSERT_EQ(game.grids.Questioned(col, r).raw(), questioned(col, r).raw());
                ASSERT_EQ(game.grids.Expanded(col, r).raw(), expanded(col, r).raw());
            }
        EXPECT_TRUE(game.Playing);
        EXPECT_TRUE(game.Cheated);
        EXPECT_EQ(game.counters.MinesLeft, 17);
        EXPECT_EQ(game.gameClock.TimeTenths, 123);
        EXPECT_EQ(game.counters.intLeftClicks, 3);
        EXPECT_TRUE(game.controls.tmrTime.enabled);

        // Under Show Mines each deal draws its own mines and nothing else;
        // otherwise nothing is drawn at all.
        const std::vector<PictureRef> after = cellPictures();
        // Covers the images of the largest board, so drawing outside the current one is noticed as
        // well.
        for (int col = 0; col < 40; ++col)
            for (int r = 0; r < 40; ++r) {
                const auto index = static_cast<std::size_t>(cellIndex(col, r));
                // With the option off the first condition fails for every cell, so even cells that
                // held a mine must keep their earlier picture.
                if (c.showMines && everMine.count({col, r}) != 0)
                    EXPECT_TRUE(shows(col, r, SkinSlot::Mine)) << "cell " << col << "," << r;
                else
                    EXPECT_EQ(after[index], before[index]) << "cell " << col << "," << r;
            }
        game.Playing = false;
    }
}

}  // namespace
}  // namespace quarnel::testing

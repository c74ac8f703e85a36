// The end of a game: the lost board, stepping on mines under Allow
// continues, the won board and the best-time decision.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Plays small known boards to their end and compares the drawn cells, the counters and the dialogs
// shown with what is expected. A loss comes from revealing a mine, while a win is declared by
// calling the game's win step directly once the board is ready. Redraws are checked apart from
// play, because drawing must follow the cell states without changing them. The cases of a test
// share one game, so each deals a new board and resets the options, flags and platform records it
// depends on.
class GameEndTest : public GameFixture {
protected:
    // Uncovers every safe cell the way clicks would, opening blank regions.
    void clearSafeCells() {
        // Cells already uncovered are skipped, since one reveal of a blank cell may have opened
        // its whole region.
        for (int c = 0; c < game.BWidth; ++c)
            for (int r = 0; r < game.BHeight; ++r)
                if (game.grids.Board(c, r) != kMine && !game.grids.Revealed(c, r)) reveal(c, r);
    }

    // Looks through the windows shown since the list was last cleared, so a test that plays
    // several games has to clear it between them.
    bool congratulationsShown() const {
        return std::find(platform.shown.begin(), platform.shown.end(),
                         WindowId::Congratulations) != platform.shown.end();
    }
};

// Mines at (0,0), (3,0) and (1,2). The player flagged the mine at (0,0) and the
// safe cell (3,2), question-marked (2,1), uncovered (1,1) and stepped on (3,0).
TEST_F(GameEndTest, LostBoardShowsMinesWrongFlagsAndOptionallyCounts) {
    struct Case {
        const char* name;
        bool showNumbers, readerBoard;
        // One string for each row from the top, one character for each cell.
        std::vector<std::string> expected;
    };
    // Without numbers, the flag on (3,2) is marked 'X' as wrong and the unflagged mine at (1,2)
    // appears as '*'. With numbers, (3,2) touches no mine and becomes '.', (2,1) loses its
    // question mark to a 2, and the right flag at (0,0) stays.
    const Case cases[] = {
        {"plain", false, false, {"F##!", "#2?#", "#*#X"}},
        {"Show Numbers at end: counts cover wrong flags and question marks", true, false,
         {"F11!", "2221", "1*1."}},
        {"Show Numbers at end on a reader board shows no counts", true, true,
         {"F##!", "#2?#", "#*#X"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.options.showNumbers = c.showNumbers;
        dealRows({"*..*", "....", ".*.."});
        game.ReaderBoard = c.readerBoard;
        platform.now = 30.0;
        game.StartClock();
        flag(0, 0);
        flag(3, 2);
        question(2, 1);
        reveal(1, 1);
        // The moves so far must not have ended the game, or the step on the mine below would prove
        // nothing.
        ASSERT_FALSE(game.GameOver);

        reveal(3, 0);

        EXPECT_EQ(picture(), c.expected);
        EXPECT_TRUE(game.GameOver);
        EXPECT_FALSE(game.WinGame);
        EXPECT_FALSE(game.Playing);
        EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmileyDead()));
        EXPECT_TRUE(game.grids.Flagged(3, 2)) << "the end of the game changes no state";
        EXPECT_FALSE(game.grids.Revealed(2, 2));
        // Still the three mines that were dealt: a step that ends the game takes nothing off the
        // counter, unlike a step under Allow continues.
        EXPECT_EQ(game.counters.MinesLeft, 3);
    }
}

// A full redraw outside a lost game shows what play drew: flags stay flags and
// counts stay hidden, except in the editor with Show Numbers at end.
TEST_F(GameEndTest, RedrawOutsideALostGameShowsTheCellStates) {
    struct Case {
        const char* name;
        bool showMines, showNumbers, editMode;
        std::vector<std::string> expected;
    };
    // (3,0) and (1,2) are mines without a flag, so they appear once mines are shown. The wrong
    // flag on (3,2) stays 'F' until the editor draws counts, where it gives way to the blank. The
    // number option by itself changes nothing during a game.
    const Case cases[] = {
        {"during a game", false, false, false, {"F###", "#2?#", "###F"}},
        {"during a game with Show Numbers at end", false, true, false,
         {"F###", "#2?#", "###F"}},
        {"during a game under Show Mines", true, false, false, {"F##*", "#2?#", "#*#F"}},
        {"in the editor", true, false, true, {"F##*", "#2?#", "#*#F"}},
        {"in the editor with Show Numbers at end", true, true, true,
         {"F11*", "2221", "1*1."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.options.showNumbers = c.showNumbers;
        dealRows({"*..*", "....", ".*.."});
        platform.now = 30.0;
        game.StartClock();
        flag(0, 0);
        flag(3, 2);
        question(2, 1);
        reveal(1, 1);
        // Set after the moves, so play runs under the ordinary rules and only the redraw sees
        // these modes.
        game.ShowMines = c.showMines;
        game.EditMode = c.editMode;
        // Overwrites the pictures left by play, so what is read afterwards must come from the
        // redraw.
        for (int col = 0; col < 4; ++col)
            for (int r = 0; r < 3; ++r) cellImage(col, r).picture = sentinel;

        game.RedrawBoard();

        EXPECT_EQ(picture(), c.expected);
        EXPECT_FALSE(game.GameOver);
        EXPECT_TRUE(game.Playing);
        // The next case uses the same game and must play its moves without these modes.
        game.ShowMines = false;
        game.EditMode = false;
    }
}

TEST_F(GameEndTest, UnderAllowContinuesEachSteppedOnMineCostsOneMineOnce) {
    game.options.allowContinues = true;
    dealRows({"*...", "....", "...*"});
    platform.now = 30.0;
    game.StartClock();

    // The first of two mines: the counter drops from 2 to 1 and the game goes on with the rest of
    // the board covered.
    reveal(0, 0);
    EXPECT_TRUE(shows(0, 0, SkinSlot::Bombed));
    EXPECT_EQ(game.counters.MinesLeft, 1);
    EXPECT_EQ(minesShown(), "001");
    EXPECT_FALSE(game.GameOver);
    EXPECT_TRUE(game.Playing);
    EXPECT_FALSE(game.controls.imgStart.shows(game.pictures.bmpSmileyDead()));
    EXPECT_EQ(picture(), (std::vector<std::string>{"!###", "####", "####"}))
        << "the board is not revealed";

    // Drawn again, as by switching Show Mines, it costs nothing more.
    game.DrawCell(cellIndex(0, 0));
    game.ShowMines = true;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) game.DrawCell(cellIndex(c, r));
    game.ShowMines = false;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r) game.DrawCell(cellIndex(c, r));
    game.RedrawBoard();
    EXPECT_EQ(game.counters.MinesLeft, 1);
    EXPECT_TRUE(shows(0, 0, SkinSlot::Bombed));

    // The second mine takes the counter from 1 to 0, and even with no mine left to step on the
    // game is not lost.
    reveal(3, 2);
    EXPECT_EQ(game.counters.MinesLeft, 0);
    EXPECT_EQ(minesShown(), "000");
    EXPECT_FALSE(game.GameOver);
}

TEST_F(GameEndTest, WonBoardFlagsEveryMineNotSteppedOn) {
    for (const bool allowContinues : {false, true}) {
        SCOPED_TRACE(allowContinues ? "Allow continues, one mine stepped on" : "plain win");
        game.options.allowContinues = allowContinues;
        // Five mines on 8 by 8, at (0,0), (2,2), (6,4), (1,6) and (7,7).
        dealRows({"*.......", "........", "..*.....", "........", "......*.", "........",
                  ".*......", ".......*"});
        platform.now = 30.0;
        game.StartClock();
        // The step comes before the win, so the board then holds a mine already shown as exploded,
        // which must not be covered by a flag.
        if (allowContinues) reveal(2, 2);
        // One mine is flagged by the player beforehand, so the win also meets a flag that is
        // already in place.
        flag(1, 6);
        clearSafeCells();
        game.gameClock.TimeTenths = 345;
        // Taken with the numbers open and the game still running, to prove that winning redraws no
        // cell without a mine.
        const std::vector<std::string> before = picture();
        ASSERT_TRUE(game.Playing);

        game.GameWon();

        EXPECT_TRUE(game.WinGame);
        EXPECT_FALSE(game.GameOver);
        EXPECT_FALSE(game.Playing);
        EXPECT_EQ(game.gameClock.TimeTenths, 345) << "the time of the last tick is the game's time";
        // The counter ends at zero in both cases, whether the mines were flagged by the player, by
        // the win or stepped on.
        EXPECT_EQ(game.counters.MinesLeft, 0);
        EXPECT_EQ(minesShown(), "000");
        EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmileyWon()));
        EXPECT_EQ(game.controls.imgA.picture, game.imgOffWhite);
        const std::vector<std::string> after = picture();
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 8; ++r) {
                SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
                // In the second round this one mine keeps its exploded picture and gets no flag.
                const bool stepped = allowContinues && c == 2 && r == 2;
                if (game.grids.Board(c, r) != kMine) {
                    EXPECT_EQ(after[r][c], before[r][c]);
                } else if (stepped) {
                    EXPECT_FALSE(game.grids.Flagged(c, r));
                    EXPECT_EQ(after[r][c], '!');
                } else {
                    EXPECT_TRUE(game.grids.Flagged(c, r));
                    EXPECT_EQ(after[r][c], 'F');
                }
            }
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_FALSE(congratulationsShown()) << "a custom board has no record";
    }
}

// A record needs the checked level's best time beaten strictly; a game marked
// as cheated gets the message instead, and custom boards get nothing.
TEST_F(GameEndTest, BestTimeDecision) {
    // A win leads to exactly one of these; the message takes the place of the dialog when the
    // record does not count.
    enum class Outcome { Nothing, Congratulations, Message };
    struct Case {
        const char* name;
        int width, height, mines;
        int time;
        // Best times of the three levels in tenths, from Beginner to Expert. A 1 in another
        // level's place would block the record if the wrong one were read.
        int time1, time2, time3;
        bool cheated;
        Outcome outcome;
    };
    // The time must be lower than the record: 100 against 101 counts, 100 against 100 does not,
    // and 9999 against 9999 fails as well. The level comes from width, height and mines together,
    // so 16 by 30 is not the Expert board of 30 by 16.
    const Case cases[] = {
        {"Beginner faster than its record", 8, 8, 10, 100, 101, 1, 1, false,
         Outcome::Congratulations},
        {"Beginner equal to its record", 8, 8, 10, 100, 100, 9999, 9999, false, Outcome::Nothing},
        {"Beginner slower than its record", 8, 8, 10, 101, 100, 9999, 9999, false,
         Outcome::Nothing},
        {"Beginner is judged by Time1 only", 8, 8, 10, 100, 50, 9999, 9999, false,
         Outcome::Nothing},
        {"Intermediate, no record yet", 16, 16, 40, 500, 1, 9999, 1, false,
         Outcome::Congratulations},
        {"Expert faster but cheated", 30, 16, 99, 100, 9999, 9999, 200, true, Outcome::Message},
        {"Expert equal and cheated", 30, 16, 99, 200, 9999, 9999, 200, true, Outcome::Nothing},
        {"Expert at the clock's ceiling", 30, 16, 99, 9999, 9999, 9999, 9999, false,
         Outcome::Nothing},
        {"16x30 with 99 mines is custom", 16, 30, 99, 1, 9999, 9999, 9999, false,
         Outcome::Nothing},
        {"8x8 with 11 mines is custom, even cheated", 8, 8, 11, 1, 9999, 9999, 9999, true,
         Outcome::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dealRandom(c.width, c.height, c.mines);
        // Marks the cells as uncovered directly instead of playing them, which gives the win a
        // finished board whatever the random deal was.
        for (int col = 0; col < c.width; ++col)
            for (int r = 0; r < c.height; ++r)
                if (game.grids.Board(col, r) != kMine) game.grids.Revealed(col, r) = true;
        game.Playing = true;
        game.gameClock.TimeTenths = static_cast<std::int16_t>(c.time);
        game.bestTimes[0].time = static_cast<std::int16_t>(c.time1);
        game.bestTimes[1].time = static_cast<std::int16_t>(c.time2);
        game.bestTimes[2].time = static_cast<std::int16_t>(c.time3);
        game.Cheated = c.cheated;
        platform.shown.clear();
        platform.messages.clear();
        // The record dialog leaves the main window disabled, so without this a later case would
        // start disabled and fail.
        platform.mainEnabled = true;

        game.GameWon();

        switch (c.outcome) {
            case Outcome::Congratulations:
                EXPECT_TRUE(congratulationsShown());
                EXPECT_FALSE(platform.mainEnabled) << "the main window waits for the dialog";
                EXPECT_TRUE(platform.messages.empty());
                break;
            case Outcome::Message:
                EXPECT_FALSE(congratulationsShown());
                // A message box is no dialog window of the program, so the main window stays
                // enabled.
                EXPECT_TRUE(platform.mainEnabled);
                // Ends the test when there is no message, before its text is read.
                ASSERT_EQ(platform.messages.size(), 1u);
                EXPECT_EQ(platform.messages[0].text,
                          "You have a new high score, but you used 3BV search, show 3BV "
                          "statistics before end, played on a loaded board,\r\nsaved the "
                          "board, restarted or cheated, so your time will not be counted.");
                EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OK);
                EXPECT_TRUE(platform.messages[0].title.empty() ||
                            platform.messages[0].title == "Quarnel");
                break;
            case Outcome::Nothing:
                EXPECT_FALSE(congratulationsShown());
                EXPECT_TRUE(platform.mainEnabled);
                EXPECT_TRUE(platform.messages.empty());
                break;
        }
        // Storing the record is the dialog's work.
        EXPECT_EQ(game.bestTimes[0].time, c.time1);
        EXPECT_EQ(game.bestTimes[1].time, c.time2);
        EXPECT_EQ(game.bestTimes[2].time, c.time3);
        // Clears the win by hand before the next case deals on the same game.
        game.WinGame = false;
    }
}

}  // namespace
}  // namespace quarnel::testing

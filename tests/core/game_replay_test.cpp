/*
 * Plays scripted games through the fixture's mouse events, takes the GameRecord that each one
 * leaves in a sink, plays it back with GameReplay and checks that the replay ends as the live game
 * did. Both games are boiled down to an Outcome, lettered by the live game's pictures, so two
 * positions compare as plain strings and numbers. Time moves only when a test calls wait(), which
 * keeps the recorded times exact. A script that abandons its game must take its Outcome before the
 * step that replaces the board; otherwise the live game is read after it has ended.
 */
#include "core/game_fixture.h"
#include "input/game_replay.h"
#include "input/mouse_buttons.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// What the player sees and what the statistics count, in a form whose
// differences read well: each picture as the letter of its slot.
struct Outcome {
    std::vector<std::string> cells;
    std::string face;
    std::string counters;  // mines left and time digits
    // The order matters: the parameterized test compares these with a record's fields one by one
    // and cuts off the last entry, so MinesLeft has to stay at the end.
    std::vector<int> figures;  // TimeTenths, 3BV, solved 3BV, left, right, middle clicks, MinesLeft
    std::vector<bool> flags;   // GameOver, WinGame, Playing

    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails, so the
// two boards appear as rows of letters rather than raw bytes.
void PrintTo(const Outcome& outcome, std::ostream* os) {
    for (const std::string& row : outcome.cells) *os << row << "\n";
    *os << "face " << outcome.face << " counters " << outcome.counters << " figures";
    for (const int figure : outcome.figures) *os << " " << figure;
    *os << " flags";
    for (const bool flag : outcome.flags) *os << " " << flag;
}

// The letter of the slot whose picture an image shows in `look` ('?' none).
char letterOf(const Game& look, const ImageControl& image) {
    // Slots 0 to 25 give 'A' to 'Z' and 26 to 51 give 'a' to 'z': slot 27 is 'A' + 1 + 32 = 'b'.
    // From slot 52 on, letters would repeat. Where two slots hold one picture the lower slot wins,
    // so with the fixture's default skin a blank cell and a pressed one read alike.
    for (std::size_t i = 0; i < kSkinSlotCount; ++i)
        if (image.picture && image.picture == look.pictures[static_cast<SkinSlot>(i)])
            return static_cast<char>('A' + static_cast<int>(i) % 26 + (i >= 26 ? 'a' - 'A' : 0));
    return '?';
}

// A replay is read with the live game as `look`, not with its own pictures. Equal letters then
// mean that both games show the same picture, not merely the same slot of two different sets.
Outcome outcomeOf(const frmQuarnel& game, const Game& look) {
    Outcome outcome;
    for (int row = 0; row < game.BHeight; ++row) {
        std::string line;
        for (int column = 0; column < game.BWidth; ++column)
            line += letterOf(look, game.controls.imgCell[cellIndex(column, row)]);
        outcome.cells.push_back(line);
    }
    outcome.face = std::string(1, letterOf(look, game.controls.imgStart));
    // The mines digits come before the time digits in one string, so a failure shows both counters
    // side by side.
    for (const ImageControl& digit : game.controls.imgMinesRemaining) outcome.counters += letterOf(look, digit);
    for (const ImageControl& digit : game.controls.imgTime) outcome.counters += letterOf(look, digit);
    const GameCounters& c = game.counters;
    outcome.figures = {game.gameClock.TimeTenths, c.int3BV, c.intSolved3BV, c.intLeftClicks,
                       c.intRightClicks,          c.intMiddleClicks, c.MinesLeft};
    outcome.flags = {bool(game.GameOver), bool(game.WinGame), bool(game.Playing)};
    return outcome;
}

class RecordCollector final : public GameRecordSink {
public:
    // The record is copied, so a test can still read it after the game has gone on to another
    // board.
    void gameRecorded(const GameRecord& record) override { records.push_back(record); }
    std::vector<GameRecord> records;
};

// This is 32400.5, which a double holds exactly, so the time of a first click made without waiting
// can be compared with EXPECT_EQ.
constexpr double kMorning = 9 * 3600.0 + 0.5;  // the platform clock, seconds since midnight

// The table's cases play the game through these.
class GameReplayTest : public GameFixture {
public:
    using GameFixture::click;
    using GameFixture::dealRows;
    using GameFixture::doubleClick;
    using GameFixture::game;
    using GameFixture::mouseDown;
    using GameFixture::mouseMove;
    using GameFixture::mouseMoveTo;
    using GameFixture::mouseUp;

    GameReplayTest() {
        game.recorder.setSink(&sink);
        // A fixed wall clock gives the record's startSeconds a value the tests can name.
        game.recorder.wallClock = [] { return std::int64_t{1'700'000'000}; };
        platform.now = kMorning;
    }

    // Time passes with the clock's ticks, as the window's 25 ms timer gives them.
    void wait(int ms) {
        // Time passes in whole ticks, rounded up: wait(30) would run two ticks and pass 50 ms. The
        // clock is set before each tick so that the timer handler sees the new time.
        for (int step = 0; step < ms; step += 25) {
            nowMs_ += 25;
            // Worked out from the whole milliseconds passed so far, not by adding 0.025 each time,
            // so rounding errors don't pile up over a long game.
            platform.now = kMorning + nowMs_ / 1000.0;
            game.tmrTime_Timer();
        }
    }
    // Uncovers every safe cell left, one click at a time.
    void finish() {
        for (int column = 0; column < game.BWidth; ++column) {
            for (int row = 0; row < game.BHeight; ++row) {
                // Checked again for each cell, because one click can open a region and win the
                // game well before the loops run out.
                if (game.WinGame || game.GameOver) return;
                // The Board is read afresh at each step, so a mine moved by the first click is
                // skipped where it now lies. A flagged safe cell is skipped as well and stays
                // covered, which would keep the game from being won.
                if (game.grids.Board(column, row) == kMine || game.grids.Revealed(column, row) ||
                    game.grids.Flagged(column, row))
                    continue;
                // Six ticks between clicks give each one its own time in the record.
                wait(150);
                click(column, row);
            }
        }
    }
    void capture() { expected = outcomeOf(game, game); }

    RecordCollector sink;
    // Stays empty unless the script calls capture(); the test then takes the outcome itself once
    // the script is done.
    std::optional<Outcome> expected;

private:
    int nowMs_ = 0;
};

// Mines at (0, 0) and (2, 2). A click at (4, 0) opens columns 3 and 4 and the two upper rows of
// columns 1 and 2, leaving six safe cells covered: (0, 1), (0, 2), (0, 3), (1, 2), (1, 3) and (2,
// 3). The scripts below rely on this.
const std::vector<std::string> kBoard = {
    "*....",
    ".....",
    "..*..",
    ".....",
};

struct ReplayCase {
    const char* name;
    std::function<void(GameReplayTest&)> play;
    GameOutcome outcome;
    // Counts abandoned games too: a script that deals a second board after a first click leaves
    // two records.
    std::size_t records = 1;  // the game compared is the last
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << c.name; }

class GameReplayCases : public GameReplayTest, public ::testing::WithParamInterface<ReplayCase> {};

const ReplayCase kCases[] = {
    {"Won", [](GameReplayTest& t) { t.dealRows(kBoard); t.click(4, 0); t.finish(); }, GameOutcome::won},
    {"Lost", [](GameReplayTest& t) { t.dealRows(kBoard); t.click(4, 0); t.wait(400); t.click(0, 0); },
     GameOutcome::lost},
    {"MiddleChord",
     [](GameReplayTest& t) {
         t.dealRows(kBoard);
         t.click(4, 0);
         t.wait(300);
         t.click(2, 2, kRightButton);
         t.wait(300);
         // The 1 at (3, 1) has its single mine flagged, so its count is met; its other neighbours
         // are open since the first click.
         t.click(3, 1, kMiddleButton);
         t.finish();
     },
     GameOutcome::won},
    {"LeftRightChordDraggedOverCells",
     [](GameReplayTest& t) {
         t.dealRows(kBoard);
         t.click(4, 0);
         t.click(2, 2, kRightButton);
         t.wait(200);
         t.mouseDown(3, 3, kLeftButton);
         t.mouseDown(3, 3, kRightButton);
         // The chord starts on (3, 3) and ends on (3, 1) with both buttons down; the releases then
         // come one at a time, right before left, both at the last cell.
         t.mouseMove(3, 2, kLeftAndRightButtons);
         t.mouseMove(3, 1, kLeftAndRightButtons);
         t.wait(100);
         t.mouseUp(3, 1, kRightButton);
         t.mouseUp(3, 1, kLeftButton);
         t.finish();
     },
     GameOutcome::won},
    {"DoubleClicksAndALeftDrag",
     [](GameReplayTest& t) {
         t.dealRows(kBoard);
         t.doubleClick(4, 0);
         t.wait(250);
         t.mouseDown(0, 3, kLeftButton);
         t.mouseMoveTo({20, 56}, kLeftButton);  // within cell (1, 3), twice
         t.mouseMoveTo({22, 57}, kLeftButton);
         t.mouseMove(2, 3, kLeftButton);
         t.mouseUp(2, 3, kLeftButton);
         t.wait(250);
         // (1, 1) is an open 2 by now, so this double click falls on an uncovered cell, while the
         // next one starts on a covered cell.
         t.doubleClick(1, 1, kRightButton);
         t.doubleClick(0, 1);
         t.finish();
     },
     GameOutcome::won},
    {"FirstClickOnAMine", [](GameReplayTest& t) { t.dealRows(kBoard); t.click(2, 2); t.finish(); },
     GameOutcome::won},
    {"AllowContinues",
     [](GameReplayTest& t) {
         t.game.options.allowContinues = true;
         t.dealRows(kBoard);
         t.click(4, 0);
         t.wait(500);
         // Steps on the mine at (0, 0). With continues allowed this must not close the record: the
         // case expects a single one, and it is won.
         t.click(0, 0);
         t.finish();
     },
     GameOutcome::won},
    {"ReplayedWithF3",
     [](GameReplayTest& t) {
         t.dealRows(kBoard);
         t.click(2, 2);  // moves the mine; Replay deals it back
         t.wait(300);
         // Ends the first game, which is why two records are expected, the first of them
         // abandoned.
         t.game.mnuRestart_Click();
         t.click(1, 3);
         t.wait(200);
         // Loses only because the mine is back at (2, 2). The safe click at (1, 3) has used up the
         // first click's protection.
         t.click(2, 2);
     },
     GameOutcome::lost, 2},
    {"MarksAndUsefulClicksBeforeTheFirstClick",
     [](GameReplayTest& t) {
         t.game.options.marks = true;
         t.game.ClickUseful = true;
         t.dealRows(kBoard);
         t.click(2, 2, kRightButton);
         t.click(2, 2, kRightButton);  // a question mark
         t.click(0, 0, kRightButton);
         t.click(0, 0, kRightButton);
         t.click(0, 0, kRightButton);  // and back
         t.wait(100);
         t.click(4, 3);
         t.click(4, 3);  // not useful
         t.finish();
     },
     GameOutcome::won},
    {"AfterAChordLeftThePressDisarmedOnAnotherBoard",
     [](GameReplayTest& t) {
         t.dealRows({"........", ".*......", "........", "........", "........", "........", ".......*", "......**"});
         t.click(0, 0);  // a 1
         t.mouseDown(0, 0, kMiddleButton);
         t.mouseMove(6, 5, kMiddleButton);
         t.mouseUp(6, 5, kMiddleButton);
         // The first board is still in play, so dealing over it records that game as abandoned.
         // The game compared is the second, which starts with whatever state the chord left
         // behind.
         t.dealRows(kBoard);
         t.mouseMove(1, 1, 0);
         t.mouseMove(1, 2, 0);
         t.click(4, 0);
         t.finish();
     },
     GameOutcome::won, 2},
    {"AbandonedByTheFace",
     [](GameReplayTest& t) {
         t.dealRows(kBoard);
         t.click(4, 0);
         t.wait(700);
         t.game.imgStart_MouseDown(kLeftButton, 0, 30.0f, 30.0f);
         // Taken between press and release: the release gives the game up, while whatever the
         // press changed on screen has to come back in the replay.
         t.capture();
         t.game.imgStart_MouseUp(kLeftButton, 0, 30.0f, 30.0f);
     },
     GameOutcome::abandoned},
    {"AbandonedByALevel",
     [](GameReplayTest& t) {
         t.dealRows(kBoard);
         t.click(4, 0);
         t.click(1, 1, kRightButton);
         t.wait(700);
         t.capture();
         t.game.Beginner_Click();
     },
     GameOutcome::abandoned},
    {"AbandonedByClosing",
     [](GameReplayTest& t) {
         t.dealRows(kBoard);
         t.click(4, 0);
         t.wait(1200);
         // Has to come before the window closes, as the outcome must be that of the game still
         // running.
         t.capture();
         t.game.Form_Unload();
     },
     GameOutcome::abandoned},
};

TEST_P(GameReplayCases, ReplayEndsAsTheLiveGameDid) {
    const ReplayCase& c = GetParam();
    c.play(*this);
    if (!expected) capture();
    // An assertion that stops the test, since back() on an empty vector is undefined.
    ASSERT_EQ(sink.records.size(), c.records);
    const GameRecord& record = sink.records.back();
    EXPECT_EQ(record.outcome, c.outcome);
    if (c.records > 1) {
        EXPECT_EQ(sink.records.front().outcome, GameOutcome::abandoned);
    }
    // The record's figures are the game's.
    const std::vector<int> recorded = {record.timeTenths, record.threeBV, record.solved3BV, record.leftClicks,
                                       record.rightClicks, record.middleClicks};
    // Seven figures become six: MinesLeft is dropped, as it has no counterpart in the list taken
    // from the record.
    const std::vector<int> live(expected->figures.begin(), expected->figures.end() - 1);
    EXPECT_EQ(recorded, live);
    EXPECT_TRUE(record.eventsComplete);

    // The live game may show another board by now, so the replay is checked against the outcome
    // kept earlier, and `game` serves for its pictures.
    GameReplay replay(record, game);
    replay.playToEnd();
    EXPECT_EQ(outcomeOf(replay.game(), game), *expected);
}

// GoogleTest needs each name to be unique and made of letters and digits, so a new case's name
// can't hold spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Games, GameReplayCases, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GameReplayTest, RecordsTheBoardAsPlayedAndWhatMakesTheGameEligible) {
    dealRows(kBoard);
    click(0, 0);  // the mine moves away
    // Nothing reaches the sink while the game is still running.
    ASSERT_EQ(sink.records.size(), 0u);
    finish();
    ASSERT_EQ(sink.records.size(), 1u);
    const GameRecord& record = sink.records[0];
    EXPECT_EQ(record.startSeconds, 1'700'000'000);
    EXPECT_EQ(record.firstClickClock, kMorning);
    EXPECT_EQ(record.width, 5);
    EXPECT_EQ(record.height, 4);
    EXPECT_EQ(record.mines, 2);
    EXPECT_TRUE(record.eligible);
    std::vector<CellPos> played;
    for (std::size_t j = 0; j < record.mineColumns.size(); ++j)
        played.push_back({record.mineColumns[j], record.mineRows[j]});
    // minesOnBoard() is sorted by column, then row, so this also requires the record to list its
    // mines in that order.
    EXPECT_EQ(played, minesOnBoard());
    // (0, 0) sorts before any other cell, so looking at the first mine is enough to show that none
    // is left there.
    EXPECT_NE(played[0], (CellPos{0, 0}));
    // The first click's own release is at 0 ms; its press came just before.
    ASSERT_GE(record.events.size(), 2u);
    EXPECT_EQ(record.events[1].kind, InputKind::release);
    EXPECT_EQ(record.events[1].ms, 0);
}

// The record takes the game's kind from the deal the first click ran: a
// board that fell back to an ordinary deal is an ordinary game, and Replay
// (F3) of a no-guess board is again a no-guess game.
TEST_F(GameReplayTest, RecordsWhetherTheFirstClickDealtANoGuessBoard) {
    const struct {
        const char* name;
        std::function<void()> deal;
        GameKind kind;
    } cases[] = {
        {"the option off", [&] { dealRandom(9, 9, 10); }, GameKind::ordinary},
        {"a no-guess board",
         [&] {
             game.options.noGuess = true;
             dealRandom(9, 9, 10);
         },
         GameKind::noGuess},
        {"too dense for a no-guess board: the ordinary deal",
         [&] {
             game.options.noGuess = true;
             // 56 mines on 64 cells leave 8 safe ones, one fewer than the clicked cell and its
             // eight neighbours, so the click at (4, 3) can't open a blank.
             dealRandom(8, 8, 56);
         },
         GameKind::ordinary},
        {"Replay of a no-guess board",
         [&] {
             game.options.noGuess = true;
             dealRandom(9, 9, 10);
             click(4, 4);
             game.mnuRestart_Click();
         },
         GameKind::noGuess},
        {"a loaded board with the option on", [&] {
             game.options.noGuess = true;
             dealRows(kBoard);
         },
         GameKind::ordinary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one game, and several leave the option on; without this reset the
        // ordinary ones would depend on their order.
        game.options.noGuess = false;
        sink.records.clear();
        c.deal();
        click(4, 3);
        // Read before New_Click, while the game it describes is still on the board.
        const bool noGuessGame = game.NoGuessGame;
        game.New_Click();
        ASSERT_FALSE(sink.records.empty());
        // The Replay case leaves two records, one from the click before F3 and one from the click
        // after; the last is the one under test.
        const GameRecord& record = sink.records.back();
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.kind == GameKind::noGuess, noGuessGame) << "the engine's own fact";
    }
}

// A no-guess game plays back on the mines it was played on: nothing deals
// the board again, even with the option on in the game watched from.
TEST_F(GameReplayTest, ANoGuessGameReplaysOnItsOwnBoard) {
    game.options.noGuess = true;
    game.Intermediate_Click();
    click(7, 7);
    ASSERT_TRUE(game.NoGuessGame);
    // Read after the first click, because that click can still change where the mines are.
    const std::vector<CellPos> mines = minesOnBoard();
    finish();
    ASSERT_TRUE(game.WinGame);
    capture();
    ASSERT_EQ(sink.records.size(), 1u);
    const GameRecord& record = sink.records[0];
    ASSERT_EQ(record.kind, GameKind::noGuess);

    GameReplay replay(record, game);
    replay.playToEnd();
    std::vector<CellPos> replayed;
    // Columns outside and rows inside give the sorted order of minesOnBoard(), so the lists can be
    // compared directly.
    for (int column = 0; column < replay.game().BWidth; ++column)
        for (int row = 0; row < replay.game().BHeight; ++row)
            if (replay.game().grids.Board(column, row) == kMine) replayed.push_back({column, row});
    EXPECT_EQ(replayed, mines);
    EXPECT_EQ(outcomeOf(replay.game(), game), *expected);
}

TEST_F(GameReplayTest, NothingIsRecordedWithoutAFirstClickOrASink) {
    dealRows(kBoard);
    // A flag alone doesn't start a game, so neither the new deal nor the closing below has
    // anything to record.
    click(2, 2, kRightButton);
    game.New_Click();
    game.Form_Unload();
    EXPECT_TRUE(sink.records.empty());

    game.recorder.setSink(nullptr);
    dealRows(kBoard);
    click(4, 0);
    // Abandons a started game, which would leave a record if a sink were set.
    game.Beginner_Click();
    EXPECT_TRUE(sink.records.empty());
}

// A viewer steps through the game and seeks back: both give the position
// reached by playing straight to it.
TEST_F(GameReplayTest, SeekingBackGivesWhatPlayingForwardGave) {
    dealRows(kBoard);
    click(4, 0);
    wait(500);
    click(2, 2, kRightButton);
    wait(500);
    click(3, 1, kMiddleButton);
    finish();
    ASSERT_EQ(sink.records.size(), 1u);
    const GameRecord& record = sink.records[0];

    GameReplay replay(record, game);
    replay.advanceTo(400);  // the flag goes on at 500 ms
    EXPECT_TRUE(replay.game().Playing);
    EXPECT_FALSE(replay.game().grids.Flagged(2, 2));
    replay.advanceTo(600);
    const Outcome atSixHundred = outcomeOf(replay.game(), game);
    EXPECT_TRUE(replay.game().grids.Flagged(2, 2));
    // Passes the chord at 1000 ms but stops short of finish()'s first click at 1150 ms, so the
    // seek has a real change to undo.
    replay.advanceTo(1100);
    replay.seek(600);
    EXPECT_EQ(outcomeOf(replay.game(), game), atSixHundred);
    // Playing on after the seek must still reach the end, which shows that going back leaves the
    // later events in place.
    replay.playToEnd();
    EXPECT_TRUE(replay.atEnd());
    EXPECT_EQ(outcomeOf(replay.game(), game), outcomeOf(game, game));
}

}  // namespace
}  // namespace quarnel::testing

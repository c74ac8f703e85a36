/*
 * Plays a small game to a win through the fixture's clicks and ticks, takes the record the game's
 * recorder hands to a sink, and sends it through the replay format and back. The record read back
 * must equal the one written, give the same bytes when written again, and replay to the same end.
 * The refusal tests start from the same good bytes, spoil them in one way each and expect the
 * exact message. A last test runs the stored fuzz seeds through the fuzz target's own checks. The
 * sink must be set before the game is played, or there is no record to test.
 */
#include "core/game_fixture.h"
#include "fake/replay_file_probe.h"
#include "input/game_replay.h"
#include "input/mouse_buttons.h"
#include "storage/replay_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps a copy of each record in the order the games end, so a test can read it after the game has
// moved on.
class Collector final : public GameRecordSink {
public:
    void gameRecorded(const GameRecord& record) override { records.push_back(record); }
    std::vector<GameRecord> records;
};

// A game played on the fixture, with flags, a chord, ticks and a win.
class ReplayFileTest : public GameFixture {
protected:
    // The board is 5 columns by 4 rows with mines at (0, 0) and (2, 2). The click at (4, 0) opens
    // a blank, the right click flags (2, 2), and the middle click on the 1 at (3, 1) is a chord
    // with its one mine flagged. The sink comes first so that this game is recorded from its
    // start.
    ReplayFileTest() {
        game.recorder.setSink(&sink);
        platform.now = 40000.25;
        game.options.marks = true;
        dealRows({"*....", ".....", "..*..", "....."});
        click(4, 0);
        tick(300);
        click(2, 2, kRightButton);
        tick(200);
        click(3, 1, kMiddleButton);
        // The state is read again before every click, because one click can open several cells.
        // Here (0, 1) is clicked, then (0, 2) is a blank that opens (0, 3), (1, 2) and (1, 3),
        // which are skipped, and (2, 3) wins. The order is fixed, so the record is the same on
        // every run.
        for (int column = 0; column < 5; ++column)
            for (int row = 0; row < 4; ++row)
                if (!game.WinGame && game.grids.Board(column, row) != kMine && !game.grids.Revealed(column, row)) {
                    tick(100);
                    click(column, row);
                }
    }
    // Moves the clock on before each call of the timer, in steps of 25 ms: tick(300) makes 12
    // calls. A time that is no multiple of 25 is rounded up to the next step.
    void tick(int ms) {
        for (int t = 0; t < ms; t += 25) {
            platform.now += 0.025;
            game.tmrTime_Timer();
        }
    }
    // The first game to end, whatever is recorded after it. With no record at() throws, so a
    // fixture game that did not finish fails loudly. The reference holds only until another record
    // is added.
    const GameRecord& played() const { return sink.records.at(0); }

    Collector sink;
};

TEST_F(ReplayFileTest, AGameReadBackReplaysToTheSameEnd) {
    ASSERT_TRUE(game.WinGame);
    const Bytes bytes = writeReplayFile(played());
    const ReplayFileRead read = parseReplayFile(bytes);
    ASSERT_TRUE(read.record) << read.error;
    const GameRecord& back = *read.record;
    EXPECT_EQ(back.events, played().events);
    EXPECT_EQ(back.mineColumns, played().mineColumns);
    EXPECT_EQ(back.mineRows, played().mineRows);
    EXPECT_EQ(back.firstClickClock, played().firstClickClock);
    EXPECT_EQ(back.timeTenths, game.gameClock.TimeTenths);
    EXPECT_EQ(back.middleClicks, 1);
    EXPECT_TRUE(back.marks);
    EXPECT_EQ(back.outcome, GameOutcome::won);
    // Writing the record again must give the same bytes, which also covers the stored fields not
    // compared by name above.
    EXPECT_EQ(writeReplayFile(back), bytes);

    // The replayed game is held against the fixture's: the win, the time and the picture of each
    // of the 20 cells, so a flag that got lost would show as well.
    GameReplay replay(back, game);
    replay.playToEnd();
    EXPECT_TRUE(replay.game().WinGame);
    EXPECT_EQ(replay.game().gameClock.TimeTenths, game.gameClock.TimeTenths);
    for (int column = 0; column < 5; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(replay.game().controls.imgCell[cellIndex(column, row)].picture, cellImage(column, row).picture);
}

// The flags byte's top bit carries the game's kind; a file without it (all
// written before) is an ordinary game. The replay keeps the kind, so a
// no-guess win does not reach the best times there either.
TEST_F(ReplayFileTest, TheGameKindRoundTripsThroughTheFlagsTopBit) {
    // The flags are the single byte between the outcome at 25 and the time at 27.
    constexpr std::size_t kFlags = 26;
    const struct {
        GameKind kind;
        std::uint8_t bit;
        bool noGuessGame;
    } cases[] = {{GameKind::ordinary, 0, false}, {GameKind::noGuess, 128, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A copy, so that played() stays an ordinary game to compare the other seven bits with.
        // Only the kind changes; the board and the events are the same in both cases.
        GameRecord record = played();
        record.kind = c.kind;
        const Bytes bytes = writeReplayFile(record);
        EXPECT_EQ(bytes[kFlags] & 128, c.bit);
        EXPECT_EQ(bytes[kFlags] & 127, writeReplayFile(played())[kFlags] & 127) << "the other flags unchanged";
        const ReplayFileRead read = parseReplayFile(bytes);
        ASSERT_TRUE(read.record) << read.error;
        EXPECT_EQ(read.record->kind, c.kind);
        EXPECT_EQ(writeReplayFile(*read.record), bytes);

        GameReplay replay(*read.record, game);
        // The kind must be set as soon as the replay is made, before any event runs, and must
        // still be there once the game has been won.
        EXPECT_EQ(replay.game().NoGuessGame, c.noGuessGame);
        replay.playToEnd();
        EXPECT_TRUE(replay.game().WinGame);
        EXPECT_EQ(replay.game().NoGuessGame, c.noGuessGame);
    }
}

// A missing file and a folder in place of a file are told apart, each with its own message.
TEST_F(ReplayFileTest, AFileOnDiskIsReadThroughTheSafeReader) {
    TempFolder folder;
    const std::string path = folder.file("game.qrv");
    putFileBytes(path, writeReplayFile(played()));
    EXPECT_TRUE(readReplayFile(path).record);
    EXPECT_EQ(readReplayFile(folder.file("none.qrv")).error, "The replay file is not there.");
    EXPECT_EQ(readReplayFile(folder.path().string()).error, "The replay file cannot be read: Is a directory");
}

// Offsets of the header (src/storage/replay_file.h).
constexpr std::size_t kWidth = 20, kMines = 22, kLevel = 24, kOutcome = 25, kTime = 27, kThreeBV = 29,
                      kSolved = 31, kLeft = 33, kPressed = 39, kEventCount = 62;

// Spoil changes the bytes of a good file in place; error is the whole message the reader must then
// give.
struct BadFile {
    const char* name;
    std::function<void(Bytes&)> spoil;
    const char* error;
};

void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.name; }

// Low byte first, as the file stores its numbers: 10000 is 0x2710 and goes in as 0x10, 0x27.
void put16(Bytes& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The events follow the mine list, which takes two bytes a mine, a column and a row: with two
// mines the first event starts 4 bytes past the header. The shift binds tighter than the |, so the
// count needs no more brackets.
std::size_t firstEvent(const Bytes& bytes) { return kReplayHeaderBytes + 2 * (bytes[kMines] | bytes[kMines + 1] << 8); }

// The figures are chosen for the 5 by 4 board. Its 20 cells cannot take 20 mines or a 3BV of 21,
// while a 3BV of 19 fits, so only the 20 solved is wrong there. Cells are numbered column * 100 +
// row: 500 is column 5, one past the last, and 4 is row 4, likewise. Eight bytes of 0xFF make a
// clock that is not a number, which no ordinary comparison finds too small or too large. Version 2
// counts as newer, so that case must change when the format's version is raised.
const BadFile kBadFiles[] = {
    {"Empty", [](Bytes& b) { b.clear(); }, "This is not a replay file."},
    {"WrongMark", [](Bytes& b) { b[2] = 'B'; }, "This is not a replay file."},
    {"VersionZero", [](Bytes& b) { b[3] = 0; }, "The replay file's format version is not valid."},
    {"NewerVersion", [](Bytes& b) { b[3] = 2; }, "The replay file was written by a newer version of the game."},
    {"HeaderCut", [](Bytes& b) { b.resize(40); }, "The replay file is cut short."},
    {"EventCut", [](Bytes& b) { b.pop_back(); }, "The replay file is cut short."},
    {"TrailingByte", [](Bytes& b) { b.push_back(0); }, "The replay file is longer than its counts say."},
    {"TooManyEventsClaimed", [](Bytes& b) { b[kEventCount + 3] = 0xFF; },
     "The replay file has more input events than a game can record."},
    {"MoreEventsThanBytes", [](Bytes& b) { ++b[kEventCount]; }, "The replay file is cut short."},
    {"ClockNotANumber", [](Bytes& b) { for (std::size_t i = 12; i < 20; ++i) b[i] = 0xFF; },
     "The replay file's clock reading is out of range."},
    {"WidthZero", [](Bytes& b) { b[kWidth] = 0; }, "The replay file's board size is out of range."},
    {"HeightOver40", [](Bytes& b) { b[kWidth + 1] = 41; }, "The replay file's board size is out of range."},
    {"MinesOverTheLimit", [](Bytes& b) { put16(b, kMines, 20); },
     "The replay file has more mines than its board can take."},
    {"LevelUnknown", [](Bytes& b) { b[kLevel] = 5; }, "The replay file's level, outcome or flags are out of range."},
    {"OutcomeUnknown", [](Bytes& b) { b[kOutcome] = 3; }, "The replay file's level, outcome or flags are out of range."},
    {"TimePastTheCeiling", [](Bytes& b) { put16(b, kTime, 10000); }, "The replay file's figures are out of range."},
    {"ThreeBVPastTheCells", [](Bytes& b) { put16(b, kThreeBV, 21); }, "The replay file's figures are out of range."},
    {"SolvedPastThe3BV", [](Bytes& b) { put16(b, kSolved, 20); put16(b, kThreeBV, 19); put16(b, kSolved, 20); },
     "The replay file's figures are out of range."},
    {"ClicksPast999", [](Bytes& b) { put16(b, kLeft, 1000); }, "The replay file's figures are out of range."},
    {"PressedCellOffTheArrays", [](Bytes& b) { put16(b, kPressed, 4000); },
     "The replay file's pointer state is out of range."},
    {"MineOutsideTheBoard", [](Bytes& b) { b[kReplayHeaderBytes] = 5; },
     "A mine in the replay file lies outside the board or on a cell taken."},
    {"MineTwiceOnACell", [](Bytes& b) { b[kReplayHeaderBytes + 2] = b[kReplayHeaderBytes]; b[kReplayHeaderBytes + 3] = b[kReplayHeaderBytes + 1]; },
     "A mine in the replay file lies outside the board or on a cell taken."},
    {"EventKindUnknown", [](Bytes& b) { b[firstEvent(b) + 4] = 5; }, "An input event in the replay file is out of range."},
    {"TickOnACell", [](Bytes& b) { b[firstEvent(b) + 4] = 4; }, "An input event in the replay file is out of range."},
    {"CellOffTheArrays", [](Bytes& b) { put16(b, firstEvent(b) + 6, 40 * 100); },
     "An input event in the replay file is out of range."},
    {"TimeRunsBack", [](Bytes& b) { b[firstEvent(b) + kReplayEventBytes + 3] = 0x80; },
     "The input events in the replay file are out of order."},
    {"CellOffTheBoard", [](Bytes& b) { put16(b, firstEvent(b) + 6, 5 * 100); },
     "An input event in the replay file is out of range."},
    {"PointerCellOffTheBoard", [](Bytes& b) { put16(b, kPressed + 2, 4); },
     "The replay file's pointer state is out of range."},
    {"PositionFarOff", [](Bytes& b) { const float far = 1.0e7f; std::memcpy(&b[firstEvent(b) + 10], &far, 4); },
     "An input event in the replay file is out of range."},
};

class ReplayFileRefusal : public ReplayFileTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ReplayFileRefusal, SaysWhyAndGivesNoRecord) {
    Bytes bytes = writeReplayFile(played());
    // The bytes must be good before they are spoiled, or the refusal could come from something
    // other than the case's own change.
    ASSERT_TRUE(parseReplayFile(bytes).record);
    GetParam().spoil(bytes);
    const ReplayFileRead read = parseReplayFile(bytes);
    EXPECT_FALSE(read.record);
    EXPECT_EQ(read.error, GetParam().error);
}

// The names go to GoogleTest unchanged, so a new case needs a unique name without blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(BadFiles, ReplayFileRefusal, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// The fuzz target's seeds, with its checks: read and replayed, or refused
// with a reason.
TEST(ReplayFileRegression, EverySeedIsReadAndReplayedOrRefused) {
    // Three steps up from the source file, through core and tests, lead to the folder that holds
    // fuzz. The path comes from __FILE__, so the sources must be within reach when the test runs;
    // a folder that is not there makes the iterator throw.
    const auto folder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "replay_file";
    int read = 0;
    int refusedFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // The stream buffer iterators take every byte as it is; istream_iterator would skip those
        // that count as white space.
        const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        bool refused = false;
        EXPECT_EQ(replayFileProblems(bytes, &refused), std::vector<std::string>{}) << entry.path().filename();
        // The conditional picks one of the two counters and the increment acts on it; refused
        // starts as false again for each seed.
        ++(refused ? refusedFiles : read);
    }
    // Lower limits, so seeds can be added freely, but a corpus that is empty or is refused as a
    // whole does not pass.
    EXPECT_GE(read, 5);
    EXPECT_GE(refusedFiles, 3);
}

}  // namespace
}  // namespace quarnel::testing

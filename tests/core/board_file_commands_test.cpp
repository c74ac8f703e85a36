// "&Load Board..." and "Save &Board..." on the main window: the file dialog,
// the files on disk, and what a load or a refusal leaves on the board.

#include "analysis/statistics.h"
#include "core/game_fixture.h"
#include "fake/named_pipe.h"
#include "storage/board_file.h"
#include "view/skins_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kLoadFilter =
    "Quarnel Board Files (*.qbf)|*.qbf|Quarnel Reader Board Files (*.qrb)|*.qrb";
constexpr const char* kSaveFilter =
    "Quarnel Board File (*.qbf)|*.qbf|Quarnel Reader Board File (*.qrb)|*.qrb";
constexpr const char* kNotBoard = "Not a valid board file.";
constexpr const char* kNotReader = "Not a valid reader board file.";
constexpr const char* kNotCompleted =
    "To save a board in this format requires that the board has already been completed.";
constexpr const char* kEditorLimit = "You may only cover up to 95% of the board with mines.";
constexpr const char* kTooLarge =
    "Your screen cannot fit a window of that size.  You must change your screen's resolution to play a "
    "board of that size.";

const Bytes kExampleBoard = {0x08, 0x08, 0x00, 0x02, 0x03, 0x00, 0x07, 0x05};
const Bytes kExampleReader = {0x00, 0x02, 0x03, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x02, 0x10, 0x0A, 0x11};

Bytes boardFile(int width, int height, int mines) {
    Bytes bytes = {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height),
                   static_cast<std::uint8_t>(mines >> 8), static_cast<std::uint8_t>(mines & 0xFF)};
    // Mines column by column from the top left, each position once.
    for (int j = 0; j < mines; ++j) {
        bytes.push_back(static_cast<std::uint8_t>(j / height));
        bytes.push_back(static_cast<std::uint8_t>(j % height));
    }
    return bytes;
}

Bytes readerFile(int width, int height, int flags) {
    ReaderBoardData board;
    board.width = width;
    board.height = height;
    board.time1 = 0;
    board.time2 = 1;
    board.cells.assign(static_cast<std::size_t>(width) * height, 9);
    for (int k = 0; k < flags; ++k) board.cells[k] = static_cast<std::uint8_t>(ReaderCell::Flag);
    return writeReaderBoardFile(board);
}

class BoardFilesTest : public GameFixture {
protected:
    BoardFilesTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel-boards-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        platform.folder = folder_.string();
    }
    ~BoardFilesTest() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    void writeFile(const std::string& name, const Bytes& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes readFile(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }

    void load(const std::string& name, int filter) {
        platform.fileChoices.push_back({path(name), filter});
        game.LoadBoard_Click();
    }
    void save(const std::string& name, int filter) {
        platform.fileChoices.push_back({path(name), filter});
        game.SaveBoard_Click();
    }
    std::vector<std::string> messageTexts() const {
        std::vector<std::string> texts;
        for (const auto& message : platform.messages) texts.push_back(message.text);
        return texts;
    }
    void expectOnlyMessage(const std::string& text) const {
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, text);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OK);
        EXPECT_EQ(platform.messages[0].title, "Quarnel");
    }
    void expectSize(int width, int height, int mines) const {
        EXPECT_EQ(game.BWidth, width);
        EXPECT_EQ(game.BHeight, height);
        EXPECT_EQ(game.NumMines, mines);
    }
    bool ready() const { return !game.Playing && !game.GameOver && !game.WinGame; }

    // The won custom game of the reader board example: 3 columns, 2 rows, a
    // mine at column 2, row 0, finished with the counter showing 5 seconds.
    void winExampleGame() {
        dealMines(3, 2, {{2, 0}});
        reveal(0, 0);  // opens the blank column and the 1s beside it
        reveal(2, 1);
        game.GameWon();
        game.gameClock.TimeTenths = 50;
        game.ShowTime();
    }

private:
    std::filesystem::path folder_;
};

// ---- Board files --------------------------------------------------------------

TEST_F(BoardFilesTest, ExampleBoardFileLoadsAsAFreshGameOnItsMines) {
    writeFile("example.qbf", kExampleBoard);
    game.Beginner_Click();
    load("example.qbf", 1);

    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].mode, FileDialogMode::Open);
    EXPECT_EQ(platform.fileRequests[0].filter, kLoadFilter);
    EXPECT_EQ(platform.fileRequests[0].initialFolder, platform.folder);
    EXPECT_EQ(game.strBoardPath, path("example.qbf"));
    EXPECT_EQ(game.bytFileType, 1);

    EXPECT_TRUE(platform.messages.empty());
    expectSize(8, 8, 2);
    EXPECT_EQ(mineList(), (std::vector<CellPos>{{3, 0}, {7, 5}}));
    EXPECT_EQ(minesOnBoard(), (std::vector<CellPos>{{3, 0}, {7, 5}}));
    EXPECT_EQ(countsPicture(), referenceCountsPicture());
    EXPECT_TRUE(ready());
    EXPECT_EQ(picture(), std::vector<std::string>(8, "########"));
    EXPECT_TRUE(game.menu.Custom.checked);  // 8 x 8 with 2 mines is not Beginner
    EXPECT_FALSE(game.menu.Beginner.checked);
    EXPECT_TRUE(game.Cheated);
    EXPECT_FALSE(game.menu.LoadBoard.checked);
    EXPECT_EQ(minesShown(), "002");
}

TEST_F(BoardFilesTest, BoardFileOfBeginnerSizeAndCountShowsAsBeginner) {
    writeFile("b.qbf", boardFile(8, 8, 10));
    game.Expert_Click();
    load("b.qbf", 1);
    EXPECT_TRUE(game.menu.Beginner.checked);
    EXPECT_FALSE(game.menu.Custom.checked);
    EXPECT_FALSE(game.menu.Expert.checked);
}

TEST_F(BoardFilesTest, FourByteFileLoadsAnEmptyBoard) {
    writeFile("empty.qbf", {0x05, 0x05, 0x00, 0x00});
    game.Beginner_Click();
    load("empty.qbf", 1);
    EXPECT_TRUE(platform.messages.empty());
    expectSize(5, 5, 0);
    EXPECT_TRUE(minesOnBoard().empty());
    EXPECT_EQ(picture(), std::vector<std::string>(5, "#####"));
}

TEST_F(BoardFilesTest, RepeatedPositionKeepsItsFirstEntryAndIsDealtAgain) {
    writeFile("twice.qbf", {8, 8, 0, 3, 1, 1, 1, 1, 2, 2});
    game.Beginner_Click();
    load("twice.qbf", 1);
    expectSize(8, 8, 3);
    const auto mines = minesOnBoard();
    ASSERT_EQ(mines.size(), 3u);
    EXPECT_EQ(mineList()[0], (CellPos{1, 1}));
    EXPECT_EQ(mineList()[2], (CellPos{2, 2}));
    EXPECT_NE(mineList()[1], (CellPos{1, 1}));
}

TEST_F(BoardFilesTest, SavedBoardFileIsTheMineListInOrder) {
    dealMines(8, 8, {{3, 0}, {7, 5}});
    EXPECT_FALSE(game.Cheated);
    save("saved.qbf", 1);

    ASSERT_EQ(platform.fileRequests.size(), 1u);
    EXPECT_EQ(platform.fileRequests[0].mode, FileDialogMode::Save);
    EXPECT_EQ(platform.fileRequests[0].filter, kSaveFilter);
    EXPECT_EQ(platform.fileRequests[0].initialFolder, platform.folder);
    EXPECT_EQ(readFile("saved.qbf"), kExampleBoard);
    EXPECT_TRUE(game.Cheated);  // saving a plain board ends its best-time chance
    EXPECT_TRUE(game.strSaveBoard.empty());
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_TRUE(ready());
}

TEST_F(BoardFilesTest, SavingAgainWithFewerMinesLeavesExactlyTheNewLength) {
    dealRandom(8, 8, 10);
    save("same.qbf", 1);
    EXPECT_EQ(readFile("same.qbf").size(), 24u);
    dealRandom(8, 8, 3);
    save("same.qbf", 1);
    const Bytes bytes = readFile("same.qbf");
    ASSERT_EQ(bytes.size(), 10u);
    EXPECT_EQ(bytes[3], 3);
}

// The editor's own limit on every size the game can play: the player lays
// the last mine it allows and is refused the next; the board then saves in
// both formats and loads back as it was.
TEST_F(BoardFilesTest, EveryBoardLaidToTheEditorsLimitLoadsBackInBothFormats) {
    std::vector<std::string> failures;
    for (int width = 1; width <= kMaxBoardSide; ++width) {
        for (int height = 1; height <= kMaxBoardSide; ++height) {
            const std::string size = std::to_string(width) + " x " + std::to_string(height);
            SCOPED_TRACE(size);
            // Mines in column order from the top left; the editor lays the
            // last one allowed, then is asked for one more.
            const int limit = 95 * width * height / 100;
            auto nth = [height](int j) { return CellPos{j / height, j % height}; };
            std::vector<CellPos> dealt;
            for (int j = 0; j + 1 < limit; ++j) dealt.push_back(nth(j));
            dealMines(width, height, dealt);
            game.Edit_Click();
            platform.messages.clear();
            if (limit > 0) click(nth(limit - 1).column, nth(limit - 1).row);
            ASSERT_TRUE(platform.messages.empty());
            click(nth(limit).column, nth(limit).row);
            ASSERT_EQ(messageTexts(), std::vector<std::string>{kEditorLimit});
            ASSERT_EQ(game.NumMines, limit);
            game.Edit_Click();
            platform.messages.clear();
            const std::vector<CellPos> laid = mineList();
            // New files each time: replacing the last size's would ask first.
            std::filesystem::remove(path("board.qbf"));
            std::filesystem::remove(path("game.qrb"));
            save("board.qbf", 1);

            // Win the edited board, every safe cell uncovered, and keep the
            // finished game.
            for (int column = 0; column < width; ++column)
                for (int row = 0; row < height; ++row)
                    if (game.grids.Board(column, row) != kMine && !game.grids.Revealed(column, row)) reveal(column, row);
            game.GameWon();
            const std::vector<std::string> finished = picture();
            save("game.qrb", 2);
            ASSERT_TRUE(platform.messages.empty());

            game.Beginner_Click();
            load("board.qbf", 1);
            if (!platform.messages.empty() || game.BWidth != width || game.BHeight != height || mineList() != laid)
                failures.push_back(size + " board file");
            platform.messages.clear();

            game.Beginner_Click();
            load("game.qrb", 2);
            std::vector<CellPos> sorted = laid;
            std::sort(sorted.begin(), sorted.end());
            if (!platform.messages.empty() || !game.ReaderBoard || game.BWidth != width || game.BHeight != height ||
                game.NumMines != limit || minesOnBoard() != sorted || picture() != finished)
                failures.push_back(size + " reader board file");
        }
    }
    std::string refused;
    for (const std::string& failure : failures) refused += "\n  " + failure;
    EXPECT_TRUE(failures.empty()) << failures.size() << " boards did not load back:" << refused;
}

// ---- Reader board files ---------------------------------------------------------

TEST_F(BoardFilesTest, ExampleGameWritesTheExampleReaderBoardAndLoadsBack) {
    winExampleGame();
    const std::vector<std::string> finished = picture();
    ASSERT_EQ(finished, (std::vector<std::string>{".1F", ".11"}));
    ASSERT_EQ(game.counters.int3BV, 2);
    save("won.qrb", 2);
    EXPECT_EQ(readFile("won.qrb"), kExampleReader);
    EXPECT_FALSE(game.Cheated);  // a reader board save leaves eligibility alone
    EXPECT_TRUE(game.strSaveBoard.empty());

    game.Intermediate_Click();
    game.counters.intLeftClicks = 7;
    load("won.qrb", 2);
    EXPECT_TRUE(platform.messages.empty());
    expectSize(3, 2, 1);
    EXPECT_EQ(picture(), finished);
    EXPECT_TRUE(game.WinGame);
    EXPECT_FALSE(game.GameOver);
    EXPECT_FALSE(game.Playing);
    EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmileyWon()));
    EXPECT_EQ(game.gameClock.TimeTenths, 50);
    EXPECT_EQ(timeShown(), "005");
    EXPECT_EQ(game.counters.MinesLeft, 1);
    EXPECT_EQ(minesShown(), "001");
    EXPECT_EQ(game.counters.intLeftClicks, 0);
    EXPECT_EQ(game.Statistics().lblLeftClicks, "0");
    EXPECT_EQ(game.Statistics().lblTime, "5.0");
    EXPECT_EQ(game.counters.int3BV, 2);  // recomputed from the loaded cells
    EXPECT_EQ(mineList(), (std::vector<CellPos>{{2, 0}}));
    EXPECT_TRUE(game.ReaderBoard);
    EXPECT_TRUE(game.Cheated);
    EXPECT_TRUE(game.menu.Custom.checked);
    EXPECT_FALSE(game.menu.LoadBoard.checked);
    // The intermediate board's other cells are gone from the window.
    EXPECT_FALSE(cellImage(3, 0).visible);
    EXPECT_FALSE(cellImage(3, 0).enabled);
    EXPECT_FALSE(cellImage(0, 2).visible);
    EXPECT_FALSE(cellImage(15, 15).visible);

    // Writing the loaded game again gives the same file.
    save("again.qrb", 2);
    EXPECT_EQ(readFile("again.qrb"), kExampleReader);
}

TEST_F(BoardFilesTest, EveryCellCodeLoadsItsPictureAndState) {
    // Codes 0 ... 15 on a 4 x 4 board, row by row; outcome byte 2.
    Bytes bytes = {0, 4, 4, 0, 0, 1, 0, 2, 0, 0};
    for (int k = 0; k < 16; k += 2) bytes.push_back(static_cast<std::uint8_t>(k | (k + 1) << 4));
    writeFile("codes.qrb", bytes);
    game.Beginner_Click();
    load("codes.qrb", 2);

    ASSERT_TRUE(platform.messages.empty());
    EXPECT_EQ(picture(), (std::vector<std::string>{".123", "4567", "8#F*", "!X?."}));
    EXPECT_EQ(countsPicture(), (std::vector<std::string>{"0123", "4567", "80**", "*000"}));
    // R revealed, f flagged, q questioned, - none of these.
    const std::vector<std::string> states = {"RRRR", "RRRR", "R-f-", "RfqR"};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(::testing::Message() << "cell " << c << "," << r);
            const char expected = states[r][c];
            EXPECT_EQ(bool(game.grids.Revealed(c, r)), expected == 'R');
            EXPECT_EQ(bool(game.grids.Flagged(c, r)), expected == 'f');
            EXPECT_EQ(bool(game.grids.Questioned(c, r)), expected == 'q');
            EXPECT_TRUE(cellImage(c, r).visible);
            EXPECT_TRUE(cellImage(c, r).enabled);
        }
    }
    // The mines in file order: the flag, the shown mine, the exploded one.
    EXPECT_EQ(mineList(), (std::vector<CellPos>{{2, 2}, {3, 2}, {0, 3}}));
    expectSize(4, 4, 3);
    EXPECT_EQ(minesShown(), "003");
    // Any outcome but 0 is a lost game.
    EXPECT_TRUE(game.GameOver);
    EXPECT_FALSE(game.WinGame);
    EXPECT_TRUE(game.controls.imgStart.shows(game.pictures.bmpSmileyDead()));
    EXPECT_EQ(game.gameClock.TimeTenths, 0);

    // The file says nothing of what lies under covered cells: "Show Numbers
    // at end" leaves them covered on a redraw.
    game.options.showNumbers = true;
    game.RedrawBoard();
    EXPECT_EQ(picture()[2][1], '#');
}

TEST_F(BoardFilesTest, GameThatShowedNoSecondsStoresOneAndLoadsAsZero) {
    dealMines(4, 1, {{3, 0}});
    reveal(3, 0);  // straight onto the mine, before any clock tick
    ASSERT_TRUE(game.GameOver);
    ASSERT_EQ(game.gameClock.ShownSeconds, 0);
    save("lost.qrb", 2);
    const Bytes bytes = readFile("lost.qrb");
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[5], 1);
    EXPECT_EQ(bytes[7], 1);  // lost

    game.gameClock.TimeTenths = 123;
    load("lost.qrb", 2);
    EXPECT_EQ(game.gameClock.TimeTenths, 0);
    EXPECT_EQ(timeShown(), "000");
}

TEST_F(BoardFilesTest, ReaderBoardHeaderFields) {
    game.Expert_Click();
    game.GameOver = true;
    game.WinGame = true;  // both: stored as lost
    game.gameClock.TimeTenths = 9990;
    game.ShowTime();
    save("expert.qrb", 2);
    const Bytes bytes = readFile("expert.qrb");
    ASSERT_EQ(bytes.size(), 10u + 240u);
    EXPECT_EQ(bytes[1], 16);
    EXPECT_EQ(bytes[2], 30);
    EXPECT_EQ(bytes[3], 99);
    EXPECT_EQ(bytes[4], 100);  // 999 + 1 seconds
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], 3);  // Expert
    EXPECT_EQ(bytes[7], 1);
    EXPECT_EQ(bytes[8], game.counters.int3BV / 10);
    EXPECT_EQ(bytes[9], game.counters.int3BV % 10);
    EXPECT_EQ(bytes[10], 0x99);  // every cell covered
}

TEST_F(BoardFilesTest, ReaderBoardNeedsAFinishedGame) {
    game.Beginner_Click();
    save("open.qrb", 2);
    expectOnlyMessage(kNotCompleted);
    EXPECT_FALSE(exists("open.qrb"));
    EXPECT_TRUE(game.strSaveBoard.empty());
}

// ---- Refusals ----------------------------------------------------------------------

TEST_F(BoardFilesTest, RefusedFileDealsAFreshBoardOfTheSizeInForce) {
    Bytes tooLong = kExampleBoard;
    tooLong.push_back(0);
    Bytes readerShort = kExampleReader;
    readerShort.pop_back();
    Bytes huge = {5, 5, 0, 0};
    huge.resize(100000, 0);
    struct Case {
        const char* name;
        const char* file;  // null: no such file
        Bytes bytes;
        int filter;
        const char* message;
    };
    const Case cases[] = {
        {"empty file", "empty", {}, 1, kNotBoard},
        {"missing file", nullptr, {}, 1, kNotBoard},
        {"one byte too long", "long.qbf", tooLong, 1, kNotBoard},
        {"reader board chosen with the board filter", "r.qrb", kExampleReader, 1, kNotBoard},
        {"a huge file", "huge.qbf", huge, 1, kNotBoard},
        {"board file chosen with the reader filter", "b.qbf", kExampleBoard, 2, kNotReader},
        {"missing reader file", nullptr, {}, 2, kNotReader},
        {"reader last byte missing", "short.qrb", readerShort, 2, kNotReader},
        {"reader board 41 wide", "wide.qrb", readerFile(41, 1, 0), 2, kNotReader},
        {"board file 41 high", "high.qbf", boardFile(1, 41, 0), 1, kNotBoard},
        {"reader board with too many mines", "mines.qrb", readerFile(3, 20, 58), 2, kNotReader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.messages.clear();
        game.Intermediate_Click();
        reveal(0, 0);
        game.Playing = true;
        const std::string name = c.file ? c.file : "does-not-exist";
        if (c.file) writeFile(name, c.bytes);
        load(name, c.filter);

        expectOnlyMessage(c.message);
        expectSize(16, 16, 40);
        EXPECT_TRUE(game.menu.Intermediate.checked);
        EXPECT_TRUE(ready());
        EXPECT_EQ(picture(), std::vector<std::string>(16, std::string(16, '#')));
        EXPECT_EQ(minesOnBoard().size(), 40u);
        EXPECT_FALSE(game.menu.LoadBoard.checked);
        EXPECT_FALSE(game.ReaderBoard);
        EXPECT_FALSE(game.Cheated);
        EXPECT_FALSE(exists("does-not-exist"));  // loading never creates a file
    }
}

// A valid file of a size the screen cannot show gets the layout's screen
// message, not its format's, and the refusal of any bad file: a fresh board
// of the size in force, nothing of the file applied.
TEST_F(BoardFilesTest, ValidFileTooLargeForTheScreenGetsTheScreenMessage) {
    // 30 x 20 needs a client area of 504 x 387 plus the frame's 6 x 49.
    struct Case {
        ScreenSize screen;
        bool fits;
    };
    const Case cases[] = {{{510, 436}, true}, {{509, 436}, false}, {{510, 435}, false}};
    ReaderBoardData reader;
    reader.width = 30;
    reader.height = 20;
    reader.cells.assign(600, 1);
    for (const Case& c : cases) {
        for (int filter : {1, 2}) {
            SCOPED_TRACE(::testing::Message() << c.screen.width << " x " << c.screen.height << " filter " << filter);
            platform.screen = {1920, 1080};
            game.Beginner_Click();
            reveal(0, 0);
            game.Playing = true;
            platform.screen = c.screen;
            platform.messages.clear();
            writeFile("big", filter == 1 ? boardFile(30, 20, 50) : writeReaderBoardFile(reader));
            load("big", filter);
            if (c.fits) {
                EXPECT_TRUE(platform.messages.empty());
                EXPECT_EQ(game.BWidth, 30);
                EXPECT_EQ(game.BHeight, 20);
            } else {
                expectOnlyMessage(kTooLarge);
                expectSize(8, 8, 10);
                EXPECT_TRUE(game.menu.Beginner.checked);
                EXPECT_TRUE(ready());
                EXPECT_EQ(picture(), std::vector<std::string>(8, "########"));
                EXPECT_EQ(minesOnBoard().size(), 10u);
                EXPECT_EQ(countsPicture(), referenceCountsPicture());
                EXPECT_FALSE(game.menu.LoadBoard.checked);
                EXPECT_FALSE(game.ReaderBoard);
                EXPECT_FALSE(game.Cheated);
            }
        }
    }
}

// The board in force may be a reader board, which was laid out without a
// restart: the fresh board takes its size, not the size of the last game
// played, and none of its cells stays on show.
TEST_F(BoardFilesTest, ScreenRefusalOverAReaderBoardKeepsTheReaderBoardsSize) {
    ReaderBoardData reader;
    reader.width = 20;
    reader.height = 12;
    reader.cells.assign(240, 1);
    for (int k = 0; k < 7; ++k) reader.cells[k * 30] = static_cast<std::uint8_t>(ReaderCell::Flag);
    writeFile("shown.qrb", writeReaderBoardFile(reader));
    writeFile("big.qbf", boardFile(40, 40, 200));
    game.Beginner_Click();
    load("shown.qrb", 2);
    ASSERT_TRUE(platform.messages.empty());
    ASSERT_TRUE(game.ReaderBoard);
    platform.screen = {400, 500};  // 20 x 12 still fits, 40 x 40 does not

    load("big.qbf", 1);
    expectOnlyMessage(kTooLarge);
    expectSize(20, 12, 7);
    EXPECT_TRUE(ready());
    EXPECT_FALSE(game.ReaderBoard);
    EXPECT_EQ(picture(), std::vector<std::string>(12, std::string(20, '#')));
    EXPECT_EQ(minesOnBoard().size(), 7u);
    for (int column = 0; column < kMaxBoardSide; ++column)
        for (int row = 0; row < kMaxBoardSide; ++row)
            EXPECT_EQ(cellImage(column, row).visible, column < 20 && row < 12) << column << "," << row;
}

// A reader board larger than the board played before it: the next board,
// of any smaller size, shows none of the reader board's cells.
TEST_F(BoardFilesTest, TheBoardAfterALargerReaderBoardHidesItsCells) {
    writeFile("large.qrb", readerFile(20, 12, 0));
    game.Beginner_Click();
    load("large.qrb", 2);
    ASSERT_TRUE(platform.messages.empty());
    ASSERT_TRUE(game.ReaderBoard);
    game.BWidth = 6;
    game.BHeight = 5;
    game.NumMines = 3;
    game.NewBoard(MineSource::random);
    for (int column = 0; column < kMaxBoardSide; ++column)
        for (int row = 0; row < kMaxBoardSide; ++row) {
            EXPECT_EQ(cellImage(column, row).visible, column < 6 && row < 5) << column << "," << row;
            EXPECT_EQ(cellImage(column, row).enabled, column < 6 && row < 5) << column << "," << row;
        }
}

TEST_F(BoardFilesTest, CancelledOrUnknownChoiceChangesNothing) {
    dealMines(8, 8, {{3, 0}, {7, 5}});
    writeFile("example.qbf", kExampleBoard);
    game.LoadBoard_Click();  // cancelled: no choice scripted
    game.SaveBoard_Click();
    load("example.qbf", 3);
    save("other.qbf", 3);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(exists("other.qbf"));
    EXPECT_FALSE(game.Cheated);
    EXPECT_FALSE(game.menu.LoadBoard.checked);
    EXPECT_EQ(mineList(), (std::vector<CellPos>{{3, 0}, {7, 5}}));
}

TEST_F(BoardFilesTest, FileThatCannotBeWrittenIsNamedWithTheReason) {
    dealMines(8, 8, {{3, 0}});
    save("no-such-folder/board.qbf", 1);
    expectOnlyMessage("The board could not be saved to " + path("no-such-folder/board.qbf") +
                      ":\nNo such file or directory.");
    EXPECT_FALSE(game.Cheated);
    EXPECT_TRUE(game.strSaveBoard.empty());

    // A folder of the name is not offered for replacing: the write refuses it.
    platform.messages.clear();
    reveal(3, 0);
    std::filesystem::create_directory(path("folder.qrb"));
    save("folder", 2);
    expectOnlyMessage("The board could not be saved to " + path("folder.qrb") + ":\nIs a directory.");
}

// A pipe, a device or a folder chosen as a board file gets its format's
// message at once; an ordinary read of a pipe waits for a writer for ever,
// and one of /dev/zero never ends.
TEST_F(BoardFilesTest, SpecialFileLoadsAsNoBoardWithoutWaiting) {
    const NamedPipe pipe(path("pipe.qbf"));
    ASSERT_TRUE(pipe.made());
    std::filesystem::create_directory(path("folder.qbf"));
    for (const std::string& chosen : {pipe.path(), std::string("/dev/zero"), path("folder.qbf")}) {
        for (const int filter : {1, 2}) {
            SCOPED_TRACE(chosen + " with filter " + std::to_string(filter));
            platform.messages.clear();
            game.Beginner_Click();
            platform.fileChoices.push_back({chosen, filter});
            EXPECT_TRUE(pipe.returnsWithin([&] { game.LoadBoard_Click(); }));
            expectOnlyMessage(filter == 1 ? kNotBoard : kNotReader);
            expectSize(8, 8, 10);
            EXPECT_TRUE(ready());
            EXPECT_FALSE(game.menu.LoadBoard.checked);
        }
    }
}

// Saving onto a pipe neither waits for a reader nor puts a file in its place.
TEST_F(BoardFilesTest, SavingOntoAPipeIsRefusedWithTheReason) {
    const NamedPipe pipe(path("pipe.qbf"));
    ASSERT_TRUE(pipe.made());
    dealMines(8, 8, {{3, 0}});
    platform.fileChoices.push_back({pipe.path(), 1});
    EXPECT_TRUE(pipe.returnsWithin([&] { game.SaveBoard_Click(); }));
    // Any question about replacing what is there comes first.
    ASSERT_FALSE(platform.messages.empty());
    EXPECT_EQ(platform.messages.back().text,
              "The board could not be saved to " + pipe.path() + ":\nIs a named pipe, not a file.");
    EXPECT_TRUE(std::filesystem::is_fifo(pipe.path()));
    EXPECT_FALSE(game.Cheated);
}

TEST_F(BoardFilesTest, ExtensionDoesNotDecideTheFormat) {
    dealMines(8, 8, {{3, 0}, {7, 5}});
    save("plain.qrb", 1);  // a board file under a reader board's name
    EXPECT_EQ(readFile("plain.qrb"), kExampleBoard);
    game.Beginner_Click();
    load("plain.qrb", 1);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(mineList(), (std::vector<CellPos>{{3, 0}, {7, 5}}));
}

// ---- The file dialogs ---------------------------------------------------------------

const Bytes kExampleGameBoard = {0x03, 0x02, 0x00, 0x01, 0x02, 0x00};

// The chosen filter gives a typed name its extension when it has none, and
// always decides the format: the file is written under the name the Load
// dialog's filter lists, and loads back.
TEST_F(BoardFilesTest, SavedNameGetsTheFiltersExtensionAndTheFiltersFormat) {
    const struct {
        const char* typed;
        int filter;
        const char* written;
    } cases[] = {
        {"plain", 1, "plain.qbf"},
        {"plain", 2, "plain.qrb"},
        {"ends.", 1, "ends.qbf"},
        {".hidden", 2, ".hidden.qrb"},
        {"typed.qrb", 1, "typed.qrb"},
        {"typed.qbf", 2, "typed.qbf"},
        {"backup.bak", 1, "backup.bak"},
        {"my.boards/inner", 1, "my.boards/inner.qbf"},  // a dot in a folder is not the name's
    };
    std::filesystem::create_directory(path("my.boards"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        winExampleGame();
        platform.messages.clear();
        save(c.typed, c.filter);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(exists(c.typed), std::string(c.typed) == c.written);
        EXPECT_EQ(readFile(c.written), c.filter == 1 ? kExampleGameBoard : kExampleReader);

        load(c.written, c.filter);
        EXPECT_TRUE(platform.messages.empty());
        expectSize(3, 2, 1);
        EXPECT_EQ(mineList(), (std::vector<CellPos>{{2, 0}}));
    }
}

TEST_F(BoardFilesTest, AFileAlreadyThereIsReplacedOnlyWhenThePlayerAgrees) {
    const Bytes old = {0xAA, 0xBB};
    const std::string question = "The file " + path("old.qbf") + " already exists.\nDo you want to replace it?";
    dealMines(8, 8, {{3, 0}, {7, 5}});

    // The question is about the name with its extension, the one written.
    writeFile("old.qbf", old);
    platform.answers = {MessageAnswer::Cancel};
    platform.fileChoices = {{path("old"), 1}, {path("new"), 1}};
    game.SaveBoard_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, question);
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OKCancel);
    EXPECT_EQ(platform.messages[0].title, "Notice");
    // Cancel goes back to the dialog, on the name that was there, for
    // another one.
    ASSERT_EQ(platform.fileRequests.size(), 2u);
    EXPECT_EQ(platform.fileRequests[1].mode, FileDialogMode::Save);
    EXPECT_EQ(platform.fileRequests[1].initialFolder, platform.folder);
    EXPECT_EQ(platform.fileRequests[1].initialName, "old.qbf");
    EXPECT_EQ(readFile("old.qbf"), old);
    EXPECT_EQ(readFile("new.qbf"), kExampleBoard);

    // Declined and then the dialog cancelled: nothing written, no cheat.
    game.Cheated = false;
    platform.messages.clear();
    platform.answers = {MessageAnswer::Cancel};
    platform.fileChoices = {{path("old.qbf"), 1}};
    game.SaveBoard_Click();
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(readFile("old.qbf"), old);
    EXPECT_FALSE(game.Cheated);

    // OK replaces it.
    platform.messages.clear();
    platform.answers = {MessageAnswer::OK};
    save("old", 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, question);
    EXPECT_EQ(readFile("old.qbf"), kExampleBoard);
    EXPECT_TRUE(game.Cheated);
}

// Before any file has been chosen, a dialog starts where a save can
// succeed: the program's folder only when the player may write there.
TEST_F(BoardFilesTest, DialogsStartInTheProgramsFolderOnlyWhenItCanBeWritten) {
    for (const bool writable : {true, false}) {
        SCOPED_TRACE(writable ? "writable program folder" : "read-only program folder");
        platform.readOnlyFolders.clear();
        if (!writable) platform.readOnlyFolders.push_back(platform.folder);
        platform.fileRequests.clear();
        game.LoadBoard_Click();
        game.SaveBoard_Click();
        frmSkins(game, true).cmdLoad_Click();
        ASSERT_EQ(platform.fileRequests.size(), 3u);
        for (const auto& request : platform.fileRequests)
            EXPECT_EQ(request.initialFolder, writable ? platform.folder : platform.home);
    }
}

// The folder of the last board file chosen, to load or to save, is where
// the next board dialog starts, also after a restart; the skin dialog keeps
// a folder of its own.
TEST_F(BoardFilesTest, TheLastBoardFolderComesBackAfterARestart) {
    const std::string user = path("user");
    std::filesystem::create_directories(path("saved"));
    std::filesystem::create_directories(path("loaded"));
    platform.readOnlyFolders = {platform.folder};
    platform.setUserSettingsFolder(user);
    dealMines(8, 8, {{3, 0}, {7, 5}});
    save("saved/first", 1);
    ASSERT_TRUE(exists("saved/first.qbf"));

    const auto startsOfARestartedGame = [&] {
        FakePlatform next;
        next.folder = platform.folder;
        next.readOnlyFolders = {platform.folder};
        next.setUserSettingsFolder(user);
        frmQuarnel restarted(next);
        restarted.LoadBoard_Click();
        restarted.SaveBoard_Click();
        frmSkins(restarted, true).cmdLoad_Click();
        std::vector<std::string> folders;
        for (const auto& request : next.fileRequests) folders.push_back(request.initialFolder);
        return folders;
    };
    EXPECT_EQ(startsOfARestartedGame(), (std::vector<std::string>{path("saved"), path("saved"), platform.home}));

    std::filesystem::copy_file(path("saved/first.qbf"), path("loaded/board.qbf"));
    load("loaded/board.qbf", 1);
    EXPECT_EQ(startsOfARestartedGame(), (std::vector<std::string>{path("loaded"), path("loaded"), platform.home}));

    // A folder since removed is passed over.
    std::filesystem::remove_all(path("loaded"));
    EXPECT_EQ(startsOfARestartedGame(), (std::vector<std::string>{platform.home, platform.home, platform.home}));
}

}  // namespace
}  // namespace quarnel::testing

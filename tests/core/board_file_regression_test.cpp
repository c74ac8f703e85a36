// The fuzz targets' checks on fixed inputs: the seed corpus of the board file
// readers (fuzz/corpus) and inputs at the corners the fuzz runs explore. Every
// one must end in a correct load, or in the format's message and a fresh
// board of the size before, without breaking a limit of the engine.

#include "core/game_fixture.h"
#include "input/board_file_commands.h"
#include "storage/board_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Input {
    std::string name;
    Bytes bytes;
};

// The folder is found from this source file's own path: three parent_path() steps lead from
// tests/core/ up to the directory that holds fuzz/. The source tree must therefore be present at
// run time, and a missing folder throws.
std::vector<Input> corpus(const char* target) {
    const auto folder = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" /
                        "corpus" / target;
    std::vector<Input> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        inputs.push_back({entry.path().filename().string(),
                          Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    return inputs;
}

// A square board file with its mines row by row from the top left.
Bytes fullBoardFile(int side, int mines) {
    Bytes bytes = {static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side),
                   static_cast<std::uint8_t>(mines >> 8), static_cast<std::uint8_t>(mines & 0xFF)};
    // Mine j goes to column j % side, row j / side, so with side 30 mine 31 lands on (1, 1).
    // Positions stay distinct and on the board while mines <= side * side.
    for (int j = 0; j < mines; ++j) {
        bytes.push_back(static_cast<std::uint8_t>(j % side));
        bytes.push_back(static_cast<std::uint8_t>(j / side));
    }
    return bytes;
}

// Fills every cell with one code by repeating it in both nibbles, so code 10 gives bytes of 0xAA.
// With an odd cell count the last high nibble belongs to no cell but is filled as well.
Bytes readerBoard(int width, int height, std::uint8_t code, std::uint8_t time1, std::uint8_t time2,
                  std::uint8_t outcome) {
    Bytes bytes = {0, static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width), 0, time1, time2, 0,
                   outcome, 0, 0};
    bytes.resize(readerBoardFileLength(width, height), static_cast<std::uint8_t>(code | code << 4));
    return bytes;
}

// GoogleTest builds the fixture once per test, so all inputs of a loop pass through the same game.
// Each check therefore first goes back to the beginner board and clears the messages.
class BoardFileRegressionTest : public GameFixture {
protected:
    // The engine's limits, whatever the file held.
    void expectEngineLimits() const {
        EXPECT_GE(game.BWidth, 1);
        EXPECT_LE(game.BWidth, kMaxBoardSide);
        EXPECT_GE(game.BHeight, 1);
        EXPECT_LE(game.BHeight, kMaxBoardSide);
        // Whole-number division rounds down: 8 x 8 allows 60 mines, and 1 x 1 allows none.
        EXPECT_LE(game.NumMines, game.BWidth * game.BHeight * 95 / 100);
        EXPECT_EQ(minesOnBoard().size(), static_cast<std::size_t>(game.NumMines));
        EXPECT_GE(game.gameClock.TimeTenths, 0);
        EXPECT_LE(game.gameClock.TimeTenths, 9999);
        EXPECT_FALSE(game.menu.LoadBoard.checked);
    }
    // The 8 x 8 board with 10 mines is the one Beginner_Click() set up before the load, so a
    // refused file must leave none of its own size or count behind.
    void expectRefused(const char* message) const {
        // Stops here if no message came, since the next line reads the first one.
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, message);
        EXPECT_EQ(game.BWidth, 8);
        EXPECT_EQ(game.BHeight, 8);
        EXPECT_EQ(game.NumMines, 10);
        EXPECT_FALSE(game.ReaderBoard);
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
    }

    void checkBoardFile(const Bytes& bytes) {
        game.Beginner_Click();
        platform.messages.clear();
        // The parser alone decides which outcome is expected. This checks that the load agrees
        // with it, not that the parser accepts the right files.
        const auto parsed = parseBoardFile(bytes);
        loadBoardBytes(game, kBoardFileType, bytes);
        expectEngineLimits();
        if (!parsed) {
            expectRefused("Not a valid board file.");
            return;
        }
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_EQ(game.BWidth, bytes[0]);
        // Repeated positions count too: five mines all given as (2, 2) must still make NumMines 5.
        EXPECT_EQ(game.NumMines, static_cast<int>(parsed->mines.size()));
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
        std::set<std::pair<int, int>> distinct;
        for (const MinePosition& mine : parsed->mines) distinct.insert({mine.column, mine.row});
        // Only distinct positions can be written back byte for byte, in the order of the file; a
        // cell cannot hold the same mine twice.
        if (distinct.size() == parsed->mines.size()) {
            EXPECT_EQ(writeBoardFile(boardFileOf(game)), bytes);
        }
        // Play on it.
        game.imgCell_MouseDown(0, 1, 0, 120.0f, 120.0f);
        game.imgCell_MouseUp(0, 1, 0, 120.0f, 120.0f);
        game.mnuRestart_Click();
        expectEngineLimits();
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
    }

    void checkReaderBoard(const Bytes& bytes) {
        game.Beginner_Click();
        platform.messages.clear();
        const auto parsed = parseReaderBoardFile(bytes);
        loadBoardBytes(game, kReaderBoardFileType, bytes);
        expectEngineLimits();
        if (!parsed) {
            expectRefused("Not a valid reader board file.");
            return;
        }
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(game.ReaderBoard);
        EXPECT_EQ(game.NumMines, mineCellCount(*parsed));
        // Read back before the restart below, which ends the reader board.
        const ReaderBoardData shown = readerBoardOf(game);
        // Code 15 must come back as 0 and every other code unchanged, even a number that no mine
        // beside it explains.
        for (std::size_t k = 0; k < parsed->cells.size(); ++k)
            EXPECT_EQ(shown.cells[k], parsed->cells[k] == 15 ? 0 : parsed->cells[k]) << "cell " << k;
        // Nothing here turns this option off again, so later inputs in the loop load with it set.
        game.options.showNumbers = true;
        game.RefreshSkin();
        game.mnuRestart_Click();
        expectEngineLimits();
        EXPECT_FALSE(game.ReaderBoard);
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
    }
};

TEST_F(BoardFileRegressionTest, BoardFileSeedsAndCorners) {
    std::vector<Input> inputs = corpus("board_file");
    // An empty folder would otherwise go unnoticed, with only the inputs below being run.
    ASSERT_FALSE(inputs.empty());
    inputs.push_back({"1 x 1 without mines", {1, 1, 0, 0}});
    inputs.push_back({"30 x 30 with 855 mines", fullBoardFile(30, 855)});
    // One above the limit of 900 * 95 / 100 = 855.
    inputs.push_back({"30 x 30 with 856 mines", fullBoardFile(30, 856)});
    inputs.push_back({"40 x 40 with 1520 mines, the largest valid file", fullBoardFile(40, 1520)});
    inputs.push_back({"40 x 40 with 1521 mines", fullBoardFile(40, 1521)});
    inputs.push_back({"41 x 41 without mines", fullBoardFile(41, 0)});
    // Claims 65535 mines, yet the file ends after its header.
    inputs.push_back({"count 0xFFFF", {8, 8, 0xFF, 0xFF}});
    inputs.push_back({"every mine on one cell", {8, 8, 0, 5, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}});
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        checkBoardFile(input.bytes);
    }
}

TEST_F(BoardFileRegressionTest, ReaderBoardSeedsAndCorners) {
    std::vector<Input> inputs = corpus("reader_board");
    ASSERT_FALSE(inputs.empty());
    inputs.push_back({"every cell the unused code 15", readerBoard(5, 3, 15, 0, 1, 0)});
    inputs.push_back({"largest time bytes, outcome 255", readerBoard(2, 2, 1, 255, 255, 255)});
    // 900 flags count as 900 mines, above the limit of 855, so this is a refusal case.
    inputs.push_back({"30 x 30 all flags", readerBoard(30, 30, 10, 0, 1, 0)});
    inputs.push_back({"40 x 40 all mines shown", readerBoard(40, 40, 11, 0, 1, 1)});
    inputs.push_back({"40 x 40 of numbers", readerBoard(40, 40, 3, 0, 1, 0)});
    inputs.push_back({"41 x 1 blank", readerBoard(41, 1, 0, 0, 1, 0)});
    inputs.push_back({"1 x 1 exploded mine", readerBoard(1, 1, 12, 0, 1, 1)});
    inputs.push_back({"numbers with no mines beside them", readerBoard(4, 4, 8, 0, 1, 0)});
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name);
        checkReaderBoard(input.bytes);
    }
}

}  // namespace
}  // namespace quarnel::testing

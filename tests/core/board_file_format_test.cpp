// The two board file formats as bytes: what is valid, what is refused, and
// how the fields are laid out.

#include "engine/cell_grid.h"
#include "storage/board_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace quarnel {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A board file header for W x H with N mines, followed by N mines at (0, 0).
Bytes boardFile(int width, int height, int mines) {
    Bytes bytes = {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(height),
                   static_cast<std::uint8_t>(mines >> 8), static_cast<std::uint8_t>(mines & 0xFF)};
    bytes.resize(4 + 2 * static_cast<std::size_t>(mines), 0);
    return bytes;
}

// A reader board of W x H whose first `mines` cells are flags, the rest 1s.
Bytes readerFile(int width, int height, int mines) {
    ReaderBoardData board;
    board.width = width;
    board.height = height;
    board.cells.assign(static_cast<std::size_t>(width) * height, 1);
    for (int k = 0; k < mines; ++k) board.cells[k] = static_cast<std::uint8_t>(ReaderCell::Flag);
    return writeReaderBoardFile(board);
}

TEST(BoardFileFormat, ExampleBoardParsesAndWritesBack) {
    const Bytes example = {0x08, 0x08, 0x00, 0x02, 0x03, 0x00, 0x07, 0x05};
    const auto board = parseBoardFile(example);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->width, 8);
    EXPECT_EQ(board->height, 8);
    EXPECT_EQ(board->mines, (std::vector<MinePosition>{{3, 0}, {7, 5}}));
    EXPECT_EQ(writeBoardFile(*board), example);
}

TEST(BoardFileFormat, CountIsBigEndian) {
    // 300 mines on 30 x 30: the high byte is 1.
    Bytes bytes = boardFile(30, 30, 300);
    EXPECT_EQ(bytes[2], 0x01);
    EXPECT_EQ(bytes[3], 0x2C);
    const auto board = parseBoardFile(bytes);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->mines.size(), 300u);
    EXPECT_EQ(writeBoardFile(*board), bytes);
}

TEST(BoardFileFormat, HeaderAndLengthRules) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool valid;
    };
    Bytes longer = boardFile(8, 8, 2);
    longer.push_back(0);
    Bytes shorter = boardFile(8, 8, 2);
    shorter.pop_back();
    const Case cases[] = {
        {"empty", {}, false},
        {"three bytes", {5, 5, 0}, false},
        {"5 x 5 without mines", {5, 5, 0, 0}, true},
        {"one byte too long", longer, false},
        {"one byte too short", shorter, false},
        {"width 0", boardFile(0, 5, 0), false},
        {"height 0", boardFile(5, 0, 0), false},
        // Every size the game can play, and no more.
        {"width 31", boardFile(31, 5, 0), true},
        {"height 31", boardFile(5, 31, 0), true},
        {"40 x 40", boardFile(40, 40, 0), true},
        {"width 41", boardFile(41, 5, 0), false},
        {"height 41", boardFile(5, 41, 0), false},
        {"width 255", boardFile(255, 1, 0), false},
        {"1 x 1 cannot hold a mine", boardFile(1, 1, 1), false},
        // 95 % on whole numbers, as the editor counts, in either direction:
        // (3 x 0.95) x 20 in double precision would stop at 56.
        {"3 x 20 with 57", boardFile(3, 20, 57), true},
        {"3 x 20 with 58", boardFile(3, 20, 58), false},
        {"20 x 3 with 57", boardFile(20, 3, 57), true},
        {"12 x 10 with 114", boardFile(12, 10, 114), true},
        {"12 x 10 with 115", boardFile(12, 10, 115), false},
        {"20 x 20 with 380", boardFile(20, 20, 380), true},
        {"20 x 20 with 381", boardFile(20, 20, 381), false},
        {"40 x 40 with 1520", boardFile(40, 40, 1520), true},
        {"40 x 40 with 1521", boardFile(40, 40, 1521), false},
        // 0x8000 would be a negative count in 16 bits.
        {"count with high bit", {5, 5, 0x80, 0x00}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseBoardFile(c.bytes).has_value(), c.valid);
    }
}

TEST(BoardFileFormat, MinePositionsMustLieInsideTheBoard) {
    struct Case {
        std::uint8_t column;
        std::uint8_t row;
        bool valid;
    };
    // A 5-column, 3-row board with one mine.
    const Case cases[] = {{4, 2, true}, {5, 0, false}, {0, 3, false}, {255, 255, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.column) << "," << int(c.row));
        const Bytes bytes = {5, 3, 0, 1, c.column, c.row};
        EXPECT_EQ(parseBoardFile(bytes).has_value(), c.valid);
    }
    // A bad position after good ones refuses the whole file.
    EXPECT_FALSE(parseBoardFile(Bytes{5, 3, 0, 2, 1, 1, 5, 1}));
}

TEST(BoardFileFormat, FortyByFortyWritesAndReadsBack) {
    // 200 mines: the header 28 28 00 C8 and 404 bytes in all.
    BoardFileData board{40, 40, {}};
    for (int j = 0; j < 200; ++j)
        board.mines.push_back({static_cast<std::uint8_t>(39 - j / 40), static_cast<std::uint8_t>(j % 40)});
    const Bytes bytes = writeBoardFile(board);
    ASSERT_EQ(bytes.size(), 404u);
    EXPECT_EQ((Bytes(bytes.begin(), bytes.begin() + 6)), (Bytes{0x28, 0x28, 0x00, 0xC8, 39, 0}));
    const auto parsed = parseBoardFile(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->width, 40);
    EXPECT_EQ(parsed->height, 40);
    EXPECT_EQ(parsed->mines, board.mines);
}

// Both readers against the editor, on every size the game can play: the
// editor's last mine loads, one more does not, and every count the earlier
// double-precision rule took (boards up to 30 x 30) still loads.
TEST(BoardFileFormat, BothReadersTakeExactlyTheMinesTheEditorCanLay) {
    for (int width = 1; width <= kMaxBoardSide; ++width) {
        for (int height = 1; height <= kMaxBoardSide; ++height) {
            SCOPED_TRACE(testing::Message() << width << " x " << height);
            const int limit = 95 * width * height / 100;
            EXPECT_TRUE(parseBoardFile(boardFile(width, height, limit)));
            EXPECT_FALSE(parseBoardFile(boardFile(width, height, limit + 1)));
            EXPECT_TRUE(parseReaderBoardFile(readerFile(width, height, limit)));
            EXPECT_FALSE(parseReaderBoardFile(readerFile(width, height, limit + 1)));
            if (width <= 30 && height <= 30) {
                const int earlier = static_cast<int>(std::floor((width * 0.95) * height));
                EXPECT_TRUE(parseBoardFile(boardFile(width, height, earlier)));
                EXPECT_TRUE(parseReaderBoardFile(readerFile(width, height, earlier)));
            }
        }
    }
}

TEST(ReaderBoardFormat, ExampleParsesAndWritesBack) {
    const Bytes example = {0x00, 0x02, 0x03, 0x01, 0x00, 0x06, 0x00, 0x00, 0x00, 0x02, 0x10, 0x0A, 0x11};
    const auto board = parseReaderBoardFile(example);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->width, 3);
    EXPECT_EQ(board->height, 2);
    EXPECT_EQ(board->cells, (Bytes{0, 1, 10, 0, 1, 1}));
    EXPECT_EQ(board->time1, 0);
    EXPECT_EQ(board->time2, 6);
    EXPECT_EQ(board->outcome, 0);
    EXPECT_EQ(board->bvUnits, 2);
    EXPECT_EQ(mineCellCount(*board), 1);
    EXPECT_EQ(writeReaderBoardFile(*board), example);
}

TEST(ReaderBoardFormat, CellsPackLowNibbleFirstAcrossRowEnds) {
    // 3 x 3: nine cells, so the last byte's high nibble holds no cell.
    ReaderBoardData board;
    board.width = 3;
    board.height = 3;
    board.cells = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Bytes bytes = writeReaderBoardFile(board);
    ASSERT_EQ(bytes.size(), 15u);
    EXPECT_EQ(bytes[1], 3);  // height first
    EXPECT_EQ(bytes[2], 3);
    EXPECT_EQ((Bytes(bytes.begin() + 10, bytes.end())), (Bytes{0x21, 0x43, 0x65, 0x87, 0x09}));

    // Height and width are not interchangeable: 2 rows of 4.
    board.width = 4;
    board.height = 2;
    board.cells = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto parsed = parseReaderBoardFile(writeReaderBoardFile(board));
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->width, 4);
    EXPECT_EQ(parsed->height, 2);
    EXPECT_EQ(parsed->cell(3, 0), 4);
    EXPECT_EQ(parsed->cell(0, 1), 5);
}

TEST(ReaderBoardFormat, HeaderLengthAndMineRules) {
    struct Case {
        const char* name;
        Bytes bytes;
        bool valid;
    };
    Bytes missingLast = readerFile(3, 3, 0);
    missingLast.pop_back();
    Bytes extra = readerFile(3, 3, 0);
    extra.push_back(0);
    const Case cases[] = {
        {"nine bytes", Bytes(9, 0), false},
        {"header only", Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // width 0
        {"1 x 1", readerFile(1, 1, 0), true},
        {"odd cell count, last byte missing", missingLast, false},
        {"one byte too long", extra, false},
        {"31 wide", readerFile(31, 2, 0), true},
        {"31 high", readerFile(2, 31, 0), true},
        {"40 x 40", readerFile(40, 40, 0), true},
        {"41 wide", readerFile(41, 2, 0), false},
        {"41 high", readerFile(2, 41, 0), false},
        {"3 wide, 20 high, 57 mines", readerFile(3, 20, 57), true},
        {"3 wide, 20 high, 58 mines", readerFile(3, 20, 58), false},
        {"20 wide, 3 high, 57 mines", readerFile(20, 3, 57), true},
        {"12 wide, 10 high, 114 mines", readerFile(12, 10, 114), true},
        {"1 x 1 with a flag", readerFile(1, 1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseReaderBoardFile(c.bytes).has_value(), c.valid);
    }
}

TEST(ReaderBoardFormat, OnlyFlagsMinesAndTheExplodedMineCountAsMines) {
    ReaderBoardData board;
    board.width = 16;
    board.height = 1;
    for (int code = 0; code < 16; ++code) board.cells.push_back(static_cast<std::uint8_t>(code));
    EXPECT_EQ(mineCellCount(board), 3);
}

TEST(ReaderBoardFormat, StoredTimeUndoesTheWritersExtraSecond) {
    struct Case {
        std::uint8_t time1;
        std::uint8_t time2;
        int tenths;
    };
    const Case cases[] = {
        {0, 1, 0},        // a game that showed 0 seconds
        {0, 0, 0},        // would be negative
        {0, 6, 50},       // 5 seconds
        {100, 0, 9990},   // 999 seconds
        {255, 255, 9999}, // never past the clock's ceiling
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.time1) << "," << int(c.time2));
        EXPECT_EQ(storedTimeTenths(c.time1, c.time2), c.tenths);
    }
}

}  // namespace
}  // namespace quarnel

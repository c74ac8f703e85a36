#include "analysis/column_bits.h"
#include "analysis/column_lanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace quarnel::column_bits {
namespace {

// Every cell value the arrays hold, and a spread of others; 0x8000 is the one
// value zeroLanes is not meant for.
constexpr std::array<std::int16_t, 12> kValues = {0,  1,  2,      8,     9,     10,
                                                  11, -1, -2, 0x7FFF, 0x100, -32767};

std::array<std::int16_t, 4> pickFour(std::mt19937& rng) {
    std::array<std::int16_t, 4> cells{};
    for (std::int16_t& cell : cells) cell = kValues[rng() % kValues.size()];
    return cells;
}

TEST(ColumnBits, LaneTestsAgreeWithCellByCellTests) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 20000; ++trial) {
        const std::array<std::int16_t, 4> board = pickFour(rng);
        const std::array<std::int16_t, 4> flags = pickFour(rng);
        const FourCells values = loadFour(board.data());
        const FourCells tens = zeroLanes(values ^ everyLane(10));
        const unsigned bits =
            gatherTopBits(zeroLanes(values), tens, zeroLanes(loadFour(flags.data())));
        for (int k = 0; k < 4; ++k) {
            ASSERT_EQ((bits >> k) & 1, board[k] == 0 ? 1u : 0u) << board[k];
            ASSERT_EQ((bits >> (4 + k)) & 1, board[k] == 10 ? 1u : 0u) << board[k];
            ASSERT_EQ((bits >> (8 + k)) & 1, flags[k] == 0 ? 1u : 0u) << flags[k];
            ASSERT_EQ(static_cast<std::int16_t>(wholeLanes(tens) >> (16 * k)),
                      board[k] == 10 ? -1 : 0);
        }
        ASSERT_EQ(bits >> 12, 0u);
    }
}

TEST(ColumnBits, FlagsMoveFourAtATime) {
    std::array<Flag, 6> cells{};
    cells[0] = true;
    cells[5] = true;
    storeFour(cells.data() + 1, lane(-1, 0) | lane(-1, 2));
    EXPECT_TRUE(cells[0]) << "the cell before is not touched";
    EXPECT_TRUE(cells[1]);
    EXPECT_FALSE(cells[2]);
    EXPECT_TRUE(cells[3]);
    EXPECT_FALSE(cells[4]);
    EXPECT_TRUE(cells[5]) << "the cell after is not touched";
    EXPECT_EQ(cells[1].raw(), -1);
    EXPECT_EQ(loadFour(cells.data() + 1), lane(-1, 0) | lane(-1, 2));
}

// Whole columns of both kinds of array, every height, against the cells one
// by one; the groups read past the last row, which must not show. The cells
// hold what Board holds (-1 to 10).
TEST(ColumnBits, ColumnsReadAsTheirCells) {
    std::mt19937 rng(3);
    std::array<std::int16_t, 64> cells{};
    std::array<Flag, 64> flags{};
    for (int trial = 0; trial < 4000; ++trial) {
        const int height = 1 + trial % 48;
        const std::int16_t other = trial % 2 == 0 ? std::int16_t{10} : std::int16_t{-1};
        for (std::size_t k = 0; k < cells.size(); ++k) {
            cells[k] = static_cast<std::int16_t>(static_cast<int>(rng() % 12) - 1);
            flags[k] = Flag::fromRaw(rng() % 2 == 0 ? std::int16_t{0} : std::int16_t{-1});
        }
        ColumnRead expected;
        ColumnBits falseExpected = 0;
        for (int row = 0; row < height; ++row) {
            if (cells[static_cast<std::size_t>(row)] == 0) expected.zero |= ColumnBits{1} << row;
            if (cells[static_cast<std::size_t>(row)] == other) expected.other |= ColumnBits{1} << row;
            if (!flags[static_cast<std::size_t>(row)]) falseExpected |= ColumnBits{1} << row;
        }
        const ColumnBits rows = (ColumnBits{1} << height) - 1;
        const ColumnRead portable = readColumnPortable(cells.data(), height, other);
        ASSERT_EQ(portable.zero & rows, expected.zero) << height;
        ASSERT_EQ(portable.other & rows, expected.other) << height;
        ASSERT_EQ(readColumnPortable(flags.data(), height, 0).zero & rows, falseExpected) << height;
        const ColumnRead used = readColumn(cells.data(), height, other);
        ASSERT_EQ(used.zero & rows, expected.zero) << height;
        ASSERT_EQ(used.other & rows, expected.other) << height;
        ASSERT_EQ(readColumn(flags.data(), height, 0).zero & rows, falseExpected) << height;
    }
}

TEST(ColumnBits, EightFlagsFromEightBits) {
    std::array<Flag, 10> cells{};
    for (unsigned bits = 0; bits < 256; ++bits) {
        cells.fill(Flag(true));
        storeEightFlags(cells.data() + 1, bits | 0x300u);  // bits above the eighth are ignored
        EXPECT_TRUE(cells[0]);
        EXPECT_TRUE(cells[9]);
        for (unsigned k = 0; k < 8; ++k) ASSERT_EQ(cells[k + 1].raw(), (bits >> k) & 1u ? -1 : 0) << bits;
    }
}

TEST(ColumnBits, CountsAndNeighbourRows) {
    std::mt19937_64 rng(5);
    for (int trial = 0; trial < 2000; ++trial) {
        const ColumnBits bits = rng() >> (rng() % 64);
        int expected = 0;
        for (int k = 0; k < 64; ++k) expected += static_cast<int>((bits >> k) & 1);
        ASSERT_EQ(bitCount(bits), expected);
    }
    EXPECT_EQ(rowsAround(0b100100), 0b1111110u);
    EXPECT_EQ(rowsAround(1), 0b11u);
}

// Each lane's neighbour columns come from the same word or the next one,
// for every lane width, and a carry up a full column stays in its lane.
template <class Lanes>
void checkLanes() {
    SCOPED_TRACE(Lanes::kBits);
    constexpr int kColumns = 3 * Lanes::kLanes;
    const ColumnBits rows = (ColumnBits{1} << Lanes::kMaxHeight) - 1;
    std::mt19937_64 rng(Lanes::kBits);
    for (int trial = 0; trial < 200; ++trial) {
        std::array<ColumnBits, kColumns> columns{};
        for (ColumnBits& column : columns) column = rng() & rows;
        std::array<column_lanes::Word, 5> words{};  // words 0 and 4 outside
        for (int c = 0; c < kColumns; ++c)
            words[static_cast<std::size_t>(c / Lanes::kLanes + 1)] |= columns[static_cast<std::size_t>(c)]
                                                                   << (c % Lanes::kLanes * Lanes::kBits);
        for (int c = 0; c < kColumns; ++c) {
            const auto w = static_cast<std::size_t>(c / Lanes::kLanes + 1);
            const int shift = c % Lanes::kLanes * Lanes::kBits;
            const ColumnBits left = (Lanes::leftColumns(words[w], words[w - 1]) >> shift) & rows;
            const ColumnBits right = (Lanes::rightColumns(words[w], words[w + 1]) >> shift) & rows;
            ASSERT_EQ(left, c == 0 ? 0 : columns[static_cast<std::size_t>(c - 1)]) << c;
            ASSERT_EQ(right, c == kColumns - 1 ? 0 : columns[static_cast<std::size_t>(c + 1)]) << c;
        }
        // Full columns everywhere: the carry from each lowest row runs off
        // the top of its own lane only.
        const column_lanes::Word full = Lanes::everyLane(rows);
        ASSERT_EQ(full + Lanes::everyLane(1), Lanes::everyLane(ColumnBits{1} << Lanes::kMaxHeight));
    }
}

TEST(ColumnBits, LanesFindNeighbourColumnsAtEveryWidth) {
    checkLanes<column_lanes::LaneWidth<16>>();
    checkLanes<column_lanes::LaneWidth<21>>();
    checkLanes<column_lanes::LaneWidth<32>>();
    checkLanes<column_lanes::LaneWidth<64>>();
}

// A gap between two runs counts as filled only when every cell of it is.
TEST(ColumnBits, GapsFilledOnlyWhenWhollyCovered) {
    struct Case {
        ColumnBits gapped, filling, expected;
    };
    const Case cases[] = {
        {0b1001, 0b0110, 0b1000},       // the gap filled: the run above it
        {0b1001, 0b0100, 0},            // half filled
        {0b1001, 0b1111, 0b1000},       // filling covering the runs too
        {0b100101, 0b011010, 0b100100},  // two gaps filled
        {0b100101, 0b010010, 0b000100},  // the upper gap only partly: only the lower counts
        {0b0001, 0b1110, 0},            // above the top run: no gap
        {0b1000, 0b0111, 0},            // below the lowest run: no gap
    };
    for (const Case& c : cases)
        EXPECT_EQ(column_lanes::gapsFilled(c.gapped, c.filling), c.expected) << c.gapped << " " << c.filling;
}

}  // namespace
}  // namespace quarnel::column_bits

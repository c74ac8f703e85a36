#include "analysis/column_bits.h"
#include "analysis/column_lanes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>

namespace quarnel::column_bits {
namespace {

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

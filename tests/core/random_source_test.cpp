// The draws the deal makes: floor(r * size) exactly, for the r the generator
// gives, and cells that fall on every cell alike.

#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace quarnel {
namespace {

// r as the multiple of 2^-53 it is.
std::uint64_t units(double r) { return static_cast<std::uint64_t>(std::ldexp(r, 53)); }

TEST(RandomSource, BelowIsFloorOfTheValueTimesTheSize) {
    for (const int size : {1, 2, 3, 7, 16, 30, 40, 1600, RandomSource::kMaxBelow}) {
        RandomSource drawn(2024);
        RandomSource values(2024);
        for (int k = 0; k < 20000; ++k) {
            const int value = drawn.below(size);
            const double r = values.next();
            // floor(r * size), in exact integers: r * size < 2^64 / 2^53.
            ASSERT_EQ(value, static_cast<int>((units(r) * static_cast<std::uint64_t>(size)) >> 53)) << size;
            ASSERT_LT(value, size);
        }
    }
}

// The column comes from the high half of one output and the row from the low
// half; next() shows the top 53 bits of the same output, which fix the column
// and all but the lowest 11 bits of the row's value.
TEST(RandomSource, CellTakesTheColumnFromTheFirstHalfAndTheRowFromTheSecond) {
    RandomSource drawn(77);
    RandomSource values(77);
    for (int k = 0; k < 20000; ++k) {
        const int width = 1 + k % 40;
        const int height = 1 + (k / 40) % 40;
        const RandomSource::Cell cell = drawn.cellBelow(width, height);
        const std::uint64_t m = units(values.next());
        const std::uint64_t high = m >> 21;
        ASSERT_EQ(cell.column, static_cast<int>((high * static_cast<std::uint64_t>(width)) >> 32));
        const std::uint64_t lowKnown = (m & ((std::uint64_t{1} << 21) - 1)) << 11;
        const auto h = static_cast<std::uint64_t>(height);
        ASSERT_GE(cell.row, static_cast<int>((lowKnown * h) >> 32));
        ASSERT_LE(cell.row, static_cast<int>(((lowKnown + 2047) * h) >> 32));
    }
}

// 480 000 draws over the 480 cells of Expert: a chi-square far inside what
// 479 degrees of freedom allow (mean 479, standard deviation 31).
TEST(RandomSource, CellsAreUniform) {
    RandomSource random(5);
    std::vector<int> hits(30 * 16, 0);
    constexpr int kDraws = 480000;
    for (int k = 0; k < kDraws; ++k) {
        const RandomSource::Cell cell = random.cellBelow(30, 16);
        ASSERT_GE(cell.column, 0);
        ASSERT_LT(cell.column, 30);
        ASSERT_GE(cell.row, 0);
        ASSERT_LT(cell.row, 16);
        ++hits[static_cast<std::size_t>(cell.column * 16 + cell.row)];
    }
    const double expected = static_cast<double>(kDraws) / static_cast<double>(hits.size());
    double chiSquare = 0.0;
    for (const int h : hits) chiSquare += (h - expected) * (h - expected) / expected;
    EXPECT_LT(chiSquare, 479.0 + 5 * 31.0);
    EXPECT_GT(chiSquare, 479.0 - 5 * 31.0);
}

}  // namespace
}  // namespace quarnel

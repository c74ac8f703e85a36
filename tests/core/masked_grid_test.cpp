// The masks kept beside Board and Revealed against their cells, after each
// kind of write the grids take.

#include "engine/board_grids.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quarnel {
namespace {

using BoardGrid = MaskedGrid<std::int16_t, BoardMasks>;
using RevealedGrid = MaskedGrid<Flag, RevealedMasks>;

bool bit(const BoardGrid& grid, int kind, int column, int row) {
    return ((grid.masks(kind)[column + 1] >> (row + 1)) & 1u) != 0;
}

TEST(MaskedGrid, ACellWrittenOverAnotherValueTakesOnlyItsOwnBits) {
    // Each value over each other one: a bit left over from the value before
    // is the fault to catch, so every pair is written both ways.
    const std::int16_t values[] = {0, 1, 8, kMine, kCleared, 9};
    for (const std::int16_t before : values)
        for (const std::int16_t after : values) {
            BoardGrid grid;
            grid.recreate(3, 3);
            grid(1, 2) = before;
            grid(1, 2) = after;
            EXPECT_EQ(static_cast<std::int16_t>(grid(1, 2)), after);
            EXPECT_EQ(bit(grid, BoardMasks::kMine, 1, 2), after == kMine) << before << " then " << after;
            EXPECT_EQ(bit(grid, BoardMasks::kBlank, 1, 2), after == 0) << before << " then " << after;
            EXPECT_TRUE(grid.masksAgree()) << before << " then " << after;
        }
}

TEST(MaskedGrid, MasksFollowEveryKindOfWrite) {
    BoardGrid grid;
    EXPECT_TRUE(grid.masksAgree()) << "a new grid: every cell 0, so blank";

    // The largest board, then a smaller one: the columns the smaller board
    // re-creates lose the mines, those past it keep them as their cells do.
    grid.recreate(kMaxBoardSide, kMaxBoardSide);
    for (int c = -1; c <= kMaxBoardSide; ++c)
        for (int r = -1; r <= kMaxBoardSide; ++r) grid(c, r) = kMine;
    ASSERT_TRUE(grid.masksAgree());
    grid.recreate(5, 4);
    EXPECT_TRUE(grid.masksAgree());
    EXPECT_TRUE(bit(grid, BoardMasks::kBlank, 5, 4)) << "the ring corner is re-created";
    EXPECT_TRUE(bit(grid, BoardMasks::kMine, 6, 0)) << "a column past the ring is left as it was";

    // A whole-board pass writes the board's cells and the ring keeps its bits.
    grid(-1, 0) = kMine;
    grid(0, 4) = 3;
    grid.rewriteBoard(5, 4, [](std::int16_t* cells) {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 4; ++r)
                cells[BoardGrid::index(c, r)] = static_cast<std::int16_t>((c + r) % 3 == 0 ? kMine : c % 2);
    });
    EXPECT_TRUE(grid.masksAgree());
    EXPECT_TRUE(bit(grid, BoardMasks::kMine, -1, 0));
    EXPECT_FALSE(bit(grid, BoardMasks::kBlank, 0, 4));

    // One cell copied from another.
    grid(2, 2) = grid(0, 0);
    EXPECT_EQ(grid(2, 2), kMine);
    EXPECT_TRUE(grid.masksAgree());
}

TEST(MaskedGrid, RevealedFlagsReadAndWriteLikeFlags) {
    RevealedGrid grid;
    grid.recreate(2, 2);
    grid(0, 1) = true;
    grid(1, 1) = Flag::fromRaw(1);  // not -1, but true all the same
    EXPECT_TRUE(grid(0, 1));
    EXPECT_EQ(grid(0, 1).raw(), -1);
    EXPECT_TRUE(grid.masksAgree());
    EXPECT_EQ(grid.masks(RevealedMasks::kRevealed)[1], GridColumnMask{1} << 2);
    EXPECT_EQ(grid.masks(RevealedMasks::kRevealed)[2], GridColumnMask{1} << 2);
    grid(0, 1) = false;
    EXPECT_FALSE(grid(0, 1));
    EXPECT_EQ(grid.masks(RevealedMasks::kRevealed)[1], GridColumnMask{0});
    EXPECT_TRUE(grid.masksAgree());
}

}  // namespace
}  // namespace quarnel

/*
 * Turns the engine's per-column bit masks into masks of the board's rows alone, the form the
 * opening count works on. One reader takes mines and blanks from the grids, the other derives
 * blanks from a deal's mines. Both take revealed cells from the grids and overwrite slots 0 to
 * width + 1.
 */
#include "analysis/board_read.h"

#include "analysis/column_bits.h"

namespace quarnel::board_read {

using column_bits::ColumnBits;

namespace {

// The grids' masks keep bit row + 1 for a row, the ring rows included; the
// count's masks bit row, the board's rows alone.
ColumnBits boardRows(GridColumnMask column, ColumnBits onBoard) { return (column >> 1) & onBoard; }

}  // namespace

void readBoard(const BoardGrids& grids, int width, int height, followed_openings::ColumnMasks& masks) {
    // For height 9 this is 0x1FF; height must stay below the bit width of ColumnBits, or the shift
    // is undefined.
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    // Column c in entry c + 1 on both sides, so the loops index alike.
    const GridColumnMask* const mine = grids.Board.masks(BoardMasks::kMine);
    const GridColumnMask* const blank = grids.Board.masks(BoardMasks::kBlank);
    const GridColumnMask* const revealed = grids.Revealed.masks(RevealedMasks::kRevealed);
    for (int slot = 1; slot <= width; ++slot) {
        masks.mine[slot] = boardRows(mine[slot], onBoard);
        masks.blank[slot] = boardRows(blank[slot], onBoard);
        masks.covered[slot] = onBoard & ~boardRows(revealed[slot], onBoard);
    }
    masks.blank[0] = masks.mine[0] = masks.covered[0] = 0;
    masks.blank[width + 1] = masks.mine[width + 1] = masks.covered[width + 1] = 0;
}

void readDeal(const std::array<std::uint64_t, kMaxBoardSide>& mines, const BoardGrids& grids, int width, int height,
              followed_openings::ColumnMasks& masks) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    const GridColumnMask* const revealed = grids.Revealed.masks(RevealedMasks::kRevealed);
    masks.mine[0] = masks.mine[width + 1] = 0;
    // These masks already hold row r at bit r, so nothing is shifted. Every column is stored first
    // because the next loop reads slot + 1.
    for (int column = 0; column < width; ++column) masks.mine[column + 1] = mines[column];
    for (int slot = 1; slot <= width; ++slot) {
        const ColumnBits near = masks.mine[slot - 1] | masks.mine[slot] | masks.mine[slot + 1];
        // A mine at column 3, row 2 reaches near in slots 3 to 5 and clears rows 1 to 3 there.
        masks.blank[slot] = onBoard & ~column_bits::rowsAround(near);
        masks.covered[slot] = onBoard & ~boardRows(revealed[slot], onBoard);
    }
    masks.blank[0] = masks.covered[0] = 0;
    masks.blank[width + 1] = masks.covered[width + 1] = 0;
}

bool anyRevealed(const BoardGrids& grids, int width, int height) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    const GridColumnMask* const revealed = grids.Revealed.masks(RevealedMasks::kRevealed);
    ColumnBits shown = 0;
    // Masking keeps bits in the ring rows from counting as revealed.
    for (int slot = 1; slot <= width; ++slot) shown |= boardRows(revealed[slot], onBoard);
    return shown != 0;
}

}  // namespace quarnel::board_read

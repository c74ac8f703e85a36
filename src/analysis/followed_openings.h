#pragma once

// The 3BV counted by following the openings: the board's columns as bit
// masks, and the vertical runs of blank cells in them joined into openings.
// It serves every board, and is what Calc3BV uses when cells are revealed,
// since then each opening's solved state counts; column_lanes.h counts the
// boards with none revealed faster.

#include "analysis/column_bits.h"
#include "engine/cell_grid.h"
#include "engine/flag.h"

#include <array>
#include <cstdint>

namespace quarnel::followed_openings {

using column_bits::ColumnBits;

// The board's columns as masks. Index column + 1: entries 0 and width + 1 are
// empty columns outside the board, so a column's left and right neighbours
// always exist and add nothing at the edges. The count that takes eight
// columns at a time (wide_count.h) reads up to kEmptyAfter entries past the
// last column, which board_read leaves empty too.
constexpr int kEmptyAfter = 8;
constexpr int kMaskSlots = kMaxBoardSide + 1 + kEmptyAfter;
struct ColumnMasks {
    std::array<ColumnBits, kMaskSlots> blank;    // filled before read
    std::array<ColumnBits, kMaskSlots> mine;     // filled before read
    std::array<ColumnBits, kMaskSlots> covered;  // filled before read
};

// The covered mask of the board as Revealed holds it, beside blank and
// mine masks read already.
void readCovered(const Flag* revealed, int width, int height, ColumnMasks& masks);

// The masks of a board just dealt, one mask of mines per column, whose
// counts are all known: a cell is blank exactly when no mine lies in the
// 3 x 3 block around it.
void readDeal(const std::array<std::uint64_t, kMaxBoardSide>& mines, const Flag* revealed, int width, int height,
              ColumnMasks& masks);

struct Totals {
    int total = 0;
    int solved = 0;
};

// Both passes of the calculation.
Totals count(const ColumnMasks& masks, int width, int height);

// An opening marks every cell next to its blank cells, a mine too, which
// only a board whose counts are not all known has (a finished game loaded
// from a reader board file, its covered cells read as blank): sets those
// marks.
void markMinesNextToBlank(const ColumnMasks& masks, int width, int height, Flag* marked);

}  // namespace quarnel::followed_openings

#pragma once

// The 3BV counted by following the openings: the board's columns as bit
// masks, and the vertical runs of blank cells in them joined into openings.
// It serves every board, and is what Calc3BV uses when cells are revealed,
// since then each opening's solved state counts; column_lanes.h counts the
// boards with none revealed faster.

#include "analysis/column_bits.h"
#include "engine/cell_grid.h"

#include <array>
#include <cstdint>

namespace quarnel::followed_openings {

using column_bits::ColumnBits;

// The board's columns as masks, bit r for row r. Index column + 1: entries 0
// and width + 1 are empty columns outside the board, so a column's left and
// right neighbours always exist and add nothing at the edges.
constexpr int kMaskSlots = kMaxBoardSide + 2;
struct ColumnMasks {
    std::array<ColumnBits, kMaskSlots> blank;    // filled before read
    std::array<ColumnBits, kMaskSlots> mine;     // filled before read
    std::array<ColumnBits, kMaskSlots> covered;  // filled before read
};

struct Totals {
    int total = 0;
    int solved = 0;
};

// Both passes of the calculation.
Totals count(const ColumnMasks& masks, int width, int height);

}  // namespace quarnel::followed_openings

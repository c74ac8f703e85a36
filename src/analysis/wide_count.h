#pragma once

// The count of column_lanes::countCovered with AVX2: one column an element
// of a register (eight columns of 32 bits for boards of up to 31 rows, four
// of 64 above), so that the columns need no packing into lanes first and
// their neighbours are loads of the mask arrays one entry either side. The
// masks are read as the engine keeps them beside Board (masked_grid.h), with
// the ring and whatever lies past the board in them, and each register is
// cut to the board's cells as it is loaded: nothing is copied first, and no
// load waits on stores of a copy. The rule for the openings and for what
// makes them uncertain is the lanes' one, word for word; only the grouping
// differs. Call only when instruction_sets::hasAvx2().

#include "analysis/column_bits.h"
#include "engine/board_grids.h"
#include "engine/masked_grid.h"

namespace quarnel::wide_count {

using column_bits::ColumnBits;

struct CoveredCount {
    int total = 0;
    // As in column_lanes::CoveredCount: the openings must be followed.
    bool mayEncloseCells = false;
    bool mineNextToBlank = false;
};

// `blank` and `mine` in the grids' layout: entry column + 1 for a column,
// bit row + 1 for a row. Entries 0 .. kMaskEntries - 1 are read, and only
// the board's cells of them count.
constexpr int kMaskEntries = MaskedGrid<std::int16_t, BoardMasks>::kStride;
CoveredCount countCovered(const GridColumnMask* blank, const GridColumnMask* mine, int width, int height);

// The blank masks of a board whose counts are all known, from its mines
// (same layout, every cell outside the board empty): a cell is blank exactly
// when no mine lies in the 3 x 3 block around it. Entries 1 .. width of
// `blank` are written, and those up to the next multiple of four past them.
void blankFromMines(const GridColumnMask* mine, GridColumnMask* blank, int width, int height);

}  // namespace quarnel::wide_count

#pragma once

// The count of column_lanes::countCovered with AVX2: one column an element
// of a register (eight columns of 32 bits for boards of up to 31 rows, four
// of 64 above), so that the columns need no packing into lanes first and
// their neighbours are loads of the mask arrays one entry either side. The rule for the openings and for what makes
// them uncertain is the lanes' one, word for word; only the grouping differs. Call only when
// instruction_sets::hasAvx2().

#include "analysis/column_bits.h"
#include "analysis/followed_openings.h"

namespace quarnel::wide_count {

using column_bits::ColumnBits;

struct CoveredCount {
    int total = 0;
    // As in column_lanes::CoveredCount: the openings must be followed.
    bool mayEncloseCells = false;
    bool mineNextToBlank = false;
};

// `blank` and `mine` index column + 1, entries 0 and width + 1 to
// width + kEmptyAfter empty (followed_openings::ColumnMasks).
CoveredCount countCovered(const ColumnBits* blank, const ColumnBits* mine, int width, int height);

// The blank masks of a board whose counts are all known, from its mines
// (same layout): a cell is blank exactly when no mine lies in the 3 x 3
// block around it. Entries 0 and width + 1 to width + kEmptyAfter of
// `blank` are left empty.
void blankFromMines(const ColumnBits* mine, ColumnBits* blank, int width, int height);

}  // namespace quarnel::wide_count

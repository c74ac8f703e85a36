#pragma once

// The count of column_registers.h with AVX2: eight columns of 32 bits a
// register for boards of up to 31 rows, four of 64 above. Call only when
// instruction_sets::hasAvx2().

#include "analysis/column_lanes.h"
#include "engine/masked_grid.h"

namespace quarnel::wide_count {

// `blank` and `mine` in the grids' layout, entries 0 .. kMaskEntries - 1
// read (column_registers.h).
column_lanes::CoveredCount countCovered(const GridColumnMask* blank, const GridColumnMask* mine, int width,
                                        int height);

// column_registers::blankFromMines; entries up to the next multiple of four
// past the board are written.
void blankFromMines(const GridColumnMask* mine, GridColumnMask* blank, int width, int height);

}  // namespace quarnel::wide_count

#pragma once

// The count of column_registers.h with the vector registers every x86-64
// processor has (SSE2): four columns of 32 bits a register, for boards of up
// to kMaxHeight rows. Call only when available(height).

#include "analysis/column_lanes.h"
#include "engine/masked_grid.h"

namespace quarnel::baseline_count {

constexpr int kMaxHeight = 31;

// Whether this build has the count, and it takes boards of `height` rows.
bool available(int height);

// `blank` and `mine` in the grids' layout, entries 0 .. kMaskEntries - 1
// read (column_registers.h).
column_lanes::CoveredCount countCovered(const GridColumnMask* blank, const GridColumnMask* mine, int width,
                                        int height);

// column_registers::blankFromMines; entries up to the next even one past the
// board are written.
void blankFromMines(const GridColumnMask* mine, GridColumnMask* blank, int width, int height);

}  // namespace quarnel::baseline_count

#pragma once

// The one pass over the cell arrays that Calc3BV makes: Board and Revealed
// read into column masks, and Marked3BV written on the way. Reading and
// writing the arrays is most of the calculation's work (three 16-bit values
// a cell, where the count itself works on bits), so the pass comes in a
// copy for the baseline instruction set and one for AVX2, which reads and
// writes a column of sixteen cells in one go.

#include "analysis/followed_openings.h"
#include "engine/flag.h"

#include <cstdint>

namespace quarnel::board_read {

// `board`, `revealed` and `marked` are the data() of the Board, Revealed and
// Marked3BV grids.
//
// Fills the blank and mine masks of `masks` (entries 0 and width + 1 to
// width + kEmptyAfter empty) and returns whether any board cell is revealed.
bool readBoard(const std::int16_t* board, const Flag* revealed, int width, int height,
               followed_openings::ColumnMasks& masks);

// Writes the marks that a board whose counts are all known leaves: every
// safe cell true, the ring false; the rest of the array stays as it was,
// all false. Called once the count is done: the stores would otherwise hold
// up the count's loads of the masks behind them until the marks' lines
// arrive (a wide load cannot take its data from the narrower stores still
// queued, and stores leave the queue in order).
void markSafeCells(const std::int16_t* board, Flag* marked, int width, int height);

// Whether any board cell is revealed, for the 3BV search's step, which reads
// nothing else of the arrays.
bool anyRevealed(const Flag* revealed, int width, int height);

}  // namespace quarnel::board_read

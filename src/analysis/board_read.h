#pragma once

// The board's column masks for the count that follows the openings, from the
// masks the engine keeps beside Board and Revealed (engine/masked_grid.h):
// the cell arrays themselves are never read, which on the 3BV search's
// boards was most of the calculation's time.

#include "analysis/followed_openings.h"
#include "engine/board_grids.h"

#include <array>
#include <cstdint>

namespace quarnel::board_read {

// Fills the blank, mine and covered masks of `masks` for a width x height
// board, entries 0 and width + 1 empty.
void readBoard(const BoardGrids& grids, int width, int height, followed_openings::ColumnMasks& masks);

// The same for a board just dealt, from one mask of mines per column
// (Game::mineColumns()) in place of Board, whose counts are all known: a cell
// is blank exactly when no mine lies in the 3 x 3 block around it.
void readDeal(const std::array<std::uint64_t, kMaxBoardSide>& mines, const BoardGrids& grids, int width, int height,
              followed_openings::ColumnMasks& masks);

// Whether any board cell is revealed, for the 3BV search's step, which reads
// nothing else of the grids.
bool anyRevealed(const BoardGrids& grids, int width, int height);

}  // namespace quarnel::board_read

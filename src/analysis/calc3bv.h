#pragma once

// The 3BV of the game's board and the part of it solved (calc3bv.cpp). The
// 3BV search takes a shorter way for the boards it tries: SearchRun.

#include "engine/cell_grid.h"
#include "engine/flag.h"

namespace quarnel {

class Game;

// Counts int3BV and intSolved3BV from the board's cells.
void Calc3BV(Game& game);

// The marks a calculation on the board as it stands leaves, columns -1 ..
// BWidth and rows -1 .. BHeight: the cells the two passes count, on their
// own or in an opening. Nothing in the game reads them; they are made here
// only when asked for, since writing them on every count would cost more
// than the count itself.
CellGrid<Flag> Marked3BV(const Game& game);

}  // namespace quarnel

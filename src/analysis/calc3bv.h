#pragma once

// The 3BV of the game's board and the part of it solved (calc3bv.cpp). The
// 3BV search takes a shorter way for the boards it tries: SearchRun.

namespace quarnel {

class Game;

// Counts int3BV and intSolved3BV from the cell arrays, and leaves the marks
// of the count in Marked3BV.
void Calc3BV(Game& game);

}  // namespace quarnel

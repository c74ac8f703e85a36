#pragma once

// The 3BV of the game's board and the part of it solved (calc3bv.cpp), and
// the step the 3BV search repeats for every board it tries.

namespace quarnel {

class Game;

// Counts int3BV and intSolved3BV from the cell arrays, and leaves the marks
// of the count in Marked3BV and whether the opening of the last cell is
// revealed in OpeningRevealed.
void Calc3BV(Game& game);

// Marks one opening and its numbered border from the cell at `column`,
// `row`, against the Marked3BV of the calculation in progress, which must
// already be sized for the current board.
void Mark3BVOpening(Game& game, int column, int row);

// SetMines and then Calc3BV, reseeded from `clockReading`, which the caller
// has just read from the platform. It leaves what the two leave, except Board
// and Marked3BV, which nothing reads between two steps: CompleteSearchStep
// writes those for the last step, and must run before anything else can
// look at the board.
void SearchStep(Game& game, double clockReading);
void CompleteSearchStep(Game& game);

}  // namespace quarnel

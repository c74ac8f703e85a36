#pragma once

#include "analysis/position.h"

namespace quarnel {

class Game;

// The position the player of `game` sees: Revealed and Board of its cells,
// NumMines. Flags and question marks are left out.
Position visiblePosition(const Game& game);

}  // namespace quarnel

#pragma once

// Boards that logic alone clears from the first click.

#include "analysis/logic_play.h"
#include "analysis/position.h"

#include <functional>
#include <optional>

namespace quarnel {

class RandomSource;

struct NoGuessBudget {
    int deals = 20;           // fresh random boards tried
    int movesPerDeal = 400;   // mine moves tried on one of them
    // Asked before each play from the first click; true gives up at once. The
    // game bounds a deal's time by its clock with this: on a dense board the
    // moves above can take seconds to run out.
    std::function<bool()> outOfTime;
};

// A width x height board with exactly `mines` mines, none on `first` or its
// neighbours, that clearsByLogic from `first`. None when the budget runs out
// first (a board too dense for it, or too small for a mine-free first click).
std::optional<MineLayout> dealNoGuess(int width, int height, int mines, BoardCell first, RandomSource& random,
                                      const NoGuessBudget& budget = {});

}  // namespace quarnel

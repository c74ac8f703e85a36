/*
 * Steps the game's search and remembers that a write is owed, so finish() pays it once.
 */
#include "analysis/search_run.h"

#include "engine/board.h"

namespace quarnel {

int SearchRun::step(double clockReading) {
    game_.SearchStep(clockReading);
    unwritten_ = true;
    return game_.int3BV;
}

void SearchRun::finish() {
    if (!unwritten_) return;
    game_.CompleteSearchStep();
    unwritten_ = false;
}

}  // namespace quarnel

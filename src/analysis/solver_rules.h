#pragma once

// The solver's first stage: the rules a player applies by eye. A number whose
// mines are all found clears its other neighbours; a number with as many
// covered neighbours as missing mines has them all mines; two numbers that
// share cells settle the cells only one of them sees when their counts leave
// no choice; and the mines left on the board settle all covered cells when
// they are none or as many as the cells.

#include "analysis/position.h"
#include "analysis/solver.h"

#include <vector>

namespace quarnel {

// Exactly `need` mines among `cells` (flat indices, ascending).
struct CellConstraint {
    std::vector<int> cells;
    int need = 0;
};

struct RulesResult {
    bool consistent = true;
    std::vector<CellVerdict> verdict;
    // The numbers' demands on the cells still unknown: settled cells taken
    // out, numbers with no unknown cell left dropped.
    std::vector<CellConstraint> open;
    int minesLeft = 0;  // mines not yet known, on unknown cells
    int unknownCells = 0;
};

RulesResult applyRules(const Position& position);

}  // namespace quarnel

#pragma once

// The mine arrangements of one connected group of frontier cells: every way
// of putting mines on the group's cells that meets all of its numbers,
// counted by the number of mines used.

#include <vector>

namespace quarnel {

// A number's demand on the group: exactly `need` mines among `cells`
// (indices into the group).
struct GroupConstraint {
    std::vector<int> cells;
    int need = 0;
};

struct Arrangements {
    // False when the enumeration stopped at its step bound: the counts are
    // then partial and must not be used.
    bool complete = true;
    int cellCount = 0;
    // count[k]: arrangements with k mines. Whole numbers, exact in doubles
    // because the step bound keeps them far below 2^53.
    std::vector<double> count;
    // mineCount[k * cellCount + c]: those of them with a mine on cell c.
    std::vector<double> mineCount;

    double minesOn(int k, int cell) const { return mineCount[static_cast<std::size_t>(k * cellCount + cell)]; }
};

// Backtracking over the cells in index order (callers number them so that
// neighbours come close together, which lets a number close early and prune).
// Each cell tried and each arrangement found costs a step; at `maxSteps` the
// search gives up.
Arrangements enumerateArrangements(int cellCount, const std::vector<GroupConstraint>& constraints,
                                   long maxSteps);

}  // namespace quarnel

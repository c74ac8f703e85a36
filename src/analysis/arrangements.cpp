#include "analysis/arrangements.h"

#include <cstddef>

namespace quarnel {

namespace {

// The search's state: the value of each cell so far and, for each number,
// the mines on its cells and how many of its cells have no value yet.
class Search {
public:
    Search(int cellCount, const std::vector<GroupConstraint>& constraints)
        : constraints_(constraints),
          constraintsOf_(static_cast<std::size_t>(cellCount)),
          mines_(constraints.size(), 0),
          open_(constraints.size(), 0),
          value_(static_cast<std::size_t>(cellCount), -1) {
        for (std::size_t k = 0; k < constraints.size(); ++k) {
            open_[k] = static_cast<int>(constraints[k].cells.size());
            for (const int cell : constraints[k].cells) constraintsOf_[cell_(cell)].push_back(k);
        }
    }

    int value(int cell) const { return value_[cell_(cell)]; }

    // Gives the cell a value; false when a number it belongs to can no
    // longer be met (the value stays, to be taken back with clear()).
    bool assign(int cell, int v) {
        value_[cell_(cell)] = v;
        bool fits = true;
        for (const std::size_t k : constraintsOf_[cell_(cell)]) {
            --open_[k];
            mines_[k] += v;
            const int need = constraints_[k].need;
            if (mines_[k] > need || mines_[k] + open_[k] < need) fits = false;
        }
        return fits;
    }

    void clear(int cell) {
        const int v = value_[cell_(cell)];
        for (const std::size_t k : constraintsOf_[cell_(cell)]) {
            ++open_[k];
            mines_[k] -= v;
        }
        value_[cell_(cell)] = -1;
    }

private:
    static std::size_t cell_(int cell) { return static_cast<std::size_t>(cell); }

    const std::vector<GroupConstraint>& constraints_;
    std::vector<std::vector<std::size_t>> constraintsOf_;
    std::vector<int> mines_;
    std::vector<int> open_;
    std::vector<int> value_;
};

}  // namespace

Arrangements enumerateArrangements(int cellCount, const std::vector<GroupConstraint>& constraints,
                                   long maxSteps) {
    Arrangements result;
    result.cellCount = cellCount;
    result.count.assign(static_cast<std::size_t>(cellCount + 1), 0.0);
    result.mineCount.assign(static_cast<std::size_t>((cellCount + 1) * cellCount), 0.0);

    // A work list instead of recursion: the cells 0 .. depth - 1 have values;
    // tried[c] is how many of its two values cell c has had since the cells
    // before it last changed.
    Search search(cellCount, constraints);
    std::vector<int> tried(static_cast<std::size_t>(cellCount), 0);
    long steps = 0;
    int depth = 0;
    int placed = 0;
    while (depth >= 0) {
        if (++steps > maxSteps) {
            result.complete = false;
            return result;
        }
        if (depth == cellCount) {
            result.count[static_cast<std::size_t>(placed)] += 1.0;
            double* row = result.mineCount.data() + static_cast<std::ptrdiff_t>(placed) * cellCount;
            for (int c = 0; c < cellCount; ++c) row[c] += search.value(c);
            steps += cellCount / 8;
            --depth;
            continue;
        }
        if (search.value(depth) >= 0) {
            placed -= search.value(depth);
            search.clear(depth);
        }
        int& triedHere = tried[static_cast<std::size_t>(depth)];
        if (triedHere == 2) {
            triedHere = 0;
            --depth;
            continue;
        }
        const int v = triedHere++;
        placed += v;
        if (search.assign(depth, v)) ++depth;
    }
    return result;
}

}  // namespace quarnel

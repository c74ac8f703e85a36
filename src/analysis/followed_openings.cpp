#include "analysis/followed_openings.h"

#include <bit>


namespace quarnel::followed_openings {

namespace {

using column_bits::rowsAround;
static_assert(kMaxBoardSide + 1 < 64, "a column and the row below it must fit in a mask");


// Vertical runs of blank cells, joined into openings with a union-find: two
// runs in neighbouring columns belong to one opening when a cell of one
// touches a cell of the other, diagonals included. A run is "covered" when a
// cell of it or next to it is not revealed; an opening is solved when none of
// its runs is. The totals are kept as runs are added and joined.
class Openings {
public:
    int openings = 0;
    int unsolved = 0;

    // Adds the runs of one column and joins them to those of the previous one.
    void addColumn(const ColumnMasks& masks, int column, ColumnBits onBoard) {
        const int slot = column + 1;
        const int columnBegin = count_;
        ColumnBits rest = masks.blank[slot];
        if (rest != 0) {
            const ColumnBits coveredNear =
                masks.covered[slot - 1] | masks.covered[slot] | masks.covered[slot + 1];
            const ColumnBits left = masks.blank[slot - 1];
            // Runs of both columns come lowest first, so the previous
            // column's runs that a run touches follow on from those the run
            // below it touched: one pass over them serves the whole column.
            int other = previousBegin_;
            while (rest != 0) {
                // The lowest run: adding its lowest bit carries through the run.
                const ColumnBits afterRun = rest + (rest & (~rest + 1));
                const ColumnBits run = rest & ~afterRun;
                rest &= afterRun;

                const ColumnBits touching = rowsAround(run) & onBoard;
                const int id = count_++;
                run_[id] = run;
                parent_[id] = static_cast<std::int16_t>(id);
                const bool covered = (touching & coveredNear) != 0;
                covered_[id] = covered;
                ++openings;
                unsolved += covered ? 1 : 0;

                // Every bit of `hit` lies in a run of the previous column.
                for (ColumnBits hit = touching & left; hit != 0;) {
                    while ((run_[other] & hit) == 0) ++other;
                    join(id, other);
                    hit &= ~run_[other];
                    // That run may touch the next run of this column too.
                    if (hit != 0) ++other;
                }
            }
        }
        previousBegin_ = columnBegin;
    }

private:
    int root(int id) {
        while (parent_[id] != id) {
            parent_[id] = parent_[parent_[id]];
            id = parent_[id];
        }
        return id;
    }

    void join(int a, int b) {
        const int rootA = root(a);
        const int rootB = root(b);
        if (rootA == rootB) return;
        parent_[rootA] = static_cast<std::int16_t>(rootB);
        const bool coveredA = covered_[rootA];
        const bool coveredB = covered_[rootB];
        --openings;
        // Two unsolved openings become one; a covered part makes the whole unsolved.
        unsolved -= (coveredA && coveredB) ? 1 : 0;
        covered_[rootB] = coveredA || coveredB;
    }

    // At most one run for every two rows of every column.
    static constexpr int kMaxRuns = kMaxBoardSide * ((kMaxBoardSide + 1) / 2);
    std::array<ColumnBits, kMaxRuns> run_;       // filled before read
    std::array<std::int16_t, kMaxRuns> parent_;  // filled before read
    std::array<bool, kMaxRuns> covered_;         // filled before read
    int count_ = 0;
    int previousBegin_ = 0;
};

// A safe cell counts by itself unless an opening takes it: unless it is
// blank or next to a blank cell.
ColumnBits singleCells(const ColumnMasks& masks, int slot, ColumnBits onBoard) {
    const ColumnBits nearBlank =
        rowsAround(masks.blank[slot - 1] | masks.blank[slot] | masks.blank[slot + 1]);
    return onBoard & ~masks.mine[slot] & ~nearBlank;
}

}  // namespace

// Both passes of the calculation over the masks, the openings joined run by run.
Totals count(const ColumnMasks& masks, int width, int height) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    Openings openings;
    int singles = 0;
    int solvedSingles = 0;
    for (int column = 0; column < width; ++column) {
        openings.addColumn(masks, column, onBoard);
        const ColumnBits single = singleCells(masks, column + 1, onBoard);
        singles += column_bits::bitCount(single);
        const ColumnBits solved = single & ~masks.covered[column + 1];
        if (solved != 0) solvedSingles += column_bits::bitCount(solved);
    }
    Totals totals;
    totals.total = openings.openings + singles;
    totals.solved = openings.openings - openings.unsolved + solvedSingles;
    return totals;
}

}  // namespace quarnel::followed_openings

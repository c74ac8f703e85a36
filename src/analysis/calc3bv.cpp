// The 3BV of a board (the least number of left clicks that clears it) and the
// part of it already solved, recomputed from the cell arrays on every call.
//
// The counting is defined as two passes over the board: every opening found
// in column-major order is flood-filled and counts one, then every safe cell
// no opening reached counts one. The totals do not depend on the order of the
// fill, which is what makes the version here possible: the 3BV search calls
// this once for every board it deals, hundreds of thousands of times, and a
// cell-by-cell fill spends most of its time on branches that go either way at
// random. Instead each column of the board becomes three bit masks (blank,
// mine, covered), and the openings are found as vertical runs of blank cells
// joined across neighbouring columns, so the decisions are taken per run
// instead of per cell. The marks left in Marked3BV are the ones the two
// passes leave: every safe cell of the board, and nothing else except on a
// board whose counts are not all known (see the end of Calc3BV).

#include <array>
#include <bit>
#include <cstdint>

#include "analysis/column_bits.h"
#include "engine/board.h"

namespace quarnel {

namespace {

using column_bits::ColumnBits;
using column_bits::rowsAround;
static_assert(kMaxBoardSide + 1 < 64, "a column and the row below it must fit in a mask");

// The board's columns as masks. Index column + 1: entries 0 and width + 1 are
// empty columns outside the board, so a column's left and right neighbours
// always exist and add nothing at the edges.
struct ColumnMasks {
    std::array<ColumnBits, kMaxBoardSide + 2> blank;
    std::array<ColumnBits, kMaxBoardSide + 2> mine;
    std::array<ColumnBits, kMaxBoardSide + 2> covered;
};

// Reads the columns four cells at a time, and marks every safe cell as
// counted on the way (see Calc3BV). The last group of a column may run past
// the board into the border ring and the unused rows below it, which the grid
// stores for every column; what is read there is masked off and what is
// written there is unmarked.
void readColumns(const std::int16_t* board, const Flag* revealed, Flag* marked, int width,
                 int height, ColumnBits onBoard, ColumnMasks& masks) {
    using namespace column_bits;
    constexpr FourCells mineLanes = everyLane(static_cast<std::uint16_t>(kMine));
    const int lastGroup = (height - 1) / 4 * 4;
    FourCells lastGroupOnBoard = 0;
    for (int row = lastGroup; row < height; ++row) lastGroupOnBoard |= lane(-1, row - lastGroup);

    masks.blank[0] = masks.mine[0] = masks.covered[0] = 0;
    masks.blank[width + 1] = masks.mine[width + 1] = masks.covered[width + 1] = 0;
    for (int column = 0; column < width; ++column) {
        const int first = CellGrid<std::int16_t>::index(column, 0);
        ColumnBits blank = 0;
        ColumnBits mine = 0;
        ColumnBits covered = 0;
        for (int row = 0; row < height; row += 4) {
            const FourCells values = loadFour(board + first + row);
            const FourCells mineTops = zeroLanes(values ^ mineLanes);
            const unsigned bits = gatherTopBits(zeroLanes(values), mineTops,
                                                zeroLanes(loadFour(revealed + first + row)));
            blank |= ColumnBits{bits & 0xFu} << row;
            mine |= ColumnBits{(bits >> 4) & 0xFu} << row;
            covered |= ColumnBits{bits >> 8} << row;
            const FourCells rowsOnBoard = row == lastGroup ? lastGroupOnBoard : ~FourCells{0};
            storeFour(marked + first + row, ~wholeLanes(mineTops) & rowsOnBoard);
        }
        masks.blank[column + 1] = blank & onBoard;
        masks.mine[column + 1] = mine & onBoard;
        masks.covered[column + 1] = covered & onBoard;
    }
}

// Vertical runs of blank cells, joined into openings with a union-find: two
// runs in neighbouring columns belong to one opening when a cell of one
// touches a cell of the other, diagonals included. A run is "covered" when a
// cell of it or next to it is not revealed; an opening is solved when none of
// its runs is.
class Openings {
public:
    // Adds the runs of one column and joins them to those of the previous one.
    void addColumn(const ColumnMasks& masks, int column, ColumnBits onBoard) {
        const int slot = column + 1;
        const ColumnBits coveredNear =
            masks.covered[slot - 1] | masks.covered[slot] | masks.covered[slot + 1];
        const int columnBegin = count_;
        ColumnBits rest = masks.blank[slot];
        while (rest != 0) {
            // The lowest run: adding its lowest bit carries through the run.
            const ColumnBits afterRun = rest + (rest & (~rest + 1));
            const ColumnBits run = rest & ~afterRun;
            rest &= afterRun;

            const ColumnBits touching = rowsAround(run) & onBoard;
            const int id = count_++;
            run_[id] = run;
            parent_[id] = static_cast<std::int16_t>(id);
            covered_[id] = (touching & coveredNear) != 0;
            for (int other = previousBegin_; other < columnBegin; ++other)
                if ((touching & run_[other]) != 0) join(id, other);
        }
        previousBegin_ = columnBegin;
    }

    // The number of openings and how many of them are solved.
    struct Totals {
        int openings = 0;
        int solved = 0;
    };
    Totals totals() const {
        Totals result;
        for (int id = 0; id < count_; ++id) {
            if (parent_[id] != id) continue;
            ++result.openings;
            if (!covered_[id]) ++result.solved;
        }
        return result;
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
        covered_[rootB] = covered_[rootB] || covered_[rootA];
    }

    // At most one run for every two rows of every column.
    static constexpr int kMaxRuns = kMaxBoardSide * ((kMaxBoardSide + 1) / 2);
    std::array<ColumnBits, kMaxRuns> run_;       // filled before read
    std::array<std::int16_t, kMaxRuns> parent_;  // filled before read
    std::array<bool, kMaxRuns> covered_;         // filled before read
    int count_ = 0;
    int previousBegin_ = 0;
};

}  // namespace

void frmQuarnel::Calc3BV() {
    const int width = BWidth;
    const int height = BHeight;
    const std::int16_t* board = Board.data();
    const Flag* revealed = Revealed.data();

    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    Marked3BV.recreate(width, height);
    Flag* marked = Marked3BV.data();
    ColumnMasks masks;  // filled before read
    readColumns(board, revealed, marked, width, height, onBoard, masks);

    // Cells that some opening reaches, per column: blank cells and their
    // neighbours.
    std::array<ColumnBits, kMaxBoardSide> nearBlank;  // filled before read
    Openings openings;
    int singles = 0;
    int solvedSingles = 0;
    for (int column = 0; column < width; ++column) {
        const int slot = column + 1;
        openings.addColumn(masks, column, onBoard);

        // A safe cell counts by itself unless an opening takes it.
        nearBlank[column] = onBoard & rowsAround(masks.blank[slot - 1] | masks.blank[slot] |
                                                 masks.blank[slot + 1]);
        const ColumnBits single = onBoard & ~masks.mine[slot] & ~nearBlank[column];
        singles += column_bits::bitCount(single);
        solvedSingles += column_bits::bitCount(single & ~masks.covered[slot]);
    }

    // OpeningRevealed is set afresh before every cell of the openings pass,
    // so it ends as the last cell left it: false only when that cell starts
    // an opening of its own (a blank cell with no blank neighbour; any other
    // blank cell has been reached from an earlier one) and that opening is
    // not solved.
    bool openingRevealed = true;
    if (width > 0 && height > 0) {
        const ColumnBits last = ColumnBits{1} << (height - 1);
        const ColumnBits around = rowsAround(last) & onBoard;
        const bool alone =
            (around & masks.blank[width]) == last && (around & masks.blank[width - 1]) == 0;
        if (alone)
            openingRevealed = (around & (masks.covered[width - 1] | masks.covered[width])) == 0;
    }

    // Both passes together mark every safe cell: the openings their blank
    // cells and borders, the single cells pass all the rest; readColumns has
    // marked those. An opening also marks a mine next to a blank cell, which
    // only a board whose counts are not all known has (a finished game loaded
    // from a reader board file, its covered cells read as blank).
    for (int column = 0; column < width; ++column) {
        const int first = CellGrid<Flag>::index(column, 0);
        for (ColumnBits mines = masks.mine[column + 1] & nearBlank[column]; mines != 0;
             mines &= mines - 1)
            marked[first + std::countr_zero(mines)] = true;
    }

    OpeningRevealed = openingRevealed;
    const Openings::Totals found = openings.totals();
    int3BV = static_cast<std::int16_t>(found.openings + singles);
    intSolved3BV = static_cast<std::int16_t>(found.solved + solvedSingles);
}

}  // namespace quarnel

// The 3BV of a board (the least number of left clicks that clears it) and the
// part of it already solved, recomputed from the cell arrays on every call.
//
// The counting is defined as two passes over the board: every opening found
// in column-major order is flood-filled and counts one, then every safe cell
// no opening reached counts one. The totals do not depend on the order of the
// fill, which is what makes the version here possible: the 3BV search counts
// hundreds of thousands of boards in a row, and a cell-by-cell fill spends
// most of its time on branches that go either way at random. Instead each
// column of the board becomes three bit masks (blank, mine, covered), and the
// decisions are taken per run of blank cells in a column instead of per cell.
// With cells uncovered, the runs are joined into openings across neighbouring
// columns, since each opening's solved state counts; with none uncovered, as
// on every board the search tries, only the number of openings counts, and it
// comes from the runs that start one and the runs that join two (see
// countCovered). The marks left in Marked3BV are the ones the two passes
// leave: every safe cell of the board, and nothing else except on a board
// whose counts are not all known (see markCounted).

#include <array>
#include <bit>
#include <cstdint>

#include "analysis/column_bits.h"
#include "engine/board.h"
#include "engine/neighbour_counts.h"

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

void clearOutside(ColumnMasks& masks, int width) {
    masks.blank[0] = masks.mine[0] = masks.covered[0] = 0;
    masks.blank[width + 1] = masks.mine[width + 1] = masks.covered[width + 1] = 0;
}

// The masks of the board as its arrays hold it.
void readBoard(const std::int16_t* board, const Flag* revealed, int width, int height,
               ColumnBits onBoard, ColumnMasks& masks) {
    clearOutside(masks, width);
    for (int column = 0; column < width; ++column) {
        const int first = CellGrid<std::int16_t>::index(column, 0);
        const column_bits::ColumnRead cells = column_bits::readColumn(board + first, height, kMine);
        masks.blank[column + 1] = cells.zero & onBoard;
        masks.mine[column + 1] = cells.other & onBoard;
        masks.covered[column + 1] = column_bits::readColumn(revealed + first, height, 0).zero & onBoard;
    }
}

// The masks of a board just dealt from `mines`, whose counts are all known: a
// cell is blank exactly when no mine lies in the 3 x 3 block around it.
void readDeal(const std::array<std::uint64_t, kMaxBoardSide>& mines, const Flag* revealed, int width,
              int height, ColumnBits onBoard, ColumnMasks& masks) {
    clearOutside(masks, width);
    for (int column = 0; column < width; ++column) masks.mine[column + 1] = mines[column];
    for (int column = 0; column < width; ++column) {
        const int slot = column + 1;
        const ColumnBits near = masks.mine[slot - 1] | masks.mine[slot] | masks.mine[slot + 1];
        masks.blank[slot] = onBoard & ~rowsAround(near);
        const int first = CellGrid<Flag>::index(column, 0);
        masks.covered[slot] = column_bits::readColumn(revealed + first, height, 0).zero & onBoard;
    }
}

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

struct Totals {
    int total = 0;
    int solved = 0;
    bool openingRevealed = true;
};

// A safe cell counts by itself unless an opening takes it: unless it is
// blank or next to a blank cell.
ColumnBits singleCells(const ColumnMasks& masks, int slot, ColumnBits onBoard) {
    const ColumnBits nearBlank =
        rowsAround(masks.blank[slot - 1] | masks.blank[slot] | masks.blank[slot + 1]);
    return onBoard & ~masks.mine[slot] & ~nearBlank;
}

// OpeningRevealed is set afresh before every cell of the openings pass, so
// it ends as the last cell left it: false only when that cell starts an
// opening of its own (a blank cell with no blank neighbour; any other blank
// cell has been reached from an earlier one) and that opening is not solved.
bool lastOpeningRevealed(const ColumnMasks& masks, int width, int height, ColumnBits onBoard) {
    if (width == 0 || height == 0) return true;
    const ColumnBits last = ColumnBits{1} << (height - 1);
    const ColumnBits around = rowsAround(last) & onBoard;
    const bool alone = (around & masks.blank[width]) == last && (around & masks.blank[width - 1]) == 0;
    return !alone || (around & (masks.covered[width - 1] | masks.covered[width])) == 0;
}

// Both passes of the calculation over the masks, the openings joined run by run.
Totals countWithOpenings(const ColumnMasks& masks, int width, int height, ColumnBits onBoard) {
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
    totals.openingRevealed = lastOpeningRevealed(masks, width, height, onBoard);
    totals.total = openings.openings + singles;
    totals.solved = openings.openings - openings.unsolved + solvedSingles;
    return totals;
}

// One bit, just above the gap, for every gap between two runs of `gapped`
// that lies wholly inside a run of `filling`. Such a run of `filling` touches
// the runs of `gapped` on both sides of the gap (it reaches the cell below
// the gap and the one above it, each next to a cell of those runs), and a
// run that touches k runs of a neighbouring column fills the k - 1 gaps
// between them.
ColumnBits gapsFilled(ColumnBits gapped, ColumnBits filling) {
    if (gapped == 0) return 0;
    const ColumnBits lowest = gapped & (~gapped + 1);
    const ColumnBits highest = ColumnBits{1} << (63 - std::countl_zero(gapped));
    const ColumnBits gaps = ~gapped & ~((lowest << 1) - 1) & (highest - 1);
    // The parts of the gaps inside `filling`, and of those the ones that
    // begin where a gap begins and end where it ends.
    const ColumnBits inside = gaps & filling;
    const ColumnBits starts = inside & ~(inside << 1) & ~(gaps << 1);
    return ((inside + starts) & ~inside) & ~gaps;
}

// Both passes with no cell revealed (every board the 3BV search tries):
// nothing is solved, so only the number of openings matters, and that can
// be had without following them. Take the columns left to right. A run of
// blank cells that touches no blank cell of the column before starts an
// opening; a run that touches k runs there joins their openings, k - 1 joins.
// Each join makes two openings one, unless they are one already: for that
// the opening must have split earlier into runs that the join brings back
// together, a run touching two runs of the column after it. Without such a
// split before the last join (on all but one Expert board in twenty) the
// openings are those started less the joins. The start of an opening is
// marked by the bit just above its first run, which is next to a blank cell
// and so never a single cell: both counts come from one count of bits per
// column.
Totals countCovered(const ColumnMasks& masks, int width, int height, ColumnBits onBoard) {
    int counted = 0;
    int joins = 0;
    int lastJoin = 0;
    for (int column = 0; column < width; ++column) {
        const int slot = column + 1;
        const ColumnBits blank = masks.blank[slot];
        const ColumnBits left = masks.blank[slot - 1];
        // The runs of `fresh` that are whole runs of `blank`, by their bit above.
        const ColumnBits fresh = blank & ~rowsAround(left);
        const ColumnBits starts = fresh & ~(fresh << 1) & ~(blank << 1);
        const ColumnBits startsOpening = ((fresh + starts) & ~fresh) & ~blank;
        counted += column_bits::bitCount(singleCells(masks, slot, onBoard) | startsOpening);
        if (const ColumnBits joined = gapsFilled(left, blank); joined != 0) {
            joins += column_bits::bitCount(joined);
            lastJoin = column;
        }
    }
    for (int column = 1; column < lastJoin; ++column)
        if (gapsFilled(masks.blank[column + 1], masks.blank[column]) != 0)
            return countWithOpenings(masks, width, height, onBoard);
    Totals totals;
    totals.openingRevealed = lastOpeningRevealed(masks, width, height, onBoard);
    totals.total = counted - joins;
    totals.solved = 0;
    return totals;
}

Totals count3BV(const ColumnMasks& masks, int width, int height, ColumnBits onBoard) {
    ColumnBits revealed = 0;
    for (int column = 0; column < width; ++column) revealed |= onBoard & ~masks.covered[column + 1];
    return revealed != 0 ? countWithOpenings(masks, width, height, onBoard)
                         : countCovered(masks, width, height, onBoard);
}

// The marks both passes leave, into a Marked3BV just re-created: the openings
// mark their blank cells and borders, the single cells pass all the rest,
// which makes every safe cell. An opening also marks a mine next to a blank
// cell, which only a board whose counts are not all known has (a finished
// game loaded from a reader board file, its covered cells read as blank).
void markCounted(const ColumnMasks& masks, int width, int height, ColumnBits onBoard, Flag* marked) {
    constexpr int S = CellGrid<Flag>::kStride;
    // Groups of eight rows from the border row above the board to the one
    // below it. A column's groups run on into the rows below, as far as the
    // start of the next column at most, which is written after it; what they
    // write there is unmarked.
    const int groups = (height + 2 + 7) / 8;
    for (int column = 0; column < width; ++column) {
        const int slot = column + 1;
        const ColumnBits nearBlank =
            rowsAround(masks.blank[slot - 1] | masks.blank[slot] | masks.blank[slot + 1]);
        const ColumnBits marks = (onBoard & (~masks.mine[slot] | nearBlank)) << 1;
        Flag* const cells = marked + (column + 1) * S;
        for (int group = 0; group < groups; ++group)
            column_bits::storeEightFlags(cells + 8 * group, static_cast<unsigned>(marks >> (8 * group)));
    }
}

}  // namespace

void frmQuarnel::Calc3BV() {
    const int width = BWidth;
    const int height = BHeight;
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    ColumnMasks masks;  // filled before read
    readBoard(Board.data(), Revealed.data(), width, height, onBoard, masks);

    Marked3BV.recreate(width, height);
    markCounted(masks, width, height, onBoard, Marked3BV.data());
    const Totals totals = count3BV(masks, width, height, onBoard);
    OpeningRevealed = totals.openingRevealed;
    int3BV = static_cast<std::int16_t>(totals.total);
    intSolved3BV = static_cast<std::int16_t>(totals.solved);
}

// The 3BV straight from the masks the deal leaves: the counts that SetMines
// writes are known from the same masks, so nothing needs reading back.
void frmQuarnel::SearchStep(double clockReading) {
    dealRandomMines(clockReading);

    const int width = BWidth;
    const int height = BHeight;
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    ColumnMasks masks;  // filled before read
    readDeal(mineColumns_, Revealed.data(), width, height, onBoard, masks);
    const Totals totals = count3BV(masks, width, height, onBoard);
    OpeningRevealed = totals.openingRevealed;
    int3BV = static_cast<std::int16_t>(totals.total);
    intSolved3BV = static_cast<std::int16_t>(totals.solved);
}

// On a board whose counts are all known, Calc3BV marks every safe cell and
// nothing else (see markCounted); the mine mask that the counts are made
// from gives those cells directly.
void frmQuarnel::CompleteSearchStep() {
    countFromMineList();
    Marked3BV.recreate(BWidth, BHeight);
    neighbour_counts::markSafe(mineMask_.data(), Marked3BV.data(), BWidth, BHeight);
}

}  // namespace quarnel

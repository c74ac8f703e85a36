// The 3BV of a board (the least number of left clicks that clears it) and the
// part of it already solved, recomputed from the cell arrays on every call.
//
// The counting is defined as two passes over the board: every opening found
// in column-major order is flood-filled and counts one, then every safe cell
// no opening reached counts one. The totals do not depend on the order of the
// fill, which is what makes the versions here possible: the 3BV search counts
// hundreds of thousands of boards in a row, and a cell-by-cell fill spends
// most of its time on branches that go either way at random. Instead the
// board's columns become bit masks, in one pass over the cell arrays
// (board_read.h). With no cell revealed, as on every board the search tries,
// only the number of openings counts, and it comes from local tests on whole
// words of several columns (column_lanes.h), or with AVX2 on registers of
// several columns (wide_count.h); with cells revealed, or on the few boards
// where an opening goes round other cells, the runs of blank cells are
// joined into openings (followed_openings.h). The marks left in Marked3BV
// are the ones the two passes leave: every safe cell of the board, and
// nothing else except on a board whose counts are not all known (see
// markMinesNextToBlank).

#include "analysis/calc3bv.h"

#include "analysis/board_read.h"
#include "analysis/column_bits.h"
#include "analysis/column_lanes.h"
#include "analysis/followed_openings.h"
#include "analysis/instruction_sets.h"
#include "analysis/search_run.h"
#include "analysis/wide_count.h"
#include "engine/board.h"
#include "engine/neighbour_counts.h"

#include <array>
#include <cstdint>

namespace quarnel {

namespace {

using column_bits::ColumnBits;
using column_lanes::BoardLanes;
using column_lanes::Word;

int countBits(Word bits) { return column_bits::bitCount(bits); }

// The lanes of a board from its masks.
template <class Lanes>
void packLanes(const followed_openings::ColumnMasks& masks, int width, int height, BoardLanes& lanes) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    lanes.rows = Lanes::everyLane(onBoard);
    lanes.words = (width + Lanes::kLanes - 1) / Lanes::kLanes;
    int column = 0;
    for (int word = 1; word <= lanes.words; ++word) {
        Word blank = 0;
        Word safe = 0;
        for (int lane = 0; lane < Lanes::kLanes && column < width; ++lane, ++column) {
            blank |= Word{masks.blank[column + 1]} << (lane * Lanes::kBits);
            safe |= Word{onBoard & ~masks.mine[column + 1]} << (lane * Lanes::kBits);
        }
        lanes.blank[word] = blank;
        lanes.safe[word] = safe;
    }
    lanes.blank[0] = lanes.safe[0] = 0;
    lanes.blank[lanes.words + 1] = lanes.safe[lanes.words + 1] = 0;
}

// The lanes of a board just dealt, from its mines, whose counts are all
// known: a cell is blank exactly when no mine lies in the 3 x 3 block
// around it.
template <class Lanes>
void dealLanes(const std::array<std::uint64_t, kMaxBoardSide>& mines, int width, int height, BoardLanes& lanes) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    lanes.rows = Lanes::everyLane(onBoard);
    lanes.words = (width + Lanes::kLanes - 1) / Lanes::kLanes;
    std::array<Word, kMaxBoardSide + 2> mineLanes;  // filled before read
    std::array<Word, kMaxBoardSide + 2> boardLanes;  // the rows of the lanes in use
    int column = 0;
    for (int word = 1; word <= lanes.words; ++word) {
        Word mine = 0;
        Word cells = 0;
        for (int k = 0; k < Lanes::kLanes && column < width; ++k, ++column) {
            mine |= Word{mines[column]} << (k * Lanes::kBits);
            cells |= Word{onBoard} << (k * Lanes::kBits);
        }
        mineLanes[word] = mine;
        boardLanes[word] = cells;
    }
    mineLanes[0] = mineLanes[lanes.words + 1] = 0;
    for (int word = 1; word <= lanes.words; ++word) {
        const Word mine = mineLanes[word];
        const Word near = Lanes::leftColumns(mine, mineLanes[word - 1]) | mine |
                          Lanes::rightColumns(mine, mineLanes[word + 1]);
        lanes.blank[word] = boardLanes[word] & ~column_bits::rowsAround(near);
        lanes.safe[word] = boardLanes[word] & ~mine;
    }
    lanes.blank[0] = lanes.safe[0] = 0;
    lanes.blank[lanes.words + 1] = lanes.safe[lanes.words + 1] = 0;
}

// The totals of a board with nothing revealed, if the lanes tell them.
template <class Lanes, class BitCount>
bool countCoveredWith(const BoardLanes& lanes, BitCount bitCount, followed_openings::Totals& totals) {
    const column_lanes::CoveredCount covered = column_lanes::countCovered<Lanes>(lanes, bitCount);
    if (covered.mayEncloseCells || covered.mineNextToBlank) return false;
    totals.total = covered.total;
    totals.solved = 0;
    return true;
}

// Counting bits is a good part of countCovered, and without the popcount
// instruction, which the baseline instruction set lacks, each count takes a
// dozen operations. Processors that have it get a copy of the count
// compiled for it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
template <class Lanes>
__attribute__((target("popcnt"))) bool countCoveredByInstruction(const BoardLanes& lanes,
                                                                 followed_openings::Totals& totals) {
    return countCoveredWith<Lanes>(lanes, [](Word bits) { return __builtin_popcountll(bits); }, totals);
}
#endif

template <class Lanes>
bool countCovered(const BoardLanes& lanes, followed_openings::Totals& totals) {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__POPCNT__)
    if (instruction_sets::hasPopcount()) return countCoveredByInstruction<Lanes>(lanes, totals);
#endif
    return countCoveredWith<Lanes>(lanes, countBits, totals);
}

// The totals of a board with nothing revealed from its masks, if they tell
// them without following the openings.
bool countCoveredMasks(const followed_openings::ColumnMasks& masks, int width, int height,
                       followed_openings::Totals& totals) {
    if (instruction_sets::hasAvx2()) {
        const wide_count::CoveredCount covered =
            wide_count::countCovered(masks.blank.data(), masks.mine.data(), width, height);
        if (covered.mayEncloseCells || covered.mineNextToBlank) return false;
        totals.total = covered.total;
        totals.solved = 0;
        return true;
    }
    return column_lanes::withLaneWidth(height, [&](auto lanesOfWidth) {
        using Lanes = decltype(lanesOfWidth);
        BoardLanes lanes;  // filled before read
        packLanes<Lanes>(masks, width, height, lanes);
        return countCovered<Lanes>(lanes, totals);
    });
}

// The same for a board just dealt, from its mines.
bool countCoveredDeal(const std::array<std::uint64_t, kMaxBoardSide>& mines, int width, int height,
                      followed_openings::Totals& totals) {
    if (instruction_sets::hasAvx2()) {
        followed_openings::ColumnMasks masks;  // filled before read
        masks.mine[0] = 0;
        for (int column = 0; column < width; ++column) masks.mine[column + 1] = mines[column];
        for (int slot = width + 1; slot <= width + followed_openings::kEmptyAfter; ++slot) masks.mine[slot] = 0;
        wide_count::blankFromMines(masks.mine.data(), masks.blank.data(), width, height);
        return countCoveredMasks(masks, width, height, totals);
    }
    return column_lanes::withLaneWidth(height, [&](auto lanesOfWidth) {
        using Lanes = decltype(lanesOfWidth);
        BoardLanes lanes;  // filled before read
        dealLanes<Lanes>(mines, width, height, lanes);
        return countCovered<Lanes>(lanes, totals);
    });
}

}  // namespace

void Calc3BV(Game& game) {
    const int width = game.BWidth;
    const int height = game.BHeight;
    // Marked3BV starts all false for every calculation. Clearing the whole
    // array would cost more than the count itself, so it is re-created only
    // for a new size: every other write to it (the calculation's and the
    // search's) is to cells of the board, or writes false, so outside the
    // columns written below it is still all false.
    if (game.grids.Marked3BV.width() != width || game.grids.Marked3BV.height() != height)
        game.grids.Marked3BV.recreate(width, height);
    Flag* const marked = game.grids.Marked3BV.data();
    followed_openings::Totals totals;
    followed_openings::ColumnMasks masks;  // filled before read
    const std::int16_t* const board = game.grids.Board.data();
    const bool shown = board_read::readBoard(board, game.grids.Revealed.data(), width, height, masks);
    const bool counted = !shown && countCoveredMasks(masks, width, height, totals);
    board_read::markSafeCells(board, marked, width, height);
    if (!counted) {
        followed_openings::readCovered(game.grids.Revealed.data(), width, height, masks);
        totals = followed_openings::count(masks, width, height);
        followed_openings::markMinesNextToBlank(masks, width, height, marked);
    }
    game.counters.int3BV = static_cast<std::int16_t>(totals.total);
    game.counters.intSolved3BV = static_cast<std::int16_t>(totals.solved);
}

// The 3BV straight from the masks the deal leaves: the counts that SetMines
// writes are known from the same masks, so nothing needs reading back.
int SearchRun::step(double clockReading) {
    Game& game = game_;
    game.dealRandomMines(clockReading);

    const int width = game.BWidth;
    const int height = game.BHeight;
    followed_openings::Totals totals;
    const bool counted = !board_read::anyRevealed(game.grids.Revealed.data(), width, height) &&
                         countCoveredDeal(game.mineColumns(), width, height, totals);
    if (!counted) {
        followed_openings::ColumnMasks masks;  // filled before read
        followed_openings::readDeal(game.mineColumns(), game.grids.Revealed.data(), width, height, masks);
        totals = followed_openings::count(masks, width, height);
    }
    game.counters.int3BV = static_cast<std::int16_t>(totals.total);
    game.counters.intSolved3BV = static_cast<std::int16_t>(totals.solved);
    unwritten_ = true;
    return game.counters.int3BV;
}

// On a board whose counts are all known, Calc3BV marks every safe cell and
// nothing else; the mine mask that the counts are made from gives those
// cells directly.
void SearchRun::finish() {
    if (!unwritten_) return;
    Game& game = game_;
    game.countFromMineList();
    game.grids.Marked3BV.recreate(game.BWidth, game.BHeight);
    neighbour_counts::markSafe(game.mineMask(), game.grids.Marked3BV.data(), game.BWidth, game.BHeight);
    unwritten_ = false;
}

}  // namespace quarnel

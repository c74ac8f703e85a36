// The 3BV of a board (the least number of left clicks that clears it) and the
// part of it already solved, recomputed from the board on every call.
//
// The counting is defined as two passes over the board: every opening found
// in column-major order is flood-filled and counts one, then every safe cell
// no opening reached counts one. The totals do not depend on the order of the
// fill, which is what makes the versions here possible: the 3BV search counts
// hundreds of thousands of boards in a row, and a cell-by-cell fill spends
// most of its time on branches that go either way at random. Instead the
// count works on the board's columns as bit masks, which the engine keeps
// beside the cell arrays (board_read.h). With no cell revealed, as on every board the search tries,
// only the number of openings counts, and it comes from local tests on
// vector registers of several columns (column_registers.h: AVX2 in
// wide_count.h, the x86-64 baseline in baseline_count.h), or on whole words
// of several columns elsewhere (column_lanes.h); with cells revealed, or on the few boards
// where an opening goes round other cells, the runs of blank cells are
// joined into openings (followed_openings.h). Nothing but the tests reads
// the marks the two passes leave, so they are not written on every count:
// Marked3BV gives them when asked.

#include "analysis/calc3bv.h"

#include "analysis/baseline_count.h"
#include "analysis/board_read.h"
#include "analysis/column_bits.h"
#include "analysis/column_lanes.h"
#include "analysis/column_registers.h"
#include "analysis/followed_openings.h"
#include "analysis/instruction_sets.h"
#include "analysis/search_run.h"
#include "analysis/wide_count.h"
#include "engine/board.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>

namespace quarnel {

namespace {

using column_bits::ColumnBits;
using column_lanes::BoardLanes;
using column_lanes::Word;

int countBits(Word bits) { return column_bits::bitCount(bits); }

// The lanes of a board from the masks the engine keeps beside Board (entry
// column + 1, bit row + 1, as masked_grid.h lays them out).
template <class Lanes>
void packLanes(const GridColumnMask* blankMasks, const GridColumnMask* mineMasks, int width, int height,
               BoardLanes& lanes) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    lanes.rows = Lanes::everyLane(onBoard);
    lanes.words = (width + Lanes::kLanes - 1) / Lanes::kLanes;
    int column = 0;
    for (int word = 1; word <= lanes.words; ++word) {
        Word blank = 0;
        Word safe = 0;
        for (int lane = 0; lane < Lanes::kLanes && column < width; ++lane, ++column) {
            blank |= Word{(blankMasks[column + 1] >> 1) & onBoard} << (lane * Lanes::kBits);
            safe |= Word{onBoard & ~(mineMasks[column + 1] >> 1)} << (lane * Lanes::kBits);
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

// The vector registers that count a board of `height` rows, if any.
enum class Registers { none, baseline, wide };
Registers registersFor(int height) {
    if (instruction_sets::hasAvx2()) return Registers::wide;
    if (instruction_sets::hasBaselineVectors() && baseline_count::available(height)) return Registers::baseline;
    return Registers::none;
}

// The totals of a board counted with vector registers, if they tell them.
bool takeCovered(const column_lanes::CoveredCount& covered, followed_openings::Totals& totals) {
    if (covered.mayEncloseCells || covered.mineNextToBlank) return false;
    totals.total = covered.total;
    totals.solved = 0;
    return true;
}

// The totals of a board with nothing revealed from the masks in the grids'
// layout, if they tell them without following the openings.
bool countCoveredMasks(const GridColumnMask* blank, const GridColumnMask* mine, int width, int height,
                       followed_openings::Totals& totals) {
    switch (registersFor(height)) {
        case Registers::wide: return takeCovered(wide_count::countCovered(blank, mine, width, height), totals);
        case Registers::baseline:
            return takeCovered(baseline_count::countCovered(blank, mine, width, height), totals);
        case Registers::none: break;
    }
    return column_lanes::withLaneWidth(height, [&](auto lanesOfWidth) {
        using Lanes = decltype(lanesOfWidth);
        BoardLanes lanes;  // filled before read
        packLanes<Lanes>(blank, mine, width, height, lanes);
        return countCovered<Lanes>(lanes, totals);
    });
}

// The same for a board just dealt, from its mines: the blank masks are made
// from the mines in the grids' layout, every entry written, since the count
// reads them all.
bool countCoveredDeal(const std::array<std::uint64_t, kMaxBoardSide>& mines, int width, int height,
                      followed_openings::Totals& totals) {
    const Registers registers = registersFor(height);
    if (registers != Registers::none) {
        constexpr int kEntries = column_registers::kMaskEntries;
        std::array<GridColumnMask, kEntries> mine;   // filled before read
        std::array<GridColumnMask, kEntries> blank;  // filled before read
        mine[0] = 0;
        for (int column = 0; column < width; ++column) mine[column + 1] = mines[column] << 1;
        for (int slot = width + 1; slot < kEntries; ++slot) mine[slot] = 0;
        if (registers == Registers::wide)
            wide_count::blankFromMines(mine.data(), blank.data(), width, height);
        else
            baseline_count::blankFromMines(mine.data(), blank.data(), width, height);
        blank[0] = 0;
        for (int slot = width + 1; slot < kEntries; ++slot) blank[slot] = 0;
        return countCoveredMasks(blank.data(), mine.data(), width, height, totals);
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
    // The count trusts the masks alone; a write that missed them shows here
    // in the debug build, on every calculation of every test.
    assert(game.grids.Board.masksAgree() && game.grids.Revealed.masksAgree());
    followed_openings::Totals totals;
    const bool counted = !board_read::anyRevealed(game.grids, width, height) &&
                         countCoveredMasks(game.grids.Board.masks(BoardMasks::kBlank),
                                           game.grids.Board.masks(BoardMasks::kMine), width, height, totals);
    if (!counted) {
        followed_openings::ColumnMasks masks;  // filled before read
        board_read::readBoard(game.grids, width, height, masks);
        totals = followed_openings::count(masks, width, height);
    }
    game.counters.int3BV = static_cast<std::int16_t>(totals.total);
    game.counters.intSolved3BV = static_cast<std::int16_t>(totals.solved);
}

// The two passes mark every safe cell (the fill its blank cells and their
// borders, the second pass the rest) and, on a board whose counts are not
// all known, the mines next to a blank cell that a fill reaches; nothing
// else, the ring never.
CellGrid<Flag> Marked3BV(const Game& game) {
    const int width = game.BWidth;
    const int height = game.BHeight;
    followed_openings::ColumnMasks masks;  // filled before read
    board_read::readBoard(game.grids, width, height, masks);
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    CellGrid<Flag> marked;
    marked.recreate(width, height);
    for (int slot = 1; slot <= width; ++slot) {
        const ColumnBits nearBlank =
            column_bits::rowsAround(masks.blank[slot - 1] | masks.blank[slot] | masks.blank[slot + 1]);
        const ColumnBits mine = masks.mine[slot];
        for (ColumnBits cells = ((onBoard & ~mine) | (mine & nearBlank)) & onBoard; cells != 0; cells &= cells - 1)
            marked(slot - 1, std::countr_zero(cells)) = true;
    }
    return marked;
}

// The 3BV straight from the masks the deal leaves: the counts that SetMines
// writes are known from the same masks, so nothing needs reading back.
int SearchRun::step(double clockReading) {
    Game& game = game_;
    game.dealRandomMines(clockReading);

    const int width = game.BWidth;
    const int height = game.BHeight;
    followed_openings::Totals totals;
    const bool counted = !board_read::anyRevealed(game.grids, width, height) &&
                         countCoveredDeal(game.mineColumns(), width, height, totals);
    if (!counted) {
        followed_openings::ColumnMasks masks;  // filled before read
        board_read::readDeal(game.mineColumns(), game.grids, width, height, masks);
        totals = followed_openings::count(masks, width, height);
    }
    game.counters.int3BV = static_cast<std::int16_t>(totals.total);
    game.counters.intSolved3BV = static_cast<std::int16_t>(totals.solved);
    unwritten_ = true;
    return game.counters.int3BV;
}

void SearchRun::finish() {
    if (!unwritten_) return;
    game_.countFromMineList();
    unwritten_ = false;
}

}  // namespace quarnel

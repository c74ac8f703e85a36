#pragma once

// The count of column_lanes::countCovered on vector registers, a column an
// element, so that the columns need no packing into lanes and their
// neighbours are loads of the mask arrays one entry either side. Written once
// for every register width: a type C gives a width's operations (its
// register, the columns it holds, the arithmetic within an element, and the
// byte counts); the bitwise operations are the compiler's own operators on
// vector types. The rule for the openings and for what makes them uncertain
// is the lanes' one, word for word; only the grouping differs.
//
// The masks are read as the engine keeps them beside Board (masked_grid.h),
// with the ring and whatever lies past the board in them, and each register
// is cut to the board's cells as it is loaded: nothing is copied first.
//
// Each file that counts with a set of instructions includes this after every
// other header, inside its own compiler options for them, and declares its
// C in an unnamed namespace: every instance of these templates is then that
// file's own, compiled for its instructions alone, and none can stand in for
// another's at link time.

#include "analysis/column_bits.h"
#include "analysis/column_lanes.h"
#include "engine/board_grids.h"
#include "engine/masked_grid.h"

#include <bit>
#include <cstdint>

namespace quarnel::column_registers {

using column_bits::ColumnBits;
using column_lanes::CoveredCount;

// Entries 0 .. kMaskEntries - 1 of the masks are read.
constexpr int kMaskEntries = MaskedGrid<std::int16_t, BoardMasks>::kStride;

template <class C>
typename C::Reg rowsAround(typename C::Reg cells) {
    return cells | C::up(cells) | C::down(cells);
}

// column_lanes::gapsFilled, per column.
template <class C>
typename C::Reg gapsFilled(typename C::Reg gapped, typename C::Reg filling) {
    const typename C::Reg inGaps = filling & ~gapped;
    const typename C::Reg carried = C::add(inGaps, C::up(gapped) & inGaps);
    return carried & ~inGaps & gapped;
}

// `blank` and `mine` in the grids' layout: entry column + 1 for a column,
// bit row + 1 for a row; only the board's cells of them count.
template <class C>
CoveredCount countColumns(const GridColumnMask* blank, const GridColumnMask* mine, int width, int height) {
    using Reg = typename C::Reg;
    // The loads of a register's columns and of their neighbours either side
    // stay inside the masks.
    static_assert((kMaxBoardSide - 1) / C::kColumns * C::kColumns + C::kColumns + 1 < kMaskEntries);
    // Bytes of counts: at most 8 a byte for each register of columns.
    static_assert((kMaxBoardSide + C::kColumns - 1) / C::kColumns * 8 <= 255);
    static_assert(kMaxBoardSide + C::kColumns <= 64, "a bit for every column tried");
    const Reg rows = C::every((ColumnBits{1} << height) - 1);
    const Reg zero = C::every(0);
    const Reg widthInColumns = C::every(static_cast<ColumnBits>(width));
    const Reg widthAfter = C::every(static_cast<ColumnBits>(width + 1));
    const Reg widthBefore = C::every(static_cast<ColumnBits>(width - 1));
    const Reg step = C::every(C::kColumns);
    Reg column = C::indices();
    Reg mineNear = zero;
    Reg counted = zero;
    Reg joined = zero;
    // Bit c for column c, once every column is done: which have no split,
    // which no join.
    std::uint64_t noSplit = 0;
    std::uint64_t noJoin = 0;
    for (int first = 0; first < width; first += C::kColumns) {
        const int slot = first + 1;
        // The board's rows of the columns, of the columns to their left and
        // of those to their right; none of a column off the board.
        const Reg onBoard = rows & C::greater(widthInColumns, column);
        const Reg leftOnBoard = rows & C::greater(column, zero) & C::greater(widthAfter, column);
        const Reg rightOnBoard = rows & C::greater(widthBefore, column);
        const Reg cells = C::boardRows(blank + slot) & onBoard;
        const Reg left = C::boardRows(blank + slot - 1) & leftOnBoard;
        const Reg right = C::boardRows(blank + slot + 1) & rightOnBoard;
        const Reg safe = ~C::boardRows(mine + slot) & onBoard;
        const Reg nearLeft = rowsAround<C>(left);
        const Reg near = nearLeft | rowsAround<C>(cells) | rowsAround<C>(right);
        const Reg single = ~near & safe;
        mineNear |= ~safe & near & onBoard;

        const Reg fresh = ~nearLeft & cells;
        const Reg lowest = ~C::up(cells) & cells;
        const Reg stops = ~fresh & C::add(fresh, lowest & fresh);
        const Reg starts = C::down(~cells & stops);

        const Reg joins = gapsFilled<C>(left, cells);
        counted = C::addBytes(counted, C::byteCounts(single | starts));
        joined = C::addBytes(joined, C::byteCounts(joins));
        noSplit |= std::uint64_t{C::zero(gapsFilled<C>(cells, left))} << first;
        noJoin |= std::uint64_t{C::zero(joins)} << first;
        column = C::add(column, step);
    }
    const std::uint64_t onBoardColumns = (std::uint64_t{1} << width) - 1;
    const std::uint64_t splits = ~noSplit & onBoardColumns;
    const std::uint64_t joins = ~noJoin & onBoardColumns;
    CoveredCount count;
    count.total = C::sumOfBytes(counted) - C::sumOfBytes(joined);
    count.mineNextToBlank = C::any(mineNear);
    count.mayEncloseCells = splits != 0 && joins != 0 && std::countr_zero(splits) < 63 - std::countl_zero(joins);
    return count;
}

// The blank masks of a board whose counts are all known, from its mines
// (same layout, every cell outside the board empty): a cell is blank exactly
// when no mine lies in the 3 x 3 block around it. C holds whole 64-bit
// entries. Entries 1 .. width of `blank` are written, and those up to the
// next multiple of C::kColumns past them.
template <class C>
void blankFromMines(const GridColumnMask* mine, GridColumnMask* blank, int width, int height) {
    using Reg = typename C::Reg;
    static_assert((kMaxBoardSide - 1) / C::kColumns * C::kColumns + C::kColumns + 1 < kMaskEntries);
    const Reg rows = C::every(((ColumnBits{1} << height) - 1) << 1);
    const Reg widthInColumns = C::every(static_cast<ColumnBits>(width));
    const Reg step = C::every(C::kColumns);
    Reg column = C::indices();
    for (int first = 0; first < width; first += C::kColumns) {
        const int slot = first + 1;
        const Reg onBoard = rows & C::greater(widthInColumns, column);
        const Reg near = C::load(mine + slot - 1) | C::load(mine + slot) | C::load(mine + slot + 1);
        C::store(blank + slot, ~rowsAround<C>(near) & onBoard);
        column = C::add(column, step);
    }
}

}  // namespace quarnel::column_registers

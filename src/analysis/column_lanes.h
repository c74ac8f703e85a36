#pragma once

// Several columns of a board in one 64-bit word, for counts that only look
// at a cell and its neighbours: each column takes a lane of a fixed width,
// at least one bit more than the board has rows, so that an Expert board
// (16 rows) fits three columns in a word and every operation does the work
// of three. A shift by one row moves a cell out of its lane only into the
// bits above the board's rows, and a carry that runs up a column stops there
// at the latest, so lanes never disturb each other. The lane widths are
// constants, one instance of the code for each, so that every shift is.

#include "analysis/column_bits.h"
#include "engine/cell_grid.h"

#include <array>
#include <bit>
#include <cstdint>

namespace quarnel::column_lanes {

using Word = std::uint64_t;
using column_bits::ColumnBits;
using column_bits::rowsAround;

template <int Bits>
struct LaneWidth {
    static constexpr int kBits = Bits;
    static constexpr int kLanes = 64 / Bits;
    static constexpr int kMaxHeight = Bits - 1;
    static constexpr Word kUsed = kLanes * Bits == 64 ? ~Word{0} : (Word{1} << (kLanes * Bits)) - 1;

    // `columnRows` in every lane.
    static constexpr Word everyLane(ColumnBits columnRows) {
        Word word = 0;
        for (int lane = 0; lane < kLanes; ++lane) word |= columnRows << (lane * Bits);
        return word;
    }
    // Each lane's neighbour column to the left and to the right, from this
    // word and the one before or after it.
    static constexpr Word leftColumns(Word word, Word before) {
        if constexpr (kLanes == 1) {
            return before;
        } else {
            return ((word << Bits) & kUsed) | (before >> ((kLanes - 1) * Bits));
        }
    }
    static constexpr Word rightColumns(Word word, Word after) {
        if constexpr (kLanes == 1) {
            return after;
        } else {
            return (word >> Bits) | ((after << ((kLanes - 1) * Bits)) & kUsed);
        }
    }
};

// Calls `use(LaneWidth<...>{})` with the narrowest lanes that hold `height`
// rows (at most kMaxBoardSide).
template <class Use>
decltype(auto) withLaneWidth(int height, Use use) {
    static_assert(kMaxBoardSide <= LaneWidth<64>::kMaxHeight);
    if (height <= LaneWidth<16>::kMaxHeight) return use(LaneWidth<16>{});
    if (height <= LaneWidth<21>::kMaxHeight) return use(LaneWidth<21>{});
    if (height <= LaneWidth<32>::kMaxHeight) return use(LaneWidth<32>{});
    return use(LaneWidth<64>{});
}

// The blank and the safe cells of a board, column c in lane c % kLanes of
// word c / kLanes + 1. Words 0 and words + 1 are empty, for the columns
// outside the board, and so are the lanes past the last column.
struct BoardLanes {
    std::array<Word, kMaxBoardSide + 2> blank;  // filled before read
    std::array<Word, kMaxBoardSide + 2> safe;   // filled before read
    int words = 0;
    Word rows = 0;  // the board's rows, in every lane
};

struct CoveredCount {
    int total = 0;
    // An opening may go round cells that are not blank, and then the total
    // is not to be trusted: the caller follows the openings instead.
    bool mayEncloseCells = false;
    // Some mine lies next to a blank cell, which only a board whose counts
    // are not all known has.
    bool mineNextToBlank = false;
};

// Per lane, the runs of `gapped` whose gap to the next run up is wholly
// filled by `filling`, each by the lowest cell of that next run: a run of
// `filling` that covers such a gap touches the runs of `gapped` on both
// sides of it (it reaches the cell next to each). A carry started at the
// foot of a gap runs through the filled cells and stops at the first cell
// that is not: on a cell of the next run exactly when the gap is all filled.
constexpr Word gapsFilled(Word gapped, Word filling) {
    const Word inGaps = filling & ~gapped;
    const Word carried = inGaps + ((gapped << 1) & inGaps);
    return carried & ~inGaps & gapped;
}

// The 3BV of a board with no cell revealed.
//
// Every safe cell that is neither blank nor next to a blank cell counts one.
// For the openings take the vertical runs of blank cells, column by column:
// a run that touches no blank cell of the column to its left starts an
// opening, and a run that touches k runs there joins their openings, k - 1
// joins. Openings started less joins is the number of openings as long as no
// join brings together two parts of one opening, which happens exactly when
// the opening goes round cells that are not blank (a hole). In a hole's
// leftmost column a run of the column before fills a gap between two runs
// (a split, found at the hole's column), and in its rightmost column a run
// of the column after does (a join, found at that next column); with no
// split before the last join there is no hole. Otherwise, on about one
// Expert board in sixty, the caller follows the openings one by one.
template <class Lanes, class BitCount>
CoveredCount countCovered(const BoardLanes& lanes, BitCount bitCount) {
    CoveredCount count;
    const Word rows = lanes.rows;
    Word mineNear = 0;
    int firstSplitWord = 0;  // 0 while none is found
    Word firstSplit = 0;
    int lastJoinWord = 0;
    Word lastJoin = 0;
    Word blankBefore = 0;
    Word blank = lanes.blank[1];
    for (int word = 1; word <= lanes.words; ++word) {
        const Word blankAfter = lanes.blank[word + 1];
        const Word safe = lanes.safe[word];
        const Word left = Lanes::leftColumns(blank, blankBefore);
        const Word nearLeft = rowsAround(left);
        const Word near = nearLeft | rowsAround(blank) | rowsAround(Lanes::rightColumns(blank, blankAfter));
        const Word single = safe & ~near;
        mineNear |= near & rows & ~safe;

        // A run none of whose cells touches the column to the left: a carry
        // from its lowest cell runs off its top, onto a cell that is not
        // blank. One row down from there is the run's top cell, which is
        // blank and so never a single cell: one count serves both.
        const Word fresh = blank & ~nearLeft;
        const Word lowest = blank & ~(blank << 1);
        const Word stops = (fresh + (lowest & fresh)) & ~fresh;
        const Word starts = (stops & ~blank) >> 1;

        const Word joins = gapsFilled(left, blank);
        const Word splits = gapsFilled(blank, left);
        count.total += bitCount(single | starts) - bitCount(joins);
        if (firstSplitWord == 0 && splits != 0) {
            firstSplitWord = word;
            firstSplit = splits;
        }
        lastJoinWord = joins != 0 ? word : lastJoinWord;
        lastJoin = joins != 0 ? joins : lastJoin;

        blankBefore = blank;
        blank = blankAfter;
    }
    count.mineNextToBlank = mineNear != 0;
    if (firstSplitWord != 0 && lastJoinWord != 0) {
        const int splitColumn =
            (firstSplitWord - 1) * Lanes::kLanes + std::countr_zero(firstSplit) / Lanes::kBits;
        const int joinColumn =
            (lastJoinWord - 1) * Lanes::kLanes + (63 - std::countl_zero(lastJoin)) / Lanes::kBits;
        count.mayEncloseCells = splitColumn < joinColumn;
    }
    return count;
}

}  // namespace quarnel::column_lanes

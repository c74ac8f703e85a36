#pragma once

// Bit-parallel helpers for counts over a whole board. A column of the board
// becomes one 64-bit mask (bit r for row r), and the 16-bit cell arrays are
// read and written four cells at a time, as the four 16-bit lanes of a 64-bit
// word, without branches. Plain integer arithmetic throughout, so the same
// code runs on any target.

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/flag.h"

namespace quarnel::column_bits {

// One column: bit r stands for row r.
using ColumnBits = std::uint64_t;

// The cells themselves and the ones directly above and below.
constexpr ColumnBits rowsAround(ColumnBits cells) { return cells | (cells << 1) | (cells >> 1); }

// std::popcount without a popcount instruction is a library call; this is
// the same count in a dozen inline operations.
constexpr int bitCount(ColumnBits bits) {
    bits = bits - ((bits >> 1) & 0x5555555555555555u);
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

// Four consecutive cells of a column, the first in the low lane.
using FourCells = std::uint64_t;

inline FourCells lane(std::int16_t value, int position) {
    return FourCells{static_cast<std::uint16_t>(value)} << (16 * position);
}

// Compilers turn these into one 64-bit load on little-endian targets; the
// stores below are not merged that way, so they copy the word when its
// lanes are already in memory order.
inline FourCells loadFour(const std::int16_t* cells) {
    return lane(cells[0], 0) | lane(cells[1], 1) | lane(cells[2], 2) | lane(cells[3], 3);
}
inline FourCells loadFour(const Flag* cells) {
    return lane(cells[0].raw(), 0) | lane(cells[1].raw(), 1) | lane(cells[2].raw(), 2) |
           lane(cells[3].raw(), 3);
}

inline void storeFour(Flag* cells, FourCells lanes) {
    if constexpr (std::endian::native == std::endian::little) {
        static_assert(sizeof(Flag) == 2 && std::is_trivially_copyable_v<Flag>);
        std::memcpy(static_cast<void*>(cells), &lanes, sizeof lanes);
    } else {
        for (int k = 0; k < 4; ++k)
            cells[k] = Flag::fromRaw(static_cast<std::int16_t>(lanes >> (16 * k)));
    }
}

// Every lane holding `value`.
constexpr FourCells everyLane(std::uint16_t value) {
    return FourCells{value} * 0x0001000100010001u;
}

// The top bit of each lane set where the lane is 0. Setting the top bit of
// every lane first keeps the subtraction from borrowing across lanes; the top
// bit survives it exactly in the lanes whose other bits are not all 0. So a
// lane holding 0x8000 (-32768) reads as 0 too, a value no cell array holds:
// Board keeps -1 to 10, the flag arrays -1 and 0.
constexpr FourCells zeroLanes(FourCells lanes) {
    constexpr FourCells top = everyLane(0x8000);
    return ~((lanes | top) - everyLane(1)) & top;
}

// The top bits of the lanes of three words as twelve bits: bits 0-3 from the
// lanes of `first` (lane 0 lowest), 4-7 from `second`, 8-11 from `third`.
// The top bits are first moved to bits 0, 4 and 8 of their lanes; one
// multiply then adds a copy of every lane onto the top lane, each shifted to
// its place, and none of the partial products overlap, so nothing carries.
constexpr unsigned gatherTopBits(FourCells first, FourCells second, FourCells third) {
    constexpr FourCells gather = (FourCells{1} << 48) | (FourCells{1} << 33) |
                                 (FourCells{1} << 18) | (FourCells{1} << 3);
    const FourCells bits = (first >> 15) | (second >> 11) | (third >> 7);
    return static_cast<unsigned>((bits * gather) >> 48) & 0xFFFu;
}

// Lanes of -1 (a true flag) where the top bit is set, 0 elsewhere.
constexpr FourCells wholeLanes(FourCells tops) { return (tops >> 15) * 0xFFFF; }

}  // namespace quarnel::column_bits

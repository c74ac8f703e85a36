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
constexpr FourCells everyLane(std::uint16_t value) { return FourCells{value} * 0x0001000100010001u; }

// The top bit of each lane set where the lane is 0. Adding 0x7FFF to the low
// fifteen bits sets the top bit of every lane that has any of them set, and
// never carries into the next lane.
constexpr FourCells zeroLanes(FourCells lanes) {
    constexpr FourCells low = everyLane(0x7FFF);
    return ~(((lanes & low) + low) | lanes) & everyLane(0x8000);
}

// The top bits of the four lanes as four bits, lane 0 lowest: one multiply
// moves each onto its place in the top lane, the products never overlap.
constexpr unsigned laneTopBits(FourCells tops) {
    constexpr FourCells gather = (FourCells{1} << 48) | (FourCells{1} << 33) |
                                 (FourCells{1} << 18) | (FourCells{1} << 3);
    return static_cast<unsigned>((((tops >> 15) * gather) >> 48) & 0xF);
}

// Four bits, lowest first, as four lanes of -1 (true) and 0: the multiply
// copies bit k onto bit 0 of lane k.
constexpr FourCells flagLanes(unsigned four) {
    constexpr FourCells spread = (FourCells{1} << 45) | (FourCells{1} << 30) |
                                 (FourCells{1} << 15) | FourCells{1};
    return ((FourCells{four & 0xFu} * spread) & everyLane(1)) * 0xFFFF;
}

}  // namespace quarnel::column_bits

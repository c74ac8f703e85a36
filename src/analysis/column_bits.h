#pragma once

// Bit-parallel helpers for counts over a whole board. A column of the board
// becomes one 64-bit mask (bit r for row r), and the 16-bit cell arrays are
// read and written four cells at a time, as the four 16-bit lanes of a 64-bit
// word, without branches. Plain integer arithmetic throughout, so the same
// code runs on any target.

#include "engine/flag.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// ---- Whole columns ------------------------------------------------------

// The cells of one column, rows 0 .. height - 1 (height at most 48), that
// hold 0 and those that hold `other`, as masks. Both versions read whole
// groups of cells past the last row, up to 15 with SSE2 and 3 without: the
// grids are stored with room for that (a column of the largest board runs
// on into the next one), and callers mask those rows off.
struct ColumnRead {
    ColumnBits zero = 0;
    ColumnBits other = 0;
};

// Cell is std::int16_t or Flag, whose storage is its 16-bit value. Built on
// zeroLanes, so it is meant for the values the arrays hold.
template <class Cell>
ColumnRead readColumnPortable(const Cell* cells, int height, std::int16_t other) {
    const FourCells others = everyLane(static_cast<std::uint16_t>(other));
    ColumnRead read;
    for (int row = 0; row < height; row += 4) {
        const FourCells values = loadFour(cells + row);
        const unsigned bits = gatherTopBits(zeroLanes(values), zeroLanes(values ^ others), 0);
        read.zero |= ColumnBits{bits & 0xFu} << row;
        read.other |= ColumnBits{(bits >> 4) & 0xFu} << row;
    }
    return read;
}

#if defined(__SSE2__)
// Sixteen cells a time: compare, narrow to bytes, one bit per byte.
template <class Cell>
ColumnRead readColumnSse2(const Cell* cells, int height, std::int16_t other) {
    static_assert(sizeof(Cell) == sizeof(std::int16_t) && std::is_trivially_copyable_v<Cell>);
    const __m128i zeros = _mm_setzero_si128();
    const __m128i others = _mm_set1_epi16(other);
    ColumnRead read;
    for (int row = 0; row < height; row += 16) {
        const auto* group = reinterpret_cast<const __m128i*>(cells + row);
        const __m128i low = _mm_loadu_si128(group);
        const __m128i high = _mm_loadu_si128(group + 1);
        const auto zeroBits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_packs_epi16(_mm_cmpeq_epi16(low, zeros), _mm_cmpeq_epi16(high, zeros))));
        const auto otherBits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_packs_epi16(_mm_cmpeq_epi16(low, others), _mm_cmpeq_epi16(high, others))));
        read.zero |= ColumnBits{zeroBits} << row;
        read.other |= ColumnBits{otherBits} << row;
    }
    return read;
}
#endif

template <class Cell>
ColumnRead readColumn(const Cell* cells, int height, std::int16_t other) {
#if defined(__SSE2__)
    return readColumnSse2(cells, height, other);
#else
    return readColumnPortable(cells, height, other);
#endif
}

// Eight flags from the low eight bits of `bits`: -1 where a bit is set.
inline void storeEightFlags(Flag* cells, unsigned bits) {
    static constexpr auto kLanes = [] {
        std::array<std::array<std::int16_t, 8>, 256> lanes{};
        for (unsigned b = 0; b < 256; ++b)
            for (unsigned k = 0; k < 8; ++k) lanes[b][k] = static_cast<std::int16_t>((b >> k) & 1u ? -1 : 0);
        return lanes;
    }();
    std::memcpy(static_cast<void*>(cells), kLanes[bits & 0xFFu].data(), sizeof kLanes[0]);
}

}  // namespace quarnel::column_bits

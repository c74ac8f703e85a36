#pragma once

// Bit-parallel helpers for counts over a whole board: a column of the board
// is one 64-bit mask, bit r for row r. Plain integer arithmetic, so the same
// code runs on any target.

#include <cstdint>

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

}  // namespace quarnel::column_bits

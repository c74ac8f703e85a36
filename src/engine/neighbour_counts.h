#pragma once

// Passes over the byte mask of the mines that the deal keeps beside the cell
// arrays (one byte a cell, laid out like them, 1 for a mine, the border ring
// and the rows below the board 0). Sixteen cells of a column at a time with
// SSE2, one at a time without.

#include "engine/cell_grid.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarnel::neighbour_counts {

constexpr int kStride = CellGrid<std::int16_t>::kStride;
constexpr std::int16_t kMineValue = 10;

// The Board value of cell i (a flat index): 10 for a mine, else the number
// of mines among its eight neighbours.
inline std::int16_t countAt(const std::uint8_t* mines, int i) {
    constexpr int S = kStride;
    const int count = mines[i + 1] + mines[i + S + 1] + mines[i + S] + mines[i + S - 1] + mines[i - 1] +
                      mines[i - S - 1] + mines[i - S] + mines[i - S + 1];
    return mines[i] ? kMineValue : static_cast<std::int16_t>(count);
}

#if defined(__SSE2__)
inline __m128i loadSixteen(const std::uint8_t* mines, int i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(mines + i));
}

// countAt for cells i .. i + 15 of one column.
inline void countSixteen(const std::uint8_t* mines, std::int16_t* board, int i) {
    constexpr int S = kStride;
    const __m128i self = loadSixteen(mines, i);
    const __m128i sum = _mm_add_epi8(
        _mm_add_epi8(_mm_add_epi8(loadSixteen(mines, i + 1), loadSixteen(mines, i - 1)),
                     _mm_add_epi8(loadSixteen(mines, i + S - 1), loadSixteen(mines, i + S))),
        _mm_add_epi8(_mm_add_epi8(loadSixteen(mines, i + S + 1), loadSixteen(mines, i - S - 1)),
                     _mm_add_epi8(loadSixteen(mines, i - S), loadSixteen(mines, i - S + 1))));
    const __m128i mine = _mm_sub_epi8(_mm_setzero_si128(), self);  // 0xFF on a mine
    const __m128i value =
        _mm_or_si128(_mm_andnot_si128(mine, sum), _mm_and_si128(mine, _mm_set1_epi8(kMineValue)));
    auto* out = reinterpret_cast<__m128i*>(board + i);
    _mm_storeu_si128(out, _mm_unpacklo_epi8(value, _mm_setzero_si128()));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi8(value, _mm_setzero_si128()));
}
#else
inline void countSixteen(const std::uint8_t* mines, std::int16_t* board, int i) {
    for (int k = i; k < i + 16; ++k) board[k] = countAt(mines, k);
}
#endif

// Runs `sixteen(i)` over the rows of a column from flat index `first` on, in
// groups of sixteen, and `single(i)` for the cells of a column shorter than
// that. A longer column ends with a group that overlaps the one before it,
// which only writes the same values again. Groups never reach past the ring
// row below the board, so the ring keeps its values, and their loads stay
// inside the mask.
template <class Sixteen, class Single>
void forEachGroup(int first, int height, Sixteen sixteen, Single single) {
    if (height < 16) {
        for (int i = first; i < first + height; ++i) single(i);
        return;
    }
    int row = 0;
    for (; row + 16 <= height; row += 16) sixteen(first + row);
    if (row < height) sixteen(first + height - 16);
}

// Board for every board cell from the mask.
inline void countAll(const std::uint8_t* mines, std::int16_t* board, int width, int height) {
    for (int column = 0; column < width; ++column)
        forEachGroup(
            CellGrid<std::int16_t>::index(column, 0), height, [&](int i) { countSixteen(mines, board, i); },
            [&](int i) { board[i] = countAt(mines, i); });
}

}  // namespace quarnel::neighbour_counts

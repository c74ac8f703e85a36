#include "analysis/board_read.h"

#include "analysis/column_bits.h"
#include "analysis/instruction_sets.h"
#include "engine/board.h"
#include "engine/cell_grid.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace quarnel::board_read {

namespace {

using column_bits::ColumnBits;
using followed_openings::ColumnMasks;

constexpr int kMaxGroups = 3;  // of sixteen rows
static_assert(kMaxBoardSide <= 16 * kMaxGroups);

// Whole groups of rows are read and written, past the last row too (the
// marks written there are false): the grids have room for that, a column of
// the largest board running on into the next column, whose own marks are
// written after it, or into the ring column, which is cleared after all
// columns are marked. The number of groups a column is a constant, so that
// the loop over them unrolls.

#if defined(__SSE2__)
// Lanes of -1 for the rows first .. first + 7 that lie on the board (first
// may be -1, the ring row above it).
__m128i rowsOnBoard(int first, int height) {
    const __m128i rows =
        _mm_add_epi16(_mm_set_epi16(7, 6, 5, 4, 3, 2, 1, 0), _mm_set1_epi16(static_cast<std::int16_t>(first)));
    return _mm_and_si128(_mm_cmplt_epi16(rows, _mm_set1_epi16(static_cast<std::int16_t>(height))),
                         _mm_cmpgt_epi16(rows, _mm_set1_epi16(-1)));
}

template <int Groups>
bool readSse2(const std::int16_t* board, const Flag* revealed, int width, int height, ColumnMasks& masks) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    const __m128i mineValue = _mm_set1_epi8(static_cast<char>(kMine));
    __m128i onRows[2 * Groups];
    for (int eight = 0; eight < 2 * Groups; ++eight) onRows[eight] = rowsOnBoard(8 * eight, height);
    __m128i shown = _mm_setzero_si128();
    for (int column = 0; column < width; ++column) {
        const int first = CellGrid<Flag>::index(column, 0);
        const auto* cells = reinterpret_cast<const __m128i*>(board + first);
        const auto* flags = reinterpret_cast<const __m128i*>(revealed + first);
        ColumnBits blank = 0;
        ColumnBits mines = 0;
        for (int group = 0; group < Groups; ++group) {
            // Narrowing saturates, so only a 0 becomes 0 and only a mine's
            // value becomes that value, whatever else the cells hold.
            const __m128i values =
                _mm_packs_epi16(_mm_loadu_si128(cells + 2 * group), _mm_loadu_si128(cells + 2 * group + 1));
            blank |= ColumnBits{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(values, _mm_setzero_si128())))}
                     << (16 * group);
            mines |= ColumnBits{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(values, mineValue)))}
                     << (16 * group);
            shown = _mm_or_si128(
                shown, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(flags + 2 * group), onRows[2 * group]),
                                    _mm_and_si128(_mm_loadu_si128(flags + 2 * group + 1), onRows[2 * group + 1])));
        }
        masks.blank[column + 1] = blank & onBoard;
        masks.mine[column + 1] = mines & onBoard;
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(shown, _mm_setzero_si128())) != 0xFFFF;
}

// The marks of a column are written from its ring row above the board on,
// so that the ring rows above and below it come out false with the rest:
// Eights groups of eight rows, enough for height + 2 rows.
template <int Eights>
void markSse2(const std::int16_t* board, Flag* marked, int width, int height) {
    const __m128i mineValue = _mm_set1_epi16(kMine);
    __m128i onRows[Eights];
    for (int eight = 0; eight < Eights; ++eight) onRows[eight] = rowsOnBoard(8 * eight - 1, height);
    for (int column = 0; column < width; ++column) {
        const int top = CellGrid<Flag>::index(column, -1);
        const auto* cells = reinterpret_cast<const __m128i*>(board + top);
        auto* marks = reinterpret_cast<__m128i*>(marked + top);
        for (int eight = 0; eight < Eights; ++eight)
            _mm_storeu_si128(marks + eight, _mm_andnot_si128(_mm_cmpeq_epi16(_mm_loadu_si128(cells + eight), mineValue),
                                                             onRows[eight]));
    }
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) __m256i rowsOnBoardAvx2(int first, int height) {
    const __m256i rows = _mm256_add_epi16(_mm256_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                                          _mm256_set1_epi16(static_cast<std::int16_t>(first)));
    return _mm256_and_si256(_mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<std::int16_t>(height)), rows),
                            _mm256_cmpgt_epi16(rows, _mm256_set1_epi16(-1)));
}

// A group of sixteen rows is one load of each array. The two compares are
// narrowed to bytes together, which on AVX2 interleaves eight rows of each;
// the permute puts them back in order, mines in the low half.
template <int Groups>
__attribute__((target("avx2"))) bool readAvx2(const std::int16_t* board, const Flag* revealed, int width, int height,
                                              ColumnMasks& masks) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    __m256i onRows[Groups];
    for (int group = 0; group < Groups; ++group) onRows[group] = rowsOnBoardAvx2(16 * group, height);
    const __m256i mineValue = _mm256_set1_epi16(kMine);
    const __m256i zero = _mm256_setzero_si256();
    __m256i shown = zero;
    for (int column = 0; column < width; ++column) {
        const int first = CellGrid<Flag>::index(column, 0);
        ColumnBits blank = 0;
        ColumnBits mines = 0;
        for (int group = 0; group < Groups; ++group) {
            const int at = first + 16 * group;
            const __m256i cells = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(board + at));
            const __m256i flags = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(revealed + at));
            shown = _mm256_or_si256(shown, _mm256_and_si256(flags, onRows[group]));
            const __m256i both =
                _mm256_packs_epi16(_mm256_cmpeq_epi16(cells, mineValue), _mm256_cmpeq_epi16(cells, zero));
            const auto bits = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_permute4x64_epi64(both, 0xD8)));
            mines |= ColumnBits{bits & 0xFFFFu} << (16 * group);
            blank |= ColumnBits{bits >> 16} << (16 * group);
        }
        masks.blank[column + 1] = blank & onBoard;
        masks.mine[column + 1] = mines & onBoard;
    }
    return _mm256_testz_si256(shown, shown) == 0;
}

// The flags of every column or'ed together.
template <int Groups>
__attribute__((target("avx2"))) bool anyRevealedAvx2(const Flag* revealed, int width, int height) {
    __m256i onRows[Groups];
    for (int group = 0; group < Groups; ++group) onRows[group] = rowsOnBoardAvx2(16 * group, height);
    __m256i shown = _mm256_setzero_si256();
    for (int column = 0; column < width; ++column) {
        const Flag* const flags = revealed + CellGrid<Flag>::index(column, 0);
        for (int group = 0; group < Groups; ++group)
            shown = _mm256_or_si256(
                shown, _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(flags + 16 * group)),
                                        onRows[group]));
    }
    return _mm256_testz_si256(shown, shown) == 0;
}

template <int Sixteens>
__attribute__((target("avx2"))) void markAvx2(const std::int16_t* board, Flag* marked, int width, int height) {
    __m256i onRows[Sixteens];
    for (int group = 0; group < Sixteens; ++group) onRows[group] = rowsOnBoardAvx2(16 * group - 1, height);
    const __m256i mineValue = _mm256_set1_epi16(kMine);
    for (int column = 0; column < width; ++column) {
        const int top = CellGrid<Flag>::index(column, -1);
        for (int group = 0; group < Sixteens; ++group) {
            const int at = top + 16 * group;
            const __m256i cells = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(board + at));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(marked + at),
                                _mm256_andnot_si256(_mm256_cmpeq_epi16(cells, mineValue), onRows[group]));
        }
    }
}
#endif

#if !defined(__SSE2__)
bool readPortable(const std::int16_t* board, const Flag* revealed, int width, int height, ColumnMasks& masks) {
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    ColumnBits shown = 0;
    for (int column = 0; column < width; ++column) {
        const int first = CellGrid<Flag>::index(column, 0);
        const column_bits::ColumnRead cells = column_bits::readColumnPortable(board + first, height, kMine);
        masks.blank[column + 1] = cells.zero & onBoard;
        masks.mine[column + 1] = cells.other & onBoard;
        shown |= ~column_bits::readColumnPortable(revealed + first, height, 0).zero & onBoard;
    }
    return shown != 0;
}

void markPortable(const std::int16_t* board, Flag* marked, int width, int height) {
    for (int column = 0; column < width; ++column) {
        const int first = CellGrid<Flag>::index(column, 0);
        for (int row = 0; row < height; ++row) marked[first + row] = board[first + row] != kMine;
        marked[first - 1] = false;
        marked[first + height] = false;
    }
}
#endif

template <int Groups>
bool readColumns(const std::int16_t* board, const Flag* revealed, int width, int height, ColumnMasks& masks) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (instruction_sets::hasAvx2()) return readAvx2<Groups>(board, revealed, width, height, masks);
#endif
#if defined(__SSE2__)
    return readSse2<Groups>(board, revealed, width, height, masks);
#else
    return readPortable(board, revealed, width, height, masks);
#endif
}

// Rows is the number of rows written from the ring row above the board on,
// height + 2 rounded up to whole groups.
template <int Rows>
void markColumns(const std::int16_t* board, Flag* marked, int width, int height) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (instruction_sets::hasAvx2()) return markAvx2<(Rows + 15) / 16>(board, marked, width, height);
#endif
#if defined(__SSE2__)
    markSse2<Rows / 8>(board, marked, width, height);
#else
    markPortable(board, marked, width, height);
#endif
}

// The ring columns, rows -1 .. height: groups of sixteen, the last one
// overlapping the one before it, so that nothing past the column is written
// (the ring column of the largest board is the last of the array).
void clearSixteen(Flag* flags) { std::memset(static_cast<void*>(flags), 0, 16 * sizeof(Flag)); }

void unmarkRingColumns(Flag* marked, int width, int height) {
    const int rows = height + 2;
    for (Flag* column : {marked + CellGrid<Flag>::index(-1, -1), marked + CellGrid<Flag>::index(width, -1)}) {
        if (rows < 16) {
            for (int row = 0; row < rows; ++row) column[row] = false;
            continue;
        }
        for (int row = 0; row + 16 <= rows; row += 16) clearSixteen(column + row);
        clearSixteen(column + rows - 16);
    }
}

}  // namespace

bool readBoard(const std::int16_t* board, const Flag* revealed, int width, int height, ColumnMasks& masks) {
    bool shown = false;
    if (height <= 16)
        shown = readColumns<1>(board, revealed, width, height, masks);
    else if (height <= 32)
        shown = readColumns<2>(board, revealed, width, height, masks);
    else
        shown = readColumns<3>(board, revealed, width, height, masks);
    masks.blank[0] = masks.mine[0] = 0;
    for (int slot = width + 1; slot <= width + followed_openings::kEmptyAfter; ++slot)
        masks.blank[slot] = masks.mine[slot] = 0;
    return shown;
}

void markSafeCells(const std::int16_t* board, Flag* marked, int width, int height) {
    // The columns' groups reach row height at least, and for the tallest
    // board on into the next column.
    static_assert(kMaxBoardSide + 2 <= 48);
    switch ((height + 2 + 7) / 8) {
    case 1: markColumns<8>(board, marked, width, height); break;
    case 2: markColumns<16>(board, marked, width, height); break;
    case 3: markColumns<24>(board, marked, width, height); break;
    case 4: markColumns<32>(board, marked, width, height); break;
    case 5: markColumns<40>(board, marked, width, height); break;
    default: markColumns<48>(board, marked, width, height); break;
    }
    unmarkRingColumns(marked, width, height);
}

bool anyRevealed(const Flag* revealed, int width, int height) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (instruction_sets::hasAvx2()) {
        if (height <= 16) return anyRevealedAvx2<1>(revealed, width, height);
        if (height <= 32) return anyRevealedAvx2<2>(revealed, width, height);
        return anyRevealedAvx2<3>(revealed, width, height);
    }
#endif
#if defined(__SSE2__)
    // The flags of every column or'ed together, sixteen rows at a time.
    const int eights = 2 * ((height + 15) / 16);
    __m128i onRows[2 * kMaxGroups];
    for (int eight = 0; eight < eights; ++eight) onRows[eight] = rowsOnBoard(8 * eight, height);
    __m128i shown = _mm_setzero_si128();
    for (int column = 0; column < width; ++column) {
        const auto* flags = reinterpret_cast<const __m128i*>(revealed + CellGrid<Flag>::index(column, 0));
        for (int eight = 0; eight < eights; ++eight)
            shown = _mm_or_si128(shown, _mm_and_si128(_mm_loadu_si128(flags + eight), onRows[eight]));
    }
    return _mm_movemask_epi8(_mm_cmpeq_epi8(shown, _mm_setzero_si128())) != 0xFFFF;
#else
    const ColumnBits onBoard = (ColumnBits{1} << height) - 1;
    ColumnBits shown = 0;
    for (int column = 0; column < width; ++column)
        shown |= ~column_bits::readColumn(revealed + CellGrid<Flag>::index(column, 0), height, 0).zero;
    return (shown & onBoard) != 0;
#endif
}

}  // namespace quarnel::board_read

#include "analysis/wide_count.h"

#include <bit>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace quarnel::wide_count {

#if defined(__x86_64__) && defined(__GNUC__)

namespace {

#define QUARNEL_AVX2 __attribute__((target("avx2,popcnt")))

QUARNEL_AVX2 inline __m256i load(const GridColumnMask* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

// A column a 64-bit element, four to a register: any height.
struct Columns64 {
    static constexpr int kColumns = 4;
    // Four columns' rows from the grids' masks at `at`: bit r for row r.
    QUARNEL_AVX2 static __m256i boardRows(const GridColumnMask* at) { return _mm256_srli_epi64(load(at), 1); }
    QUARNEL_AVX2 static __m256i every(ColumnBits value) { return _mm256_set1_epi64x(static_cast<long long>(value)); }
    QUARNEL_AVX2 static __m256i indices() { return _mm256_setr_epi64x(0, 1, 2, 3); }
    QUARNEL_AVX2 static __m256i up(__m256i cells) { return _mm256_slli_epi64(cells, 1); }
    QUARNEL_AVX2 static __m256i down(__m256i cells) { return _mm256_srli_epi64(cells, 1); }
    QUARNEL_AVX2 static __m256i add(__m256i a, __m256i b) { return _mm256_add_epi64(a, b); }
    QUARNEL_AVX2 static __m256i greater(__m256i a, __m256i b) { return _mm256_cmpgt_epi64(a, b); }
    // The columns whose element is 0, bit k for column k.
    QUARNEL_AVX2 static unsigned zero(__m256i cells) {
        return static_cast<unsigned>(
            _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(cells, _mm256_setzero_si256()))));
    }
};

// A column a 32-bit element, eight to a register, for boards of at most 31
// rows (a carry up a full column needs the bit above it). The masks are
// kept as 64-bit entries; two loads are narrowed into one register, each
// column's rows first moved down to bit 0.
struct Columns32 {
    static constexpr int kColumns = 8;
    static constexpr int kMaxHeight = 31;
    QUARNEL_AVX2 static __m256i boardRows(const GridColumnMask* at) {
        const __m256i lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
        const __m256i first = _mm256_permutevar8x32_epi32(_mm256_srli_epi64(load(at), 1), lowHalves);
        const __m256i second = _mm256_permutevar8x32_epi32(_mm256_srli_epi64(load(at + 4), 1), lowHalves);
        return _mm256_permute2x128_si256(first, second, 0x20);
    }
    QUARNEL_AVX2 static __m256i every(ColumnBits value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    QUARNEL_AVX2 static __m256i indices() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    QUARNEL_AVX2 static __m256i up(__m256i cells) { return _mm256_slli_epi32(cells, 1); }
    QUARNEL_AVX2 static __m256i down(__m256i cells) { return _mm256_srli_epi32(cells, 1); }
    QUARNEL_AVX2 static __m256i add(__m256i a, __m256i b) { return _mm256_add_epi32(a, b); }
    QUARNEL_AVX2 static __m256i greater(__m256i a, __m256i b) { return _mm256_cmpgt_epi32(a, b); }
    QUARNEL_AVX2 static unsigned zero(__m256i cells) {
        return static_cast<unsigned>(
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(cells, _mm256_setzero_si256()))));
    }
};

template <class C>
QUARNEL_AVX2 inline __m256i rowsAround(__m256i cells) {
    return _mm256_or_si256(cells, _mm256_or_si256(C::up(cells), C::down(cells)));
}

// column_lanes::gapsFilled, per column.
template <class C>
QUARNEL_AVX2 inline __m256i gapsFilled(__m256i gapped, __m256i filling) {
    const __m256i inGaps = _mm256_andnot_si256(gapped, filling);
    const __m256i carried = C::add(inGaps, _mm256_and_si256(C::up(gapped), inGaps));
    return _mm256_and_si256(_mm256_andnot_si256(inGaps, carried), gapped);
}

// The set bits of each byte, by a table of the sixteen nibbles.
QUARNEL_AVX2 inline __m256i byteCounts(__m256i bits) {
    const __m256i table = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2,
                                           2, 3, 2, 3, 3, 4);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i low = _mm256_shuffle_epi8(table, _mm256_and_si256(bits, nibble));
    const __m256i high = _mm256_shuffle_epi8(table, _mm256_and_si256(_mm256_srli_epi16(bits, 4), nibble));
    return _mm256_add_epi8(low, high);
}

QUARNEL_AVX2 inline int sumOfBytes(__m256i counts) {
    const __m256i sums = _mm256_sad_epu8(counts, _mm256_setzero_si256());
    const __m128i pair = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return static_cast<int>(_mm_cvtsi128_si64(pair) + _mm_extract_epi64(pair, 1));
}

template <class C>
QUARNEL_AVX2 CoveredCount countColumns(const GridColumnMask* blank, const GridColumnMask* mine, int width, int height) {
    // The loads of a register's columns and of their neighbours either side
    // stay inside the masks.
    static_assert((kMaxBoardSide - 1) / C::kColumns * C::kColumns + C::kColumns + 1 < kMaskEntries);
    const __m256i rows = C::every((ColumnBits{1} << height) - 1);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i widthInColumns = C::every(static_cast<ColumnBits>(width));
    const __m256i widthAfter = C::every(static_cast<ColumnBits>(width + 1));
    const __m256i widthBefore = C::every(static_cast<ColumnBits>(width - 1));
    const __m256i step = C::every(C::kColumns);
    __m256i column = C::indices();
    __m256i mineNear = _mm256_setzero_si256();
    // Bytes of counts: at most 8 a byte for each register of columns, and at
    // most ten registers.
    __m256i counted = _mm256_setzero_si256();
    __m256i joined = _mm256_setzero_si256();
    // Bit c for column c, once every column is done: which have no split,
    // which no join.
    std::uint64_t noSplit = 0;
    std::uint64_t noJoin = 0;
    for (int first = 0; first < width; first += C::kColumns) {
        const int slot = first + 1;
        // The board's rows of the columns, of the columns to their left and
        // of those to their right; none of a column off the board.
        const __m256i onBoard = _mm256_and_si256(rows, C::greater(widthInColumns, column));
        const __m256i leftOnBoard =
            _mm256_and_si256(rows, _mm256_and_si256(C::greater(column, zero), C::greater(widthAfter, column)));
        const __m256i rightOnBoard = _mm256_and_si256(rows, C::greater(widthBefore, column));
        const __m256i cells = _mm256_and_si256(C::boardRows(blank + slot), onBoard);
        const __m256i left = _mm256_and_si256(C::boardRows(blank + slot - 1), leftOnBoard);
        const __m256i right = _mm256_and_si256(C::boardRows(blank + slot + 1), rightOnBoard);
        const __m256i safe = _mm256_andnot_si256(C::boardRows(mine + slot), onBoard);
        const __m256i nearLeft = rowsAround<C>(left);
        const __m256i near = _mm256_or_si256(_mm256_or_si256(nearLeft, rowsAround<C>(cells)), rowsAround<C>(right));
        const __m256i single = _mm256_andnot_si256(near, safe);
        mineNear = _mm256_or_si256(mineNear, _mm256_andnot_si256(safe, _mm256_and_si256(near, onBoard)));

        const __m256i fresh = _mm256_andnot_si256(nearLeft, cells);
        const __m256i lowest = _mm256_andnot_si256(C::up(cells), cells);
        const __m256i stops = _mm256_andnot_si256(fresh, C::add(fresh, _mm256_and_si256(lowest, fresh)));
        const __m256i starts = C::down(_mm256_andnot_si256(cells, stops));

        const __m256i joins = gapsFilled<C>(left, cells);
        counted = _mm256_add_epi8(counted, byteCounts(_mm256_or_si256(single, starts)));
        joined = _mm256_add_epi8(joined, byteCounts(joins));
        noSplit |= std::uint64_t{C::zero(gapsFilled<C>(cells, left))} << first;
        noJoin |= std::uint64_t{C::zero(joins)} << first;
        column = C::add(column, step);
    }
    const std::uint64_t onBoardColumns = (std::uint64_t{1} << width) - 1;
    const std::uint64_t splits = ~noSplit & onBoardColumns;
    const std::uint64_t joins = ~noJoin & onBoardColumns;
    CoveredCount count;
    count.total = sumOfBytes(counted) - sumOfBytes(joined);
    count.mineNextToBlank = _mm256_testz_si256(mineNear, mineNear) == 0;
    count.mayEncloseCells = splits != 0 && joins != 0 && std::countr_zero(splits) < 63 - std::countl_zero(joins);
    return count;
}

}  // namespace

QUARNEL_AVX2 CoveredCount countCovered(const GridColumnMask* blank, const GridColumnMask* mine, int width,
                                       int height) {
    static_assert(kMaxBoardSide + Columns32::kColumns <= 64, "a bit for every column tried");
    if (height <= Columns32::kMaxHeight) return countColumns<Columns32>(blank, mine, width, height);
    return countColumns<Columns64>(blank, mine, width, height);
}

QUARNEL_AVX2 void blankFromMines(const GridColumnMask* mine, GridColumnMask* blank, int width, int height) {
    static_assert((kMaxBoardSide - 1) / Columns64::kColumns * Columns64::kColumns + Columns64::kColumns + 1 <
                  kMaskEntries);
    const __m256i rows = Columns64::every(((ColumnBits{1} << height) - 1) << 1);
    const __m256i widthInColumns = Columns64::every(static_cast<ColumnBits>(width));
    const __m256i step = Columns64::every(Columns64::kColumns);
    __m256i column = Columns64::indices();
    for (int first = 0; first < width; first += Columns64::kColumns) {
        const int slot = first + 1;
        const __m256i onBoard = _mm256_and_si256(rows, Columns64::greater(widthInColumns, column));
        const __m256i near =
            _mm256_or_si256(_mm256_or_si256(load(mine + slot - 1), load(mine + slot)), load(mine + slot + 1));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(blank + slot),
                            _mm256_andnot_si256(rowsAround<Columns64>(near), onBoard));
        column = Columns64::add(column, step);
    }
}

#undef QUARNEL_AVX2

#else

CoveredCount countCovered(const GridColumnMask*, const GridColumnMask*, int, int) { return {0, true, true}; }
void blankFromMines(const GridColumnMask*, GridColumnMask*, int, int) {}

#endif

}  // namespace quarnel::wide_count

#include "analysis/wide_count.h"

#include "analysis/column_bits.h"
#include "analysis/column_lanes.h"
#include "engine/board_grids.h"
#include "engine/masked_grid.h"

#include <bit>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

// Everything from here on is compiled for AVX2 and the popcount instruction,
// and only reached when the processor has them. Every header is included
// above, so that none of their code is compiled so.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2,popcnt"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2,popcnt")
#endif
#include "analysis/column_registers.h"

namespace quarnel::wide_count {

namespace {

using column_bits::ColumnBits;
using column_lanes::CoveredCount;

__m256i load(const GridColumnMask* at) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)); }

// What every width of column shares: the byte counts.
struct Bytes {
    using Reg = __m256i;
    static Reg addBytes(Reg a, Reg b) { return _mm256_add_epi8(a, b); }
    // The set bits of each byte, by a table of the sixteen nibbles.
    static Reg byteCounts(Reg bits) {
        const Reg table = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1,
                                           2, 2, 3, 2, 3, 3, 4);
        const Reg nibble = _mm256_set1_epi8(0x0F);
        const Reg low = _mm256_shuffle_epi8(table, _mm256_and_si256(bits, nibble));
        const Reg high = _mm256_shuffle_epi8(table, _mm256_and_si256(_mm256_srli_epi16(bits, 4), nibble));
        return _mm256_add_epi8(low, high);
    }
    static int sumOfBytes(Reg counts) {
        const Reg sums = _mm256_sad_epu8(counts, _mm256_setzero_si256());
        const __m128i pair = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
        return static_cast<int>(_mm_cvtsi128_si64(pair) + _mm_extract_epi64(pair, 1));
    }
    static bool any(Reg bits) { return _mm256_testz_si256(bits, bits) == 0; }
};

// A column a 64-bit element, four to a register: any height.
struct Columns64 : Bytes {
    static constexpr int kColumns = 4;
    static Reg load(const GridColumnMask* at) { return wide_count::load(at); }
    static void store(GridColumnMask* at, Reg cells) { _mm256_storeu_si256(reinterpret_cast<Reg*>(at), cells); }
    // Four columns' rows from the grids' masks at `at`: bit r for row r.
    static Reg boardRows(const GridColumnMask* at) { return _mm256_srli_epi64(load(at), 1); }
    static Reg every(ColumnBits value) { return _mm256_set1_epi64x(static_cast<long long>(value)); }
    static Reg indices() { return _mm256_setr_epi64x(0, 1, 2, 3); }
    static Reg up(Reg cells) { return _mm256_slli_epi64(cells, 1); }
    static Reg down(Reg cells) { return _mm256_srli_epi64(cells, 1); }
    static Reg add(Reg a, Reg b) { return _mm256_add_epi64(a, b); }
    static Reg greater(Reg a, Reg b) { return _mm256_cmpgt_epi64(a, b); }
    // The columns whose element is 0, bit k for column k.
    static unsigned zero(Reg cells) {
        return static_cast<unsigned>(
            _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(cells, _mm256_setzero_si256()))));
    }
};

// A column a 32-bit element, eight to a register, for boards of at most 31
// rows (a carry up a full column needs the bit above it). The masks are
// kept as 64-bit entries; two loads are narrowed into one register, each
// column's rows first moved down to bit 0.
struct Columns32 : Bytes {
    static constexpr int kColumns = 8;
    static constexpr int kMaxHeight = 31;
    static Reg boardRows(const GridColumnMask* at) {
        const Reg lowHalves = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
        const Reg first = _mm256_permutevar8x32_epi32(_mm256_srli_epi64(load(at), 1), lowHalves);
        const Reg second = _mm256_permutevar8x32_epi32(_mm256_srli_epi64(load(at + 4), 1), lowHalves);
        return _mm256_permute2x128_si256(first, second, 0x20);
    }
    static Reg every(ColumnBits value) { return _mm256_set1_epi32(static_cast<int>(value)); }
    static Reg indices() { return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7); }
    static Reg up(Reg cells) { return _mm256_slli_epi32(cells, 1); }
    static Reg down(Reg cells) { return _mm256_srli_epi32(cells, 1); }
    static Reg add(Reg a, Reg b) { return _mm256_add_epi32(a, b); }
    static Reg greater(Reg a, Reg b) { return _mm256_cmpgt_epi32(a, b); }
    static unsigned zero(Reg cells) {
        return static_cast<unsigned>(
            _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(cells, _mm256_setzero_si256()))));
    }
};

}  // namespace

CoveredCount countCovered(const GridColumnMask* blank, const GridColumnMask* mine, int width, int height) {
    if (height <= Columns32::kMaxHeight) return column_registers::countColumns<Columns32>(blank, mine, width, height);
    return column_registers::countColumns<Columns64>(blank, mine, width, height);
}

void blankFromMines(const GridColumnMask* mine, GridColumnMask* blank, int width, int height) {
    column_registers::blankFromMines<Columns64>(mine, blank, width, height);
}

}  // namespace quarnel::wide_count

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#else

namespace quarnel::wide_count {

column_lanes::CoveredCount countCovered(const GridColumnMask*, const GridColumnMask*, int, int) {
    return {0, true, true};
}
void blankFromMines(const GridColumnMask*, GridColumnMask*, int, int) {}

}  // namespace quarnel::wide_count

#endif

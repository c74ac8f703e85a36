#include "analysis/baseline_count.h"

#include "analysis/column_bits.h"
#include "analysis/column_lanes.h"
#include "engine/board_grids.h"
#include "engine/masked_grid.h"

#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

#include "analysis/column_registers.h"

namespace quarnel::baseline_count {

namespace {

using column_bits::ColumnBits;
using column_lanes::CoveredCount;

using Reg128 = __m128i;

Reg128 load(const GridColumnMask* at) { return _mm_loadu_si128(reinterpret_cast<const Reg128*>(at)); }

// What every width of column shares: the byte counts. Without a byte
// shuffle, each byte's bits are added up in place, two, four, then eight.
struct Bytes {
    using Reg = Reg128;
    static Reg addBytes(Reg a, Reg b) { return _mm_add_epi8(a, b); }
    static Reg byteCounts(Reg bits) {
        const Reg pairs = _mm_sub_epi8(bits, _mm_and_si128(_mm_srli_epi16(bits, 1), _mm_set1_epi8(0x55)));
        const Reg quads = _mm_add_epi8(_mm_and_si128(pairs, _mm_set1_epi8(0x33)),
                                       _mm_and_si128(_mm_srli_epi16(pairs, 2), _mm_set1_epi8(0x33)));
        return _mm_and_si128(_mm_add_epi8(quads, _mm_srli_epi16(quads, 4)), _mm_set1_epi8(0x0F));
    }
    static int sumOfBytes(Reg counts) {
        const Reg sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
    }
    static bool any(Reg bits) { return _mm_movemask_epi8(_mm_cmpeq_epi8(bits, _mm_setzero_si128())) != 0xFFFF; }
};

// A column a 32-bit element, four to a register, for boards of at most 31
// rows (a carry up a full column needs the bit above it). Two loads of the
// 64-bit entries are narrowed into one register, each column's rows first
// moved down to bit 0.
struct Columns32 : Bytes {
    static constexpr int kColumns = 4;
    static Reg boardRows(const GridColumnMask* at) {
        // The low halves of both entries to the low 64 bits.
        const Reg first = _mm_shuffle_epi32(_mm_srli_epi64(load(at), 1), _MM_SHUFFLE(3, 1, 2, 0));
        const Reg second = _mm_shuffle_epi32(_mm_srli_epi64(load(at + 2), 1), _MM_SHUFFLE(3, 1, 2, 0));
        return _mm_unpacklo_epi64(first, second);
    }
    static Reg every(ColumnBits value) { return _mm_set1_epi32(static_cast<int>(value)); }
    static Reg indices() { return _mm_setr_epi32(0, 1, 2, 3); }
    static Reg up(Reg cells) { return _mm_slli_epi32(cells, 1); }
    static Reg down(Reg cells) { return _mm_srli_epi32(cells, 1); }
    static Reg add(Reg a, Reg b) { return _mm_add_epi32(a, b); }
    static Reg greater(Reg a, Reg b) { return _mm_cmpgt_epi32(a, b); }
    // The columns whose element is 0, bit k for column k.
    static unsigned zero(Reg cells) {
        return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(cells, _mm_setzero_si128()))));
    }
};

// Whole 64-bit entries, two to a register, for the blank masks of a deal.
// The only comparison is of column numbers, which fit in the low halves.
struct Columns64 : Bytes {
    static constexpr int kColumns = 2;
    static Reg load(const GridColumnMask* at) { return baseline_count::load(at); }
    static void store(GridColumnMask* at, Reg cells) { _mm_storeu_si128(reinterpret_cast<Reg*>(at), cells); }
    static Reg every(ColumnBits value) { return _mm_set1_epi64x(static_cast<long long>(value)); }
    static Reg indices() { return _mm_set_epi64x(1, 0); }
    static Reg up(Reg cells) { return _mm_slli_epi64(cells, 1); }
    static Reg down(Reg cells) { return _mm_srli_epi64(cells, 1); }
    static Reg add(Reg a, Reg b) { return _mm_add_epi64(a, b); }
    static Reg greater(Reg a, Reg b) {
        return _mm_shuffle_epi32(_mm_cmpgt_epi32(a, b), _MM_SHUFFLE(2, 2, 0, 0));
    }
};

}  // namespace

bool available(int height) { return height <= kMaxHeight; }

CoveredCount countCovered(const GridColumnMask* blank, const GridColumnMask* mine, int width, int height) {
    return column_registers::countColumns<Columns32>(blank, mine, width, height);
}

void blankFromMines(const GridColumnMask* mine, GridColumnMask* blank, int width, int height) {
    column_registers::blankFromMines<Columns64>(mine, blank, width, height);
}

}  // namespace quarnel::baseline_count

#else

namespace quarnel::baseline_count {

bool available(int) { return false; }
column_lanes::CoveredCount countCovered(const GridColumnMask*, const GridColumnMask*, int, int) {
    return {0, true, true};
}
void blankFromMines(const GridColumnMask*, GridColumnMask*, int, int) {}

}  // namespace quarnel::baseline_count

#endif

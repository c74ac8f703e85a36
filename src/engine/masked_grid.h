#pragma once

// A cell grid that keeps, beside its cells, one bit mask a column for each of
// a few kinds of value (for Board a mine and a blank cell, for Revealed an
// uncovered cell). The 3BV reads those masks, eight bytes a column, instead
// of the cells, 84 bytes a column: on the 3BV search's boards reading the
// cells was most of the count's time. The masks are worth having only while
// they never say anything but what the cells hold, so every write goes
// through the grid: a cell through the reference that operator() returns,
// many cells at once through rewriteBoard(), which derives their bits again
// when the writer is done.

#include "engine/cell_grid.h"
#include "engine/flag.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quarnel {

// One column of a grid: bit row + 1 stands for row `row`, rows -1 .. the
// last row of the storage, so the ring rows have their bits too.
using GridColumnMask = std::uint64_t;

// Which cells a mask holds: those whose 16-bit value is `value`, or with
// `equal` false those whose value is not.
struct MaskRule {
    std::int16_t value;
    bool equal;
};

// `Kinds::kRules` holds one rule for each mask, the mask's number its index.
template <class T, class Kinds>
class MaskedGrid {
public:
    static constexpr int kStride = CellGrid<T>::kStride;
    static constexpr int kKinds = static_cast<int>(Kinds::kRules.size());
    static_assert(kStride <= 64, "a column's rows must fit in a mask");
    static_assert(sizeof(T) == sizeof(std::int16_t) && std::is_trivially_copyable_v<T>,
                  "cells are compared as their 16-bit values");

    // Whether a cell holding `value` has its bit in mask `kind`.
    static bool has(int kind, T value) {
        const MaskRule rule = Kinds::kRules[kind];
        return (valueOf(value) == rule.value) == rule.equal;
    }

    // What operator() gives on a grid that may be written: reads as the cell
    // and writes the cell and its bits.
    class CellRef {
    public:
        operator T() const { return grid_.cells_.data()[index()]; }  // NOLINT: reads like the cell
        // A flag reads like bool, as Flag itself does.
        operator bool() const  // NOLINT
            requires std::is_same_v<T, Flag>
        {
            return static_cast<bool>(static_cast<T>(*this));
        }
        std::int16_t raw() const
            requires std::is_same_v<T, Flag>
        {
            return static_cast<T>(*this).raw();
        }

        CellRef& operator=(T value) {
            grid_.write(slot_, bit_, value);
            return *this;
        }
        CellRef& operator=(const CellRef& other) { return *this = static_cast<T>(other); }

    private:
        friend class MaskedGrid;
        CellRef(MaskedGrid& grid, int slot, int bit) : grid_(grid), slot_(slot), bit_(bit) {}
        CellRef(const CellRef&) = default;
        int index() const { return slot_ * kStride + bit_; }

        MaskedGrid& grid_;
        int slot_;
        int bit_;
    };

    MaskedGrid() {
        for (int kind = 0; kind < kKinds; ++kind) masks_[kind].fill(has(kind, T{}) ? kWholeColumn : 0);
    }

    // Every element of the ring and the board becomes T{}, as CellGrid's.
    void recreate(int width, int height) {
        cells_.recreate(width, height);
        for (int kind = 0; kind < kKinds; ++kind) {
            const GridColumnMask column = has(kind, T{}) ? kWholeColumn : 0;
            for (int slot = 0; slot < width + 2; ++slot) masks_[kind][slot] = column;
        }
    }

    CellRef operator()(int column, int row) { return CellRef(*this, column + 1, row + 1); }
    const T& operator()(int column, int row) const { return cells_(column, row); }

    int width() const { return cells_.width(); }
    int height() const { return cells_.height(); }

    static constexpr int index(int column, int row) { return CellGrid<T>::index(column, row); }
    const T* data() const { return cells_.data(); }

    // Mask `kind` of every column, entry column + 1 for column `column`
    // (entries 0 .. kStride - 1, columns -1 .. the last of the storage).
    const GridColumnMask* masks(int kind) const { return masks_[kind].data(); }

    // Lets `write(T* cells)` write any cells of columns 0 .. width - 1, rows
    // 0 .. height - 1 through the flat layout of data(), for the passes that
    // write whole columns at once, and then derives the bits of those cells
    // again. No other cell may be written that way.
    template <class Write>
    void rewriteBoard(int width, int height, Write write) {
        write(cells_.data());
        const GridColumnMask rows = (GridColumnMask{1} << height) - 1;
        for (int column = 0; column < width; ++column) {
            const std::array<GridColumnMask, kKinds> found = columnBits(cells_.data() + index(column, 0), height);
            for (int kind = 0; kind < kKinds; ++kind) {
                GridColumnMask& mask = masks_[kind][column + 1];
                mask = (mask & ~(rows << 1)) | ((found[kind] & rows) << 1);
            }
        }
    }

    // Whether every bit says what its cell holds, over the whole storage: for
    // the tests, after each kind of write.
    bool masksAgree() const {
        for (int slot = 0; slot < kStride; ++slot)
            for (int bit = 0; bit < kStride; ++bit)
                for (int kind = 0; kind < kKinds; ++kind) {
                    const bool set = ((masks_[kind][slot] >> bit) & 1u) != 0;
                    if (set != has(kind, cells_.data()[slot * kStride + bit])) return false;
                }
        return true;
    }

private:
    static constexpr GridColumnMask kWholeColumn = (GridColumnMask{1} << kStride) - 1;

    static std::int16_t valueOf(T value) {
        std::int16_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        return raw;
    }

    // For each mask, bit r for cells[r] that its rule takes, r from 0 to at
    // least height - 1; the bits above may hold anything. Reads whole groups
    // of sixteen cells with SSE2, past the last row: a board column's storage
    // runs on into the next column's, which is there for every column but
    // the last ring one.
    static std::array<GridColumnMask, kKinds> columnBits(const T* cells, int height) {
        std::array<GridColumnMask, kKinds> bits{};
#if defined(__SSE2__)
        for (int row = 0; row < height; row += 16) {
            const auto* group = reinterpret_cast<const __m128i*>(cells + row);
            const __m128i low = _mm_loadu_si128(group);
            const __m128i high = _mm_loadu_si128(group + 1);
            for (int kind = 0; kind < kKinds; ++kind) {
                const __m128i value = _mm_set1_epi16(Kinds::kRules[kind].value);
                const __m128i same = _mm_packs_epi16(_mm_cmpeq_epi16(low, value), _mm_cmpeq_epi16(high, value));
                bits[kind] |= GridColumnMask{static_cast<std::uint16_t>(_mm_movemask_epi8(same))} << row;
            }
        }
#else
        for (int row = 0; row < height; ++row)
            for (int kind = 0; kind < kKinds; ++kind)
                bits[kind] |= GridColumnMask{valueOf(cells[row]) == Kinds::kRules[kind].value} << row;
#endif
        for (int kind = 0; kind < kKinds; ++kind)
            if (!Kinds::kRules[kind].equal) bits[kind] = ~bits[kind];
        return bits;
    }

    void write(int slot, int bit, T value) {
        cells_.data()[slot * kStride + bit] = value;
        const GridColumnMask mask = GridColumnMask{1} << bit;
        for (int kind = 0; kind < kKinds; ++kind) {
            GridColumnMask& column = masks_[kind][slot];
            column = has(kind, value) ? column | mask : column & ~mask;
        }
    }

    CellGrid<T> cells_;
    std::array<std::array<GridColumnMask, kStride>, kKinds> masks_;  // filled by the constructor
};

}  // namespace quarnel

#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace quarnel {

constexpr int kMaxBoardSide = 40;

// A per-cell array indexed (column, row) over columns -1 .. width and rows
// -1 .. height: the board plus a one-cell border ring on every side. Storage
// is fixed for the largest board, column by column, so that walks "column by
// column, each column from row 0 down" touch memory in order and a re-creation
// allocates nothing.
template <class T>
class CellGrid {
public:
    static constexpr int kStride = kMaxBoardSide + 2;

    // Re-create for a board of width x height: every element of the ring and
    // the board becomes T{}.
    void recreate(int width, int height) {
        assert(width >= 0 && width <= kMaxBoardSide && height >= 0 && height <= kMaxBoardSide);
        width_ = width;
        height_ = height;
        const int used = (width + 2) * kStride;
        for (int i = 0; i < used; ++i) cells_[i] = T{};
    }

    T& operator()(int column, int row) { return cells_[index(column, row)]; }
    const T& operator()(int column, int row) const { return cells_[index(column, row)]; }

    int width() const { return width_; }
    int height() const { return height_; }

    // Flat access for tight loops: the element at (column, row) is at
    // index(column, row); its neighbours are at fixed offsets.
    static constexpr int index(int column, int row) { return (column + 1) * kStride + (row + 1); }
    T* data() { return cells_.data(); }
    const T* data() const { return cells_.data(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::array<T, kStride * kStride> cells_{};
};

}  // namespace quarnel

#pragma once

#include "engine/cell_grid.h"
#include "engine/flag.h"

#include <cstdint>
#include <vector>

namespace quarnel {

// The board's per-cell state and its mine list.
struct BoardGrids {
    CellGrid<std::int16_t> Board;  // 0 ... 8 neighbouring mines, or kMine
    CellGrid<Flag> Revealed;
    CellGrid<Flag> Flagged;
    CellGrid<Flag> Questioned;
    CellGrid<Flag> Expanded;
    CellGrid<Flag> Marked3BV;
    std::vector<std::uint8_t> MineX;  // indices 1 .. NumMines; entry 0 unused
    std::vector<std::uint8_t> MineY;
};

}  // namespace quarnel

#pragma once

#include "engine/cell_grid.h"
#include "engine/flag.h"
#include "engine/masked_grid.h"

#include <array>
#include <cstdint>
#include <vector>

namespace quarnel {

// Cell values of the Board array.
constexpr std::int16_t kMine = 10;
constexpr std::int16_t kCleared = -1;  // only while a board is being built

// The masks kept beside Board: its mines and its blank cells (value 0, which
// a board whose counts are not all known may have next to a mine).
struct BoardMasks {
    static constexpr int kMine = 0;
    static constexpr int kBlank = 1;
    static constexpr std::array<MaskRule, 2> kRules = {{{quarnel::kMine, true}, {0, true}}};
};

// The mask kept beside Revealed: its uncovered cells.
struct RevealedMasks {
    static constexpr int kRevealed = 0;
    static constexpr std::array<MaskRule, 1> kRules = {{{0, false}}};  // a flag is true unless it is 0
};

// The board's per-cell state and its mine list.
struct BoardGrids {
    MaskedGrid<std::int16_t, BoardMasks> Board;  // 0 ... 8 neighbouring mines, or kMine
    MaskedGrid<Flag, RevealedMasks> Revealed;
    CellGrid<Flag> Flagged;
    CellGrid<Flag> Questioned;
    CellGrid<Flag> Expanded;
    std::vector<std::uint8_t> MineX;  // indices 1 .. NumMines; entry 0 unused
    std::vector<std::uint8_t> MineY;
};

}  // namespace quarnel

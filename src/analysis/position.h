#pragma once

// What the player can see of a board, apart from the game: the solver and the
// no-guess deal work on this, never on the game's cell arrays.

#include <cstdint>
#include <vector>

namespace quarnel {

struct BoardCell {
    int column = 0;
    int row = 0;
    bool operator==(const BoardCell&) const = default;
};

// A width x height view, cells row by row. A covered cell shows nothing (a
// flag is the player's guess, not a fact, so there is no flagged state); an
// uncovered cell shows its number, or a mine the player stepped on and
// survived ("Allow continues").
struct Position {
    static constexpr std::int8_t kCovered = -1;
    static constexpr std::int8_t kUncoveredMine = 9;

    int width = 0;
    int height = 0;
    int mines = 0;  // on the whole board, uncovered ones included
    std::vector<std::int8_t> cells;

    Position() = default;
    Position(int w, int h, int mineCount)
        : width(w), height(h), mines(mineCount), cells(static_cast<std::size_t>(w * h), kCovered) {}

    int index(int column, int row) const { return row * width + column; }
    std::int8_t at(int column, int row) const { return cells[static_cast<std::size_t>(index(column, row))]; }
    std::int8_t& at(int column, int row) { return cells[static_cast<std::size_t>(index(column, row))]; }
};

}  // namespace quarnel

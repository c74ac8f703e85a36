#pragma once

// Playing a known board by logic alone: from a first click, uncover every
// cell the solver proves safe, again and again, and see whether the board
// clears. The no-guess deal and its tests use it.

#include "analysis/position.h"
#include "analysis/solver.h"

#include <cstdint>
#include <vector>

namespace quarnel {

// A board's mines, one byte a cell row by row (1 a mine).
struct MineLayout {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> mine;

    int index(int column, int row) const { return row * width + column; }
    bool isMine(int column, int row) const { return mine[static_cast<std::size_t>(index(column, row))] != 0; }
    int mineCount() const;
    // The neighbour count of a safe cell.
    int countAt(int column, int row) const;
};

class LogicPlay {
public:
    // Holds on to `layout`, which the caller may change between steps: the
    // numbers are read from it at every step.
    explicit LogicPlay(const MineLayout& layout);

    // Uncovers a safe cell as the game does, its blank region with it.
    void uncover(int column, int row);
    // One solver call on what is uncovered; uncovers every cell it proves
    // safe. False when it proves none (the player would have to guess).
    bool step();
    bool cleared() const { return uncovered_ == safeCells_; }
    const SolverResult& lastResult() const { return last_; }
    bool isUncovered(int index) const { return shown_[static_cast<std::size_t>(index)] != 0; }
    Position position() const;

private:
    const MineLayout& layout_;
    std::vector<std::uint8_t> shown_;
    std::vector<int> work_;
    int uncovered_ = 0;
    int safeCells_ = 0;
    SolverResult last_;
};

// Whether logic alone clears `layout` from a first click on `first` (a safe cell).
bool clearsByLogic(const MineLayout& layout, BoardCell first);

}  // namespace quarnel

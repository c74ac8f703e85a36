/*
 * Plays a mine layout by proof alone. Uncovering a cell floods outward through blank ones, a
 * snapshot of the shown numbers goes to the solver, and the cells it proves safe are uncovered in
 * turn, until the board clears or a step proves nothing. The flags of shown cells and their
 * running count carry the state from one step to the next.
 */
#include "analysis/logic_play.h"

#include <algorithm>

namespace quarnel {

int MineLayout::mineCount() const { return static_cast<int>(std::count(mine.begin(), mine.end(), 1)); }

// Clamping to the edges leaves a corner with 4 cells to test instead of 9. The cell itself is
// among them, which adds nothing when it is safe.
int MineLayout::countAt(int column, int row) const {
    int count = 0;
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, height - 1); ++r)
        for (int c = std::max(column - 1, 0); c <= std::min(column + 1, width - 1); ++c)
            count += isMine(c, r) ? 1 : 0;
    return count;
}

// The safe cells are counted once, here, so cleared() relies on later layout changes keeping the
// number of mines.
LogicPlay::LogicPlay(const MineLayout& layout)
    : layout_(layout),
      shown_(layout.mine.size(), 0),
      safeCells_(static_cast<int>(layout.mine.size()) - layout.mineCount()) {}

void LogicPlay::uncover(int column, int row) {
    work_.clear();
    work_.push_back(layout_.index(column, row));
    while (!work_.empty()) {
        const int cell = work_.back();
        work_.pop_back();
        // Several blank neighbours can push the same cell before it is popped; this test keeps
        // uncovered_ from counting it twice.
        if (shown_[static_cast<std::size_t>(cell)] || layout_.mine[static_cast<std::size_t>(cell)]) continue;
        shown_[static_cast<std::size_t>(cell)] = 1;
        ++uncovered_;
        const int c = cell % layout_.width;
        const int r = cell / layout_.width;
        if (layout_.countAt(c, r) != 0) continue;
        for (int nr = std::max(r - 1, 0); nr <= std::min(r + 1, layout_.height - 1); ++nr)
            for (int nc = std::max(c - 1, 0); nc <= std::min(c + 1, layout_.width - 1); ++nc)
                if (!shown_[static_cast<std::size_t>(layout_.index(nc, nr))]) work_.push_back(layout_.index(nc, nr));
    }
}

Position LogicPlay::position() const {
    Position position(layout_.width, layout_.height, layout_.mineCount());
    for (int row = 0; row < layout_.height; ++row)
        for (int column = 0; column < layout_.width; ++column)
            if (shown_[static_cast<std::size_t>(layout_.index(column, row))])
                position.at(column, row) = static_cast<std::int8_t>(layout_.countAt(column, row));
    return position;
}

bool LogicPlay::step() {
    last_ = solve(position());
    bool progress = false;
    for (int row = 0; row < layout_.height; ++row)
        for (int column = 0; column < layout_.width; ++column)
            if (last_.consistent && last_.at(column, row) == CellVerdict::safe) {
                uncover(column, row);
                progress = true;
            }
    return progress;
}

bool clearsByLogic(const MineLayout& layout, BoardCell first) {
    if (layout.isMine(first.column, first.row)) return false;
    LogicPlay play(layout);
    play.uncover(first.column, first.row);
    while (!play.cleared())
        if (!play.step()) return false;
    return true;
}

}  // namespace quarnel

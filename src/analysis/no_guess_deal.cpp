#include "analysis/no_guess_deal.h"

#include "platform/random_source.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace quarnel {

namespace {

bool nearFirst(BoardCell cell, BoardCell first) {
    return std::abs(cell.column - first.column) <= 1 && std::abs(cell.row - first.row) <= 1;
}

MineLayout randomLayout(int width, int height, int mines, BoardCell first, RandomSource& random) {
    MineLayout layout{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 0)};
    for (int placed = 0; placed < mines;) {
        const RandomSource::Cell cell = random.cellBelow(width, height);
        std::uint8_t& held = layout.mine[static_cast<std::size_t>(layout.index(cell.column, cell.row))];
        if (held || nearFirst({cell.column, cell.row}, first)) continue;
        held = 1;
        ++placed;
    }
    return layout;
}

// Where logic is stuck, the board is changed so that it no longer is: one
// open number gets either none of its undecided neighbours mined (its mines
// go to covered cells no number sees) or all of them (mines come from there),
// whichever moves fewer. Either way that number settles its neighbours at
// the next step. Only undecided cells change, but the numbers already
// uncovered change with them, so the board is played again from the first
// click before it is taken.
class Repair {
public:
    Repair(MineLayout& layout, const LogicPlay& play, RandomSource& random)
        : layout_(layout), play_(play), random_(random) {}

    bool run() {
        const SolverResult& result = play_.lastResult();
        if (!result.consistent) return false;  // not from a real board; nothing to repair
        const int w = layout_.width;
        const int h = layout_.height;
        std::vector<std::uint8_t> seen(layout_.mine.size(), 0);
        std::vector<int> numbers;
        for (int i = 0; i < w * h; ++i) {
            if (!play_.isUncovered(i)) continue;
            for (const int n : neighbours(i))
                if (result.verdict[static_cast<std::size_t>(n)] == CellVerdict::unknown) seen[static_cast<std::size_t>(n)] = 1;
            if (!undecidedAround(i).empty()) numbers.push_back(i);
        }
        std::vector<int> poolMines, poolSafe;
        for (int i = 0; i < w * h; ++i)
            if (result.verdict[static_cast<std::size_t>(i)] == CellVerdict::unknown && !seen[static_cast<std::size_t>(i)])
                (layout_.mine[static_cast<std::size_t>(i)] ? poolMines : poolSafe).push_back(i);
        if (numbers.empty()) return false;

        const int pick = numbers[static_cast<std::size_t>(random_.below(static_cast<int>(numbers.size())))];
        const std::vector<int> around = undecidedAround(pick);
        std::vector<int> mined, clear;
        for (const int n : around) (layout_.mine[static_cast<std::size_t>(n)] ? mined : clear).push_back(n);
        const bool canEmpty = mined.size() <= poolSafe.size();
        const bool canFill = clear.size() <= poolMines.size();
        if (!canEmpty && !canFill) return false;
        if (canEmpty && (!canFill || mined.size() <= clear.size())) {
            move(mined, poolSafe);
        } else {
            move(poolMines, clear);
        }
        return true;
    }

private:
    std::vector<int> neighbours(int i) const {
        std::vector<int> cells;
        const int c = i % layout_.width;
        const int r = i / layout_.width;
        for (int nr = std::max(r - 1, 0); nr <= std::min(r + 1, layout_.height - 1); ++nr)
            for (int nc = std::max(c - 1, 0); nc <= std::min(c + 1, layout_.width - 1); ++nc)
                if (nc != c || nr != r) cells.push_back(layout_.index(nc, nr));
        return cells;
    }

    std::vector<int> undecidedAround(int i) const {
        std::vector<int> cells;
        for (const int n : neighbours(i))
            if (play_.lastResult().verdict[static_cast<std::size_t>(n)] == CellVerdict::unknown) cells.push_back(n);
        return cells;
    }

    // Moves the mines of as many `from` cells as `to` has, chosen at random
    // where there is a choice, onto `to` cells.
    void move(std::vector<int> from, std::vector<int> to) {
        const std::size_t moves = std::min(from.size(), to.size());
        std::vector<int>& chosen = from.size() > to.size() ? from : to;
        for (std::size_t k = 0; k < moves; ++k) {
            const auto j = k + static_cast<std::size_t>(random_.below(static_cast<int>(chosen.size() - k)));
            std::swap(chosen[k], chosen[j]);
        }
        for (std::size_t k = 0; k < moves; ++k) {
            layout_.mine[static_cast<std::size_t>(from[k])] = 0;
            layout_.mine[static_cast<std::size_t>(to[k])] = 1;
        }
    }

    MineLayout& layout_;
    const LogicPlay& play_;
    RandomSource& random_;
};

}  // namespace

std::optional<MineLayout> dealNoGuess(int width, int height, int mines, BoardCell first, RandomSource& random,
                                      const NoGuessBudget& budget) {
    int freeCells = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) freeCells += nearFirst({column, row}, first) ? 0 : 1;
    if (mines < 0 || mines > freeCells) return std::nullopt;
    for (int deal = 0; deal < budget.deals; ++deal) {
        MineLayout layout = randomLayout(width, height, mines, first, random);
        int moves = 0;
        bool stuck = false;
        while (!stuck) {
            if (budget.outOfTime && budget.outOfTime()) return std::nullopt;
            // One play from the first click; it counts only if nothing moved.
            LogicPlay play(layout);
            play.uncover(first.column, first.row);
            bool moved = false;
            while (!play.cleared()) {
                if (play.step()) continue;
                if (moves++ >= budget.movesPerDeal || !Repair(layout, play, random).run()) {
                    stuck = true;
                    break;
                }
                moved = true;
            }
            if (!stuck && !moved) return layout;
        }
    }
    return std::nullopt;
}

}  // namespace quarnel

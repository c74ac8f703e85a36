/*
 * Turns a position's shown numbers into constraints on their covered neighbours and applies the
 * counting rules until none settles another cell. Verdicts are the shared state: the rules write
 * them through mark, and reduce then rebuilds the open constraints and remaining counts from them.
 * Rules therefore read a snapshot that is stale once a cell is marked, so each round begins with
 * reduce. A contradiction clears the consistent flag and ends the work, leaving the other result
 * fields possibly half built.
 */
#include "analysis/solver_rules.h"

#include <algorithm>
#include <cstddef>

namespace quarnel {

namespace {

class Rules {
public:
    explicit Rules(const Position& position) : position_(position) {
        const std::size_t cells = position.cells.size();
        result_.verdict.assign(cells, CellVerdict::uncovered);
        for (std::size_t i = 0; i < cells; ++i)
            if (position.cells[i] == Position::kCovered) result_.verdict[i] = CellVerdict::unknown;
        readNumbers();
    }

    // Every repeated round has settled at least one unknown cell, and no cell returns to unknown,
    // so the loop ends. The cheaper rule restarts the round whenever it finds something, so the
    // pair comparison runs only when single numbers are exhausted.
    RulesResult run() {
        while (result_.consistent) {
            changed_ = false;
            reduce();
            if (!result_.consistent) break;
            singleNumbers();
            if (changed_) continue;
            pairsOfNumbers();
            if (changed_) continue;
            mineTotal();
            if (!changed_) break;
        }
        if (result_.consistent) reduce();
        // The result is moved out, so an instance can run only once.
        return std::move(result_);
    }

private:
    void readNumbers() {
        const int w = position_.width;
        const int h = position_.height;
        int uncoveredMines = 0;
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column) {
                const std::int8_t shown = position_.at(column, row);
                if (shown == Position::kUncoveredMine) ++uncoveredMines;
                if (shown == Position::kCovered || shown == Position::kUncoveredMine) continue;
                CellConstraint constraint;
                int need = shown;
                // The window is clipped at the board's edges. It includes the number's own cell,
                // which is neither covered nor a mine and so adds nothing.
                for (int r = std::max(row - 1, 0); r <= std::min(row + 1, h - 1); ++r)
                    for (int c = std::max(column - 1, 0); c <= std::min(column + 1, w - 1); ++c) {
                        const std::int8_t neighbour = position_.at(c, r);
                        if (neighbour == Position::kUncoveredMine) --need;
                        if (neighbour == Position::kCovered) constraint.cells.push_back(position_.index(c, r));
                    }
                // Checked before numbers without covered neighbours are dropped: a 2 touching one
                // uncovered mine and no covered cell still needs 1 from 0 cells, which is a
                // contradiction.
                if (need < 0 || need > static_cast<int>(constraint.cells.size())) result_.consistent = false;
                // The set differences in pairsOfNumbers need ascending cells; reduce copies them
                // in order and so keeps this.
                std::sort(constraint.cells.begin(), constraint.cells.end());
                constraint.need = need;
                if (!constraint.cells.empty()) numbers_.push_back(std::move(constraint));
            }
        knownMines_ = uncoveredMines;
    }

    // A verdict is set once. Repeating it does nothing, so a mine reached through several numbers
    // is counted once, while an opposite verdict makes the position inconsistent.
    void mark(int cell, CellVerdict verdict) {
        CellVerdict& held = result_.verdict[static_cast<std::size_t>(cell)];
        if (held == verdict) return;
        if (held != CellVerdict::unknown) {
            result_.consistent = false;
            return;
        }
        held = verdict;
        changed_ = true;
        if (verdict == CellVerdict::mine) ++knownMines_;
    }

    // Starts from the original numbers each time, not from the previous open list, so known mines
    // are never subtracted twice. A 3 with five covered cells, two known mines and one safe,
    // becomes need 1 over two cells.
    void reduce() {
        result_.open.clear();
        for (const CellConstraint& number : numbers_) {
            CellConstraint left;
            left.need = number.need;
            for (const int cell : number.cells) {
                const CellVerdict verdict = result_.verdict[static_cast<std::size_t>(cell)];
                if (verdict == CellVerdict::mine) --left.need;
                if (verdict == CellVerdict::unknown) left.cells.push_back(cell);
            }
            if (left.need < 0 || left.need > static_cast<int>(left.cells.size())) {
                result_.consistent = false;
                return;
            }
            if (!left.cells.empty()) result_.open.push_back(std::move(left));
        }
        result_.unknownCells = static_cast<int>(
            std::count(result_.verdict.begin(), result_.verdict.end(), CellVerdict::unknown));
        result_.minesLeft = position_.mines - knownMines_;
        if (result_.minesLeft < 0 || result_.minesLeft > result_.unknownCells) result_.consistent = false;
    }

    void settle(const std::vector<int>& cells, CellVerdict verdict) {
        for (const int cell : cells) mark(cell, verdict);
    }

    void singleNumbers() {
        for (const CellConstraint& number : result_.open) {
            if (number.need == 0) settle(number.cells, CellVerdict::safe);
            if (number.need == static_cast<int>(number.cells.size())) settle(number.cells, CellVerdict::mine);
        }
    }

    // Two numbers A and B: if the mines A needs beyond B's count fill all
    // the cells only A sees, those are mines and the cells only B sees are
    // safe. A subset is the case where one side sees nothing of its own.
    void pairsOfNumbers() {
        const std::vector<CellConstraint>& open = result_.open;
        std::vector<std::vector<int>> numbersOf(result_.verdict.size());
        for (std::size_t k = 0; k < open.size(); ++k)
            for (const int cell : open[k].cells) numbersOf[static_cast<std::size_t>(cell)].push_back(static_cast<int>(k));
        std::vector<int> pairedWith(open.size(), -1);
        std::vector<int> onlyA, onlyB;
        for (std::size_t a = 0; a < open.size(); ++a)
            for (const int cell : open[a].cells)
                for (const int bIndex : numbersOf[static_cast<std::size_t>(cell)]) {
                    const auto b = static_cast<std::size_t>(bIndex);
                    // Two numbers can share several cells; this handles each pair once, from its
                    // lower index.
                    if (b <= a || pairedWith[b] == static_cast<int>(a)) continue;
                    pairedWith[b] = static_cast<int>(a);
                    onlyA.clear();
                    onlyB.clear();
                    std::set_difference(open[a].cells.begin(), open[a].cells.end(), open[b].cells.begin(),
                                        open[b].cells.end(), std::back_inserter(onlyA));
                    std::set_difference(open[b].cells.begin(), open[b].cells.end(), open[a].cells.begin(),
                                        open[a].cells.end(), std::back_inserter(onlyB));
                    // Shared mines cancel out, so this equals the mines only A sees minus those
                    // only B sees. With A needing 2 of {1,2,3} and B needing 1 of {2,3,4}, it is
                    // 1, the size of {1}: cell 1 is a mine and cell 4 is safe.
                    const int difference = open[a].need - open[b].need;
                    if (difference == static_cast<int>(onlyA.size())) {
                        settle(onlyA, CellVerdict::mine);
                        settle(onlyB, CellVerdict::safe);
                    } else if (-difference == static_cast<int>(onlyB.size())) {
                        settle(onlyB, CellVerdict::mine);
                        settle(onlyA, CellVerdict::safe);
                    }
                }
    }

    // Runs only when the other rules changed nothing, so the counts from reduce still match the
    // verdicts. With 3 mines left, exactly 3 unknown cells are all mines.
    void mineTotal() {
        if (result_.unknownCells == 0) return;
        const CellVerdict all = result_.minesLeft == 0                     ? CellVerdict::safe
                                : result_.minesLeft == result_.unknownCells ? CellVerdict::mine
                                                                            : CellVerdict::unknown;
        if (all == CellVerdict::unknown) return;
        for (std::size_t i = 0; i < result_.verdict.size(); ++i)
            if (result_.verdict[i] == CellVerdict::unknown) mark(static_cast<int>(i), all);
    }

    const Position& position_;
    RulesResult result_;
    std::vector<CellConstraint> numbers_;
    // Uncovered mines plus cells marked as mines; reduce subtracts it from the board's total.
    int knownMines_ = 0;
    bool changed_ = false;
};

}  // namespace

RulesResult applyRules(const Position& position) { return Rules(position).run(); }

}  // namespace quarnel

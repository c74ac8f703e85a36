/*
 * Works out which unknown cells must be mines or must be safe, and how likely a mine is on the
 * others. solve() lets applyRules() settle what it can, then splits the cells under the open
 * numbers into independent groups, enumerates them, and has Combination join them through the one
 * thing they share, the number of mines left. Verdicts rest on yes/no reachability and
 * probabilities on scaled weights, so a weight that underflows to zero proves nothing. A group
 * past its bounds clears exact, and its cells are treated like those no number sees.
 */
#include "analysis/solver.h"

#include "analysis/arrangements.h"
#include "analysis/solver_rules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace quarnel {

namespace {

// A connected set of unknown cells that the open numbers tie together, with
// its arrangements.
struct Group {
    std::vector<int> cells;  // flat indices, in the order the enumeration takes them
    Arrangements arrangements;
};

// Two cells land in the same group when a chain of shared numbers links them, so groups constrain
// each other only through the total mine count. Cells under no open number get no group and are
// left to the pool.
std::vector<Group> frontierGroups(const RulesResult& rules, const SolverLimits& limits) {
    const std::vector<CellConstraint>& open = rules.open;
    std::vector<std::vector<int>> numbersOf(rules.verdict.size());
    for (std::size_t k = 0; k < open.size(); ++k)
        for (const int cell : open[k].cells) numbersOf[static_cast<std::size_t>(cell)].push_back(static_cast<int>(k));

    // Serves as both the visited mark and the cell's position in its group's list; -1 means not
    // yet in a group. One array does for all groups because a cell joins just one.
    std::vector<int> localIndex(rules.verdict.size(), -1);
    std::vector<char> numberTaken(open.size(), 0);
    std::vector<Group> groups;
    for (std::size_t start = 0; start < rules.verdict.size(); ++start) {
        if (numbersOf[start].empty() || localIndex[start] >= 0) continue;
        // Breadth first, so that the cells of one number get near numbers.
        Group group;
        std::vector<int> numbers;
        localIndex[start] = 0;
        group.cells.push_back(static_cast<int>(start));
        // The cell list is its own queue and grows inside the loop, so it is walked by index and
        // its size is read again on each pass.
        for (std::size_t next = 0; next < group.cells.size(); ++next)
            for (const int k : numbersOf[static_cast<std::size_t>(group.cells[next])]) {
                if (numberTaken[static_cast<std::size_t>(k)]) continue;
                numberTaken[static_cast<std::size_t>(k)] = 1;
                numbers.push_back(k);
                for (const int cell : open[static_cast<std::size_t>(k)].cells) {
                    if (localIndex[static_cast<std::size_t>(cell)] >= 0) continue;
                    // Set before the push, so the index equals the place the cell is about to
                    // take.
                    localIndex[static_cast<std::size_t>(cell)] = static_cast<int>(group.cells.size());
                    group.cells.push_back(cell);
                }
            }
        // The enumeration knows only this group's cells, so the board's flat indices are rewritten
        // as positions in group.cells.
        std::vector<GroupConstraint> constraints;
        for (const int k : numbers) {
            GroupConstraint local;
            local.need = open[static_cast<std::size_t>(k)].need;
            for (const int cell : open[static_cast<std::size_t>(k)].cells)
                local.cells.push_back(localIndex[static_cast<std::size_t>(cell)]);
            constraints.push_back(std::move(local));
        }
        // The group is kept even when it is too large to enumerate: Combination needs to see it to
        // clear exact.
        if (static_cast<int>(group.cells.size()) > limits.cellsPerGroup)
            group.arrangements.complete = false;
        else
            group.arrangements =
                enumerateArrangements(static_cast<int>(group.cells.size()), constraints, limits.stepsPerGroup);
        groups.push_back(std::move(group));
    }
    return groups;
}

// Distributions over a number of mines: which totals some arrangement
// reaches (exactly), and with what weight (scaled so the largest is 1).
struct MineTotals {
    // Starts as "zero mines, one way", the neutral value for add(), so the first group goes in
    // unchanged but for scaling.
    std::vector<char> possible{1};
    std::vector<double> weight{1.0};

    // Convolves the two distributions. Counts {0, 2, 1} added to the starting state give possible
    // {0, 1, 1} and weight {0, 1, 0.5}.
    void add(const Arrangements& group) {
        std::vector<char> p(possible.size() + group.count.size() - 1, 0);
        std::vector<double> w(p.size(), 0.0);
        for (std::size_t s = 0; s < possible.size(); ++s) {
            if (!possible[s]) continue;
            for (std::size_t k = 0; k < group.count.size(); ++k) {
                if (group.count[k] == 0.0) continue;
                p[s + k] = 1;
                w[s + k] += weight[s] * group.count[k];
            }
        }
        // A common factor cancels when probabilities are formed as ratios, so rescaling after each
        // group is harmless and keeps long products from overflowing.
        const double largest = *std::max_element(w.begin(), w.end());
        if (largest > 0.0)
            for (double& value : w) value /= largest;
        possible = std::move(p);
        weight = std::move(w);
    }
};

// C(n, m) for the m a position can need, divided by the largest of them, so
// that the products stay within doubles on a 40 x 40 board.
class ScaledBinomials {
public:
    // With 10 mines left, 6 enumerated cells and a pool of 20, m runs from 4 to 10. If the lowest
    // exceeds n the table stays empty and every lookup gives 0.
    ScaledBinomials(int n, int lowest, int highest) : n_(n), lowest_(std::max(lowest, 0)) {
        highest = std::min(highest, n);
        double largest = -std::numeric_limits<double>::infinity();
        for (int m = lowest_; m <= highest; ++m) largest = std::max(largest, logChoose(m));
        for (int m = lowest_; m <= highest; ++m) values_.push_back(std::exp(logChoose(m) - largest));
    }
    // Zero outside the table lets callers add up counts the pool cannot hold without testing for
    // them first.
    double operator()(int m) const {
        if (m < lowest_ || m - lowest_ >= static_cast<int>(values_.size())) return 0.0;
        return values_[static_cast<std::size_t>(m - lowest_)];
    }

private:
    // Logarithms, because factorials near 1600 overflow a double. For n = 4 and m = 2 this is ln
    // 24 - ln 2 - ln 2 = ln 6.
    double logChoose(int m) const {
        return std::lgamma(n_ + 1.0) - std::lgamma(m + 1.0) - std::lgamma(n_ - m + 1.0);
    }
    int n_;
    int lowest_;
    std::vector<double> values_;
};

// Holds references to the caller's result, rules and groups, so it must not outlive them. The
// constructor fixes exact and the pool's size, which run() relies on.
class Combination {
public:
    Combination(SolverResult& result, const RulesResult& rules, std::vector<Group>& groups)
        : result_(result), rules_(rules), groups_(groups) {
        for (const Group& group : groups_) {
            if (group.arrangements.complete) {
                frontierCells_ += static_cast<int>(group.cells.size());
            } else {
                result_.exact = false;
            }
        }
        // Cells of groups given up on stay in the pool: 50 unknown cells with one group of 8
        // enumerated and one of 30 given up leave a pool of 42.
        poolCells_ = rules.unknownCells - frontierCells_;
    }

    void run() {
        const int left = rules_.minesLeft;
        const ScaledBinomials choose(poolCells_, left - frontierCells_, left);
        MineTotals all;
        for (const Group& group : groups_)
            if (group.arrangements.complete) all.add(group.arrangements);

        // A group without a single arrangement means its numbers contradict each other. This check
        // and the next must precede settling: with no reachable count, settleGroup() would find
        // its cells neither mine nor safe and mark them all as mines.
        for (const Group& group : groups_)
            if (group.arrangements.complete &&
                std::all_of(group.arrangements.count.begin(), group.arrangements.count.end(),
                            [](double n) { return n == 0.0; })) {
                result_.consistent = false;
                return;
            }
        // Some total over the groups must leave a number of mines that the pool can hold.
        bool anyTotal = false;
        for (std::size_t s = 0; s < all.possible.size(); ++s)
            anyTotal = anyTotal || (all.possible[s] && fitsPool(left - static_cast<int>(s)));
        if (result_.exact && !anyTotal) {
            result_.consistent = false;
            return;
        }
        for (std::size_t g = 0; g < groups_.size(); ++g)
            if (groups_[g].arrangements.complete) settleGroup(g, choose);
        settlePool(all, choose);
    }

private:
    bool fitsPool(int m) const { return m >= 0 && m <= poolCells_; }

    // The other groups are combined without this one, so that each of its own mine counts k can be
    // weighed separately against the rest of the board.
    void settleGroup(std::size_t g, const ScaledBinomials& choose) {
        const Arrangements& own = groups_[g].arrangements;
        MineTotals others;
        for (std::size_t h = 0; h < groups_.size(); ++h)
            if (h != g && groups_[h].arrangements.complete) others.add(groups_[h].arrangements);
        const int left = rules_.minesLeft;
        const auto kinds = own.count.size();
        // reachable[k]: k mines here leave a count the rest can take.
        // spread[k]: the weight of the rest of the board for that k.
        std::vector<char> reachable(kinds, 0);
        std::vector<double> spread(kinds, 0.0);
        for (std::size_t k = 0; k < kinds; ++k) {
            if (own.count[k] == 0.0) continue;
            for (std::size_t s = 0; s < others.possible.size(); ++s) {
                if (!others.possible[s]) continue;
                const int rest = left - static_cast<int>(k + s);
                // Without the global count (a group over its bound), every
                // arrangement of this group stays possible.
                if (!result_.exact || fitsPool(rest)) reachable[k] = 1;
                spread[k] += others.weight[s] * choose(rest);
            }
        }
        double total = 0.0;
        // Say cells A, B, C have A + B = 1 and B + C = 1, with 3 mines left and a pool of 10. B
        // alone leaves C(10, 2) = 45 ways, A with C leaves C(10, 1) = 10, so total is 55 before
        // scaling and B is a mine with probability 45/55, about 0.82.
        for (std::size_t k = 0; k < kinds; ++k) total += own.count[k] * spread[k];
        for (std::size_t c = 0; c < groups_[g].cells.size(); ++c) {
            bool canBeMine = false;
            bool canBeSafe = false;
            double mineWeight = 0.0;
            double localMines = 0.0;
            double localAll = 0.0;
            for (std::size_t k = 0; k < kinds; ++k) {
                const double mines = own.minesOn(static_cast<int>(k), static_cast<int>(c));
                localMines += mines;
                localAll += own.count[k];
                mineWeight += mines * spread[k];
                // An unreachable count may not influence the verdict, though it still feeds the
                // local sums used as a fallback below.
                if (!reachable[k]) continue;
                canBeMine = canBeMine || mines > 0.0;
                canBeSafe = canBeSafe || own.count[k] - mines > 0.0;
            }
            const auto cell = static_cast<std::size_t>(groups_[g].cells[c]);
            if (!canBeMine) result_.verdict[cell] = CellVerdict::safe;
            if (!canBeSafe) result_.verdict[cell] = CellVerdict::mine;
            // With no usable weight, the cell's plain share of its group's arrangements stands in;
            // the floor of 1 prevents a division by zero.
            result_.mineProbability[cell] = total > 0.0 ? mineWeight / total : localMines / std::max(localAll, 1.0);
        }
    }

    // The unknown cells no open number sees (and, past a bound, the cells of
    // the groups given up on), which share the mines the groups leave alike.
    void settlePool(const MineTotals& all, const ScaledBinomials& choose) {
        // Also guards the divisions by poolCells_ below.
        if (poolCells_ == 0) return;
        const int left = rules_.minesLeft;
        bool canBeMine = false;
        bool canBeSafe = false;
        double weight = 0.0;
        double mines = 0.0;
        for (std::size_t s = 0; s < all.possible.size(); ++s) {
            if (!all.possible[s]) continue;
            const int rest = left - static_cast<int>(s);
            if (!fitsPool(rest)) continue;
            // One total that leaves a mine is enough to keep the pool from being safe, and one
            // that leaves a free cell keeps it from being all mines. If a pool of 3 can only
            // receive 0 mines, its cells are safe; if only 3, they are mines.
            canBeMine = canBeMine || rest > 0;
            canBeSafe = canBeSafe || rest < poolCells_;
            weight += all.weight[s] * choose(rest);
            // A pool cell holds a mine in rest / poolCells_ of the ways. With 10 cells, rest 2
            // weighing 45 and rest 1 weighing 10, mines is 9 + 1 = 10 and the probability 10/55,
            // about 0.18.
            mines += all.weight[s] * choose(rest) * rest / poolCells_;
        }
        const double probability =
            weight > 0.0 ? mines / weight : std::clamp(static_cast<double>(left) / poolCells_, 0.0, 1.0);
        // Marks everything outside the enumerated groups; cells already settled by the rules are
        // dropped by the verdict test in the loop below.
        std::vector<char> inPool(result_.verdict.size(), 1);
        for (const Group& group : groups_)
            if (group.arrangements.complete)
                for (const int cell : group.cells) inPool[static_cast<std::size_t>(cell)] = 0;
        for (std::size_t i = 0; i < result_.verdict.size(); ++i) {
            if (rules_.verdict[i] != CellVerdict::unknown || !inPool[i]) continue;
            result_.mineProbability[i] = probability;
            // The pool's cells are settled by the count only when no group was given up on.
            if (!result_.exact) continue;
            if (!canBeMine) result_.verdict[i] = CellVerdict::safe;
            if (!canBeSafe) result_.verdict[i] = CellVerdict::mine;
        }
    }

    SolverResult& result_;
    const RulesResult& rules_;
    std::vector<Group>& groups_;
    int frontierCells_ = 0;  // in groups fully enumerated
    int poolCells_ = 0;
};

}  // namespace

// On a contradiction it returns with consistent false, and if the rules themselves find it, before
// any verdict or probability is filled in.
SolverResult solve(const Position& position, const SolverLimits& limits) {
    SolverResult result;
    result.width = position.width;
    result.height = position.height;
    RulesResult rules = applyRules(position);
    if (!rules.consistent) {
        result.consistent = false;
        return result;
    }
    result.verdict = rules.verdict;
    // Cells the rules settled keep 0 or 1 from here, since the combination writes only to cells
    // still unknown.
    result.mineProbability.assign(rules.verdict.size(), 0.0);
    for (std::size_t i = 0; i < rules.verdict.size(); ++i)
        if (rules.verdict[i] == CellVerdict::mine) result.mineProbability[i] = 1.0;
    if (rules.unknownCells == 0) return result;

    std::vector<Group> groups = frontierGroups(rules, limits);
    Combination(result, rules, groups).run();
    return result;
}

// Cells come out row by row, left to right.
std::vector<BoardCell> SolverResult::cellsWith(CellVerdict wanted) const {
    std::vector<BoardCell> cells;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if (at(column, row) == wanted) cells.push_back({column, row});
    return cells;
}

// Needs an exact result, because an inexact one may have missed a safe cell. It is also false when
// nothing is left unknown, as there is then no guess to make.
bool SolverResult::noSafeCell() const {
    if (!consistent || !exact) return false;
    const bool anySafe = std::find(verdict.begin(), verdict.end(), CellVerdict::safe) != verdict.end();
    const bool anyOpen = std::find(verdict.begin(), verdict.end(), CellVerdict::unknown) != verdict.end();
    return anyOpen && !anySafe;
}

// Cells already judged safe compete too. The start of 2 lies above any probability, so the first
// candidate is taken, and the strict comparison keeps the earliest cell in row order on a tie.
// Empty when only uncovered cells and mines remain.
std::optional<BoardCell> SolverResult::leastLikelyMine() const {
    std::optional<BoardCell> best;
    double lowest = 2.0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const CellVerdict v = at(column, row);
            if (v == CellVerdict::uncovered || v == CellVerdict::mine) continue;
            if (probability(column, row) < lowest) {
                lowest = probability(column, row);
                best = BoardCell{column, row};
            }
        }
    return best;
}

}  // namespace quarnel

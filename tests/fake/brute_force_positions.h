#pragma once

// The plain answer to "which covered cells can hold a mine", for checking
// the solver: every assignment of mines to the covered cells, tried cell by
// cell, kept when it meets every shown number and the mine total. No rules,
// no groups, no binomials. Only for small boards. Also the random small
// positions both the property test and the million-position check use.

#include "analysis/position.h"
#include "platform/random_source.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace quarnel::testing {

struct BruteForceCounts {
    std::uint64_t layouts = 0;             // consistent layouts
    std::vector<std::uint64_t> minesAt;    // of them, those with a mine on the cell (row by row)
};

inline BruteForceCounts bruteForce(const Position& position) {
    const int w = position.width;
    const int h = position.height;
    BruteForceCounts counts;
    counts.minesAt.assign(position.cells.size(), 0);
    std::vector<int> covered;
    int minesToPlace = position.mines;
    for (int i = 0; i < w * h; ++i) {
        if (position.cells[static_cast<std::size_t>(i)] == Position::kCovered) covered.push_back(i);
        if (position.cells[static_cast<std::size_t>(i)] == Position::kUncoveredMine) --minesToPlace;
    }
    std::vector<int> mine(position.cells.size(), 0);
    for (int i = 0; i < w * h; ++i) mine[static_cast<std::size_t>(i)] = position.cells[static_cast<std::size_t>(i)] == Position::kUncoveredMine;
    // A number is checked once its last covered neighbour has been given a value.
    std::vector<std::vector<int>> checkAfter(covered.size() + 1);
    for (int i = 0; i < w * h; ++i) {
        const std::int8_t shown = position.cells[static_cast<std::size_t>(i)];
        if (shown == Position::kCovered || shown == Position::kUncoveredMine) continue;
        int last = 0;
        for (int d = 0; d < static_cast<int>(covered.size()); ++d) {
            const int c = covered[static_cast<std::size_t>(d)];
            if (std::abs(c % w - i % w) <= 1 && std::abs(c / w - i / w) <= 1) last = d + 1;
        }
        checkAfter[static_cast<std::size_t>(last)].push_back(i);
    }
    auto numberHolds = [&](int i) {
        int around = 0;
        for (int r = std::max(i / w - 1, 0); r <= std::min(i / w + 1, h - 1); ++r)
            for (int c = std::max(i % w - 1, 0); c <= std::min(i % w + 1, w - 1); ++c)
                around += mine[static_cast<std::size_t>(r * w + c)];
        return around == position.cells[static_cast<std::size_t>(i)];
    };
    // An explicit stack of (depth, placed): try 0 then 1 for each covered cell.
    const int n = static_cast<int>(covered.size());
    std::vector<int> choice(static_cast<std::size_t>(n) + 1, -1);
    int depth = 0;
    int placed = 0;
    while (depth >= 0) {
        const bool holds = std::all_of(checkAfter[static_cast<std::size_t>(depth)].begin(),
                                       checkAfter[static_cast<std::size_t>(depth)].end(), numberHolds) &&
                           placed <= minesToPlace && placed + (n - depth) >= minesToPlace;
        if (depth == n || !holds) {
            if (depth == n && holds) {
                ++counts.layouts;
                for (const int c : covered) counts.minesAt[static_cast<std::size_t>(c)] += static_cast<std::uint64_t>(mine[static_cast<std::size_t>(c)]);
            }
            // Back up to the last cell with a value left to try.
            --depth;
            while (depth >= 0 && choice[static_cast<std::size_t>(depth)] == 1) {
                const int c = covered[static_cast<std::size_t>(depth)];
                placed -= mine[static_cast<std::size_t>(c)];
                mine[static_cast<std::size_t>(c)] = 0;
                choice[static_cast<std::size_t>(depth)] = -1;
                --depth;
            }
            if (depth < 0) break;
        }
        const auto d = static_cast<std::size_t>(depth);
        const int c = covered[d];
        choice[d] += 1;
        placed += choice[d] - mine[static_cast<std::size_t>(c)];
        mine[static_cast<std::size_t>(c)] = choice[d];
        ++depth;
    }
    return counts;
}

// A small random position a real game can show: boards up to 5 x 5, a random
// layout, its safe cells uncovered at random (now and then a mine too), with
// at most 16 cells left covered so that bruteForce stays quick.
inline Position randomSmallPosition(RandomSource& random) {
    const int w = 1 + random.below(5);
    const int h = 1 + random.below(5);
    const int n = w * h;
    const int mines = random.below(std::min(n, 16) + 1);
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
    for (int i = n - 1; i > 0; --i) std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(random.below(i + 1))]);
    std::vector<int> mine(static_cast<std::size_t>(n), 0);
    for (int k = 0; k < mines; ++k) mine[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] = 1;

    Position position(w, h, mines);
    const int share = 1 + random.below(9);  // uncover about share in ten of the safe cells
    int covered = n;
    auto uncover = [&](int i) {
        int around = 0;
        for (int r = std::max(i / w - 1, 0); r <= std::min(i / w + 1, h - 1); ++r)
            for (int c = std::max(i % w - 1, 0); c <= std::min(i % w + 1, w - 1); ++c)
                around += mine[static_cast<std::size_t>(r * w + c)];
        position.cells[static_cast<std::size_t>(i)] =
            mine[static_cast<std::size_t>(i)] ? Position::kUncoveredMine : static_cast<std::int8_t>(around);
        --covered;
    };
    for (int i = 0; i < n; ++i)
        if (!mine[static_cast<std::size_t>(i)] && random.below(10) < share) uncover(i);
    if (mines > 0 && random.below(20) == 0) uncover(order[0]);
    for (int k = n - 1; k >= mines && covered > 16; --k)
        if (position.cells[static_cast<std::size_t>(order[static_cast<std::size_t>(k)])] == Position::kCovered)
            uncover(order[static_cast<std::size_t>(k)]);
    return position;
}

}  // namespace quarnel::testing

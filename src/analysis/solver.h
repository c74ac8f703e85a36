#pragma once

// What can be known for certain about a position, and how likely each
// covered cell is to hold a mine (solver.cpp; the frontier groups'
// arrangements in arrangements.cpp).

#include "analysis/position.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace quarnel {

enum class CellVerdict : std::uint8_t {
    uncovered,
    unknown,  // covered, could be either
    safe,     // covered, safe in every arrangement that fits the position
    mine,     // covered, a mine in every arrangement that fits the position
};

struct SolverLimits {
    // Steps one frontier group's enumeration may take. A group that needs more
    // (a long, loosely constrained frontier, early in a big game) keeps only
    // what the rules found for it, and the result is no longer exact.
    long stepsPerGroup = 1L << 18;
    // A group of more cells is given up on without trying: its counts per
    // cell and mine total alone would take megabytes.
    int cellsPerGroup = 400;
};

struct SolverResult {
    int width = 0;
    int height = 0;
    // False when no arrangement of the mines fits what is shown (a position
    // that no real board gives); nothing else is then filled in.
    bool consistent = true;
    // False when a group hit its bound: every verdict is still certain, but
    // some certain cell may be left unknown, and the probabilities are
    // estimates.
    bool exact = true;
    std::vector<CellVerdict> verdict;     // row by row, like Position::cells
    std::vector<double> mineProbability;  // 0 on uncovered cells

    CellVerdict at(int column, int row) const { return verdict[static_cast<std::size_t>(row * width + column)]; }
    double probability(int column, int row) const {
        return mineProbability[static_cast<std::size_t>(row * width + column)];
    }
    std::vector<BoardCell> cellsWith(CellVerdict wanted) const;
    // True when the analysis was exact and found covered cells but none of
    // them certainly safe: the player must guess.
    bool noSafeCell() const;
    // The covered cell not known to be a mine with the lowest probability
    // (the first, row by row, among equals); none when every covered cell is
    // a mine or nothing is covered.
    std::optional<BoardCell> leastLikelyMine() const;
};

SolverResult solve(const Position& position, const SolverLimits& limits = {});

}  // namespace quarnel

// The solver against brute-force enumeration on a million small random
// positions (boards up to 5 x 5): every verdict and every probability.
// Prints the positions compared and those on which anything differs, and
// fails unless that is none.
//
//   quarnel_check_solver [positions] [seed]

#include "analysis/solver.h"
#include "fake/brute_force_positions.h"
#include "platform/random_source.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using quarnel::CellVerdict;
using quarnel::Position;

// Draws the position row by row for a mismatch report: a covered cell is a dot, an uncovered mine
// an x, and any other cell its number.
std::string describe(const Position& position) {
    std::string picture = std::to_string(position.mines) + " mines\n";
    for (int r = 0; r < position.height; ++r) {
        for (int c = 0; c < position.width; ++c) {
            const std::int8_t shown = position.at(c, r);
            // The two marker values must be ruled out first, since only a neighbour count, 0 to 8,
            // turns into a single digit when added to '0'.
            picture += shown == Position::kCovered         ? '.'
                       : shown == Position::kUncoveredMine ? 'x'
                                                           : static_cast<char>('0' + shown);
        }
        picture += '\n';
    }
    return picture;
}

// The first cell on which the two differ, or an empty text.
std::string difference(const Position& position, const quarnel::SolverResult& result,
                       const quarnel::testing::BruteForceCounts& counts) {
    // An inexact result is rejected before any cell is looked at, because the probabilities below
    // are held to a tight tolerance.
    if (!result.consistent || !result.exact) return "not consistent or not exact";
    for (int r = 0; r < position.height; ++r)
        for (int c = 0; c < position.width; ++c) {
            if (position.at(c, r) != Position::kCovered) continue;
            const std::uint64_t mines = counts.minesAt[static_cast<std::size_t>(position.index(c, r))];
            // The verdict follows from counting: with 12 layouts, a cell mined in none is safe, in
            // all 12 a mine, and in 3 unknown with a share of 0.25.
            const CellVerdict plain = mines == 0                ? CellVerdict::safe
                                      : mines == counts.layouts ? CellVerdict::mine
                                                                : CellVerdict::unknown;
            const double share = static_cast<double>(mines) / static_cast<double>(counts.layouts);
            // Verdicts must agree exactly; probabilities may differ by 1e-9, as the two sides can
            // round differently.
            if (result.at(c, r) != plain || std::fabs(result.probability(c, r) - share) > 1e-9)
                return "cell " + std::to_string(c) + "," + std::to_string(r);
        }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const long positions = argc > 1 ? std::atol(argv[1]) : 1000000;
    const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 17;
    // One generator runs through all positions; seeding it anew inside the loop would test the
    // same position again and again.
    quarnel::RandomSource random(seed);
    long mismatches = 0;
    for (long k = 0; k < positions; ++k) {
        const Position position = quarnel::testing::randomSmallPosition(random);
        const quarnel::testing::BruteForceCounts counts = quarnel::testing::bruteForce(position);
        const std::string wrong = difference(position, quarnel::solve(position), counts);
        if (wrong.empty()) continue;
        // The increment sits in the condition, so every mismatch is counted though only the first
        // five are printed.
        if (++mismatches <= 5) std::printf("position %ld: %s\n%s", k, wrong.c_str(), describe(position).c_str());
    }
    std::printf("positions compared: %ld, mismatches: %ld\n", positions, mismatches);
    return mismatches == 0 ? 0 : 1;
}

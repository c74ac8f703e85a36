#include "analysis/game_position.h"
#include "analysis/solver.h"
#include "core/board_builder.h"
#include "fake/brute_force_positions.h"
#include "fake/fake_platform.h"
#include "input/main_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarnel {
namespace {

using testing::bruteForce;
using testing::randomSmallPosition;

// A position drawn as text with the answer written into it: digits are
// uncovered numbers, 'x' an uncovered mine; covered cells are 'S' (certainly
// safe), 'M' (certainly a mine) or '.' (could be either).
struct SolverCase {
    const char* name;
    std::vector<std::string> picture;
    int mines;
};

void PrintTo(const SolverCase& c, std::ostream* os) { *os << c.name; }

Position positionOf(const std::vector<std::string>& picture, int mines) {
    Position position(static_cast<int>(picture[0].size()), static_cast<int>(picture.size()), mines);
    for (int row = 0; row < position.height; ++row)
        for (int column = 0; column < position.width; ++column) {
            const char cell = picture[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (cell >= '0' && cell <= '8') position.at(column, row) = static_cast<std::int8_t>(cell - '0');
            if (cell == 'x') position.at(column, row) = Position::kUncoveredMine;
        }
    return position;
}

std::vector<std::string> answerPicture(const std::vector<std::string>& picture, const SolverResult& result) {
    std::vector<std::string> answer = picture;
    for (int row = 0; row < result.height; ++row)
        for (int column = 0; column < result.width; ++column) {
            char& cell = answer[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            switch (result.at(column, row)) {
                case CellVerdict::uncovered: break;
                case CellVerdict::unknown: cell = '.'; break;
                case CellVerdict::safe: cell = 'S'; break;
                case CellVerdict::mine: cell = 'M'; break;
            }
        }
    return answer;
}

class SolverPictureTest : public ::testing::TestWithParam<SolverCase> {};

TEST_P(SolverPictureTest, FindsExactlyTheCertainCells) {
    const SolverResult result = solve(positionOf(GetParam().picture, GetParam().mines));
    ASSERT_TRUE(result.consistent);
    EXPECT_TRUE(result.exact);
    EXPECT_EQ(answerPicture(GetParam().picture, result), GetParam().picture);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, SolverPictureTest,
    ::testing::Values(
        // Against a wall: the 2 between two 1s takes the outer pair, the
        // ends' 1s then clear the corners. The row above is seen by nobody.
        SolverCase{"OneTwoOne", {".....", "SMSMS", "11211"}, 5},
        SolverCase{"OneTwoTwoOne", {"....", "SMMS", "1221"}, 4},
        // One covered cell walled in by 1s is a mine, and the 1s beside the
        // rest of the board then clear the column next to them.
        SolverCase{"EnclosedIsland", {"111S.", "1M1S.", "111S."}, 3},
        // Locally eighteen arrangements with one to four mines; only the
        // total of two leaves one of them.
        SolverCase{"OnlyTheTotalDecides", {"SM2S", "2MSS", "S1SS"}, 2},
        // The corner 1 finds the mine, the other 1 is then satisfied, and the
        // mines left (none) clear the column no number sees.
        SolverCase{"CountClearsThePool", {"M1SS", "11SS"}, 1},
        // An uncovered mine counts against its numbers and the total.
        SolverCase{"SteppedOnMine", {"x1S", "11S"}, 1},
        // A 1 sees three cells and the count places one more mine among the
        // two the 1 cannot see: still a guess everywhere.
        SolverCase{"NoSafeCell", {"1..", "..."}, 2}));

TEST(SolverTest, GuessPositionGivesHandComputedProbabilities) {
    // The 1 puts one mine among its three neighbours (3 ways), the other
    // mine goes to one of the two cells of the right column (2 ways): six
    // equally likely boards.
    const SolverResult result = solve(positionOf({"1..", "..."}, 2));
    ASSERT_TRUE(result.noSafeCell());
    EXPECT_NEAR(result.probability(1, 0), 1.0 / 3, 1e-12);
    EXPECT_NEAR(result.probability(0, 1), 1.0 / 3, 1e-12);
    EXPECT_NEAR(result.probability(1, 1), 1.0 / 3, 1e-12);
    EXPECT_NEAR(result.probability(2, 0), 1.0 / 2, 1e-12);
    EXPECT_NEAR(result.probability(2, 1), 1.0 / 2, 1e-12);
    EXPECT_EQ(result.leastLikelyMine(), (BoardCell{1, 0}));
}

TEST(SolverTest, FrontierAgainstPoolWeightsByBinomials) {
    // The 2 on the edge sees three cells and needs two of them (3 ways);
    // the other 4 mines lie among the 12 unseen cells: C(12, 4) each. With a
    // 1 instead, C(12, 5) each for 3 ways: the weight of the pool matters
    // only through the count it leaves. Frontier cells: 2/3 and 1/3.
    EXPECT_NEAR(solve(positionOf({"2...", "....", "....", "...."}, 6)).probability(1, 0), 2.0 / 3, 1e-12);
    const SolverResult one = solve(positionOf({"1...", "....", "....", "...."}, 6));
    EXPECT_NEAR(one.probability(1, 1), 1.0 / 3, 1e-12);
    EXPECT_NEAR(one.probability(3, 3), 5.0 / 12, 1e-12);
}

TEST(SolverTest, ImpossiblePositionIsReported) {
    EXPECT_FALSE(solve(positionOf({"2.", "00"}, 1)).consistent);   // a 2 with one covered cell
    EXPECT_FALSE(solve(positionOf({"1.", ".."}, 0)).consistent);   // a mine the total does not have
}

// A long frontier on a 40 x 40 board with a tiny step bound: the groups are
// given up on, the call says it is not exact, and what it does claim holds
// (here the rules still settle the cells next to the 0 at the row's end).
TEST(SolverTest, GroupOverItsBoundKeepsTheRulesResult) {
    std::vector<std::string> picture(40, std::string(40, '.'));
    picture[20] = "0" + std::string(39, '1');  // one mine in every third column above it
    SolverLimits limits;
    limits.stepsPerGroup = 10;
    const SolverResult result = solve(positionOf(picture, 100), limits);
    ASSERT_TRUE(result.consistent);
    EXPECT_FALSE(result.exact);
    EXPECT_FALSE(result.noSafeCell());
    EXPECT_EQ(result.at(0, 19), CellVerdict::safe);  // a 0's neighbour
    EXPECT_EQ(result.at(0, 0), CellVerdict::unknown);
}

// Big boards with cells uncovered at random, so that the numbers make long,
// loose groups: every call returns, and whatever it calls certain is true of
// the board the position came from.
TEST(SolverTest, LargeRandomPositionsGetOnlyTrueVerdicts) {
    RandomSource random(7);
    for (int k = 0; k < 20; ++k) {
        const int mines = 100 + 40 * k;
        std::vector<char> mine(1600, 0);
        for (int placed = 0; placed < mines;) {
            const int cell = random.below(1600);
            placed += mine[static_cast<std::size_t>(cell)] ? 0 : 1;
            mine[static_cast<std::size_t>(cell)] = 1;
        }
        Position position(40, 40, mines);
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < 40; ++column) {
                if (mine[static_cast<std::size_t>(position.index(column, row))] || random.below(10) >= 3) continue;
                int around = 0;
                for (int r = std::max(row - 1, 0); r <= std::min(row + 1, 39); ++r)
                    for (int c = std::max(column - 1, 0); c <= std::min(column + 1, 39); ++c)
                        around += mine[static_cast<std::size_t>(position.index(c, r))];
                position.at(column, row) = static_cast<std::int8_t>(around);
            }
        const SolverResult result = solve(position);
        ASSERT_TRUE(result.consistent) << k;
        for (std::size_t i = 0; i < mine.size(); ++i) {
            if (result.verdict[i] == CellVerdict::safe) {
                EXPECT_FALSE(mine[i]) << k << " cell " << i;
            }
            if (result.verdict[i] == CellVerdict::mine) {
                EXPECT_TRUE(mine[i]) << k << " cell " << i;
            }
        }
    }
}

TEST(SolverTest, VisiblePositionReadsRevealedCellsOfTheGame) {
    testing::FakePlatform platform;
    frmQuarnel main{platform};
    testing::buildBoard(main, "*o.\nooo\nx..");
    main.grids.Flagged(2, 0) = true;  // a flag is the player's, not a fact
    const Position position = visiblePosition(main);
    EXPECT_EQ(position.mines, 2);
    EXPECT_EQ(position.at(0, 0), Position::kCovered);
    EXPECT_EQ(position.at(1, 0), 1);
    EXPECT_EQ(position.at(2, 0), Position::kCovered);
    EXPECT_EQ(position.at(0, 1), 2);
    EXPECT_EQ(position.at(0, 2), Position::kUncoveredMine);
    EXPECT_EQ(position.at(2, 2), Position::kCovered);
}

// Every certain cell the solver names is certain by brute force, every cell
// brute force proves certain is named (no bound is hit on boards this small),
// and every probability matches the share of consistent layouts.
TEST(SolverTest, AgreesWithBruteForceOnRandomSmallPositions) {
    RandomSource random(2024);
    int compared = 0;
    for (int k = 0; k < 5000; ++k) {
        const Position position = randomSmallPosition(random);
        const testing::BruteForceCounts counts = bruteForce(position);
        ASSERT_GT(counts.layouts, 0u);
        const SolverResult result = solve(position);
        ASSERT_TRUE(result.consistent);
        ASSERT_TRUE(result.exact);
        for (int row = 0; row < position.height; ++row)
            for (int column = 0; column < position.width; ++column) {
                if (position.at(column, row) != Position::kCovered) continue;
                const std::uint64_t mines = counts.minesAt[static_cast<std::size_t>(position.index(column, row))];
                const CellVerdict expected = mines == 0                ? CellVerdict::safe
                                             : mines == counts.layouts ? CellVerdict::mine
                                                                       : CellVerdict::unknown;
                ASSERT_EQ(result.at(column, row), expected) << "position " << k << " cell " << column << "," << row;
                ASSERT_NEAR(result.probability(column, row),
                            static_cast<double>(mines) / static_cast<double>(counts.layouts), 1e-9);
            }
        ++compared;
    }
    EXPECT_EQ(compared, 5000);
}

}  // namespace
}  // namespace quarnel

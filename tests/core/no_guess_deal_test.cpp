#include "analysis/logic_play.h"
#include "analysis/no_guess_deal.h"
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace quarnel {
namespace {

struct LevelCase {
    const char* name;
    int width;
    int height;
    int mines;
    int seeds;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class NoGuessDealTest : public ::testing::TestWithParam<LevelCase> {};

// For every seed: the exact count, a blank first click, and a board that
// logic clears from there (a click in the middle, one in a corner, one on an edge).
TEST_P(NoGuessDealTest, DealsBoardsLogicClearsFromABlankFirstClick) {
    const LevelCase& level = GetParam();
    const std::vector<BoardCell> firstClicks = {
        {level.width / 2, level.height / 2}, {0, 0}, {level.width - 1, level.height / 3}};
    int dealt = 0;
    for (int seed = 0; seed < level.seeds; ++seed) {
        const BoardCell first = firstClicks[static_cast<std::size_t>(seed) % firstClicks.size()];
        RandomSource random(static_cast<std::uint64_t>(seed) * 7919u + 1u);
        const std::optional<MineLayout> layout = dealNoGuess(level.width, level.height, level.mines, first, random);
        ASSERT_TRUE(layout) << "seed " << seed;
        ASSERT_EQ(layout->width, level.width);
        ASSERT_EQ(layout->height, level.height);
        EXPECT_EQ(layout->mineCount(), level.mines) << "seed " << seed;
        EXPECT_FALSE(layout->isMine(first.column, first.row));
        EXPECT_EQ(layout->countAt(first.column, first.row), 0) << "seed " << seed;
        EXPECT_TRUE(clearsByLogic(*layout, first)) << "seed " << seed;
        ++dealt;
    }
    EXPECT_EQ(dealt, level.seeds);
}

INSTANTIATE_TEST_SUITE_P(Levels, NoGuessDealTest,
                         ::testing::Values(LevelCase{"Beginner", 8, 8, 10, 200},
                                           LevelCase{"Intermediate", 16, 16, 40, 100},
                                           LevelCase{"Expert", 30, 16, 99, 60}));

TEST(NoGuessDealTest, SameSeedSameBoard) {
    RandomSource a(99);
    RandomSource b(99);
    const auto first = dealNoGuess(30, 16, 99, {5, 5}, a);
    const auto second = dealNoGuess(30, 16, 99, {5, 5}, b);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->mine, second->mine);
}

// More mines than fit outside the first click's neighbourhood, and a board so
// dense that a small budget runs out: both give up instead of looping.
TEST(NoGuessDealTest, GivesUpWhereNoBoardCanBeFound) {
    RandomSource random(5);
    EXPECT_FALSE(dealNoGuess(8, 8, 56, {4, 4}, random));
    NoGuessBudget small;
    small.deals = 2;
    small.movesPerDeal = 5;
    EXPECT_FALSE(dealNoGuess(30, 16, 380, {15, 8}, random, small));
}

// The player's side of the check: a board that needs a guess is not cleared.
TEST(LogicPlayTest, StopsWhereAGuessIsNeeded) {
    // One mine on the middle row of a 2 x 3 strip: every number that ends
    // up uncovered sees both middle cells, so which one holds it is a guess.
    MineLayout fifty{2, 3, {0, 0, 1, 0, 0, 0}};
    EXPECT_FALSE(clearsByLogic(fifty, {0, 0}));
    MineLayout plain{3, 3, {0, 0, 0, 0, 0, 0, 0, 0, 1}};
    EXPECT_TRUE(clearsByLogic(plain, {0, 0}));
}

}  // namespace
}  // namespace quarnel

// The 3BV search's step against the plain procedures: a SearchRun's steps
// must leave exactly what SetMines and then Calc3BV leave, all but Board and
// Marked3BV while the run lasts, and those too once it has gone, on every
// size and density, with cells revealed or not, from the same generator and
// clock.

#include "analysis/calc3bv.h"
#include "analysis/search_run.h"
#include "core/game_fixture.h"
#include "core/masks_check.h"
#include "fake/plain_3bv.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

namespace quarnel::testing {
namespace {

// Two games, set up alike on two platforms seeded alike.
class SearchStepTest : public ::testing::Test {
protected:
    struct Game {
        explicit Game(std::uint64_t seed) : platform(seed) {}
        FakePlatform platform;
        frmQuarnel game{platform};
    };

    void setUp(int width, int height, int mines, std::uint64_t seed) {
        run.reset();  // it works on the game it was made on
        plain = std::make_unique<Game>(seed);
        fast = std::make_unique<Game>(seed);
        for (Game* g : {plain.get(), fast.get()}) {
            g->game.BWidth = static_cast<std::int16_t>(width);
            g->game.BHeight = static_cast<std::int16_t>(height);
            g->game.NumMines = static_cast<std::int16_t>(mines);
            g->game.NewBoard(MineSource::random);
        }
    }

    // Uncovers the same cells of both boards, as a game in progress would
    // have; the step reads them for the solved count.
    void revealAlike(std::mt19937& rng, double share) {
        for (int c = 0; c < plain->game.BWidth; ++c)
            for (int r = 0; r < plain->game.BHeight; ++r) {
                const bool open = std::uniform_real_distribution<double>(0.0, 1.0)(rng) < share;
                plain->game.grids.Revealed(c, r) = open;
                fast->game.grids.Revealed(c, r) = open;
            }
    }

    // A step of both games; the fast one's run starts with its first step.
    void step(double now) {
        plain->platform.now = now;
        plain->game.SetMines();
        Calc3BV(plain->game);
        if (!run) run = std::make_unique<SearchRun>(fast->game);
        stepped3BV = run->step(now);
    }

    void expectSameResults(const std::string& where) {
        SCOPED_TRACE(where);
        const frmQuarnel& a = plain->game;
        const frmQuarnel& b = fast->game;
        ASSERT_TRUE(masksAgreeWithCells(b.grids));
        ASSERT_EQ(a.grids.MineX, b.grids.MineX);
        ASSERT_EQ(a.grids.MineY, b.grids.MineY);
        ASSERT_EQ(a.counters.int3BV, b.counters.int3BV);
        ASSERT_EQ(a.counters.intSolved3BV, b.counters.intSolved3BV);
        ASSERT_EQ(stepped3BV, a.counters.int3BV) << "the step returns the 3BV it counted";
        // The generators are where the plain deal left its generator.
        FakePlatform& pa = plain->platform;
        FakePlatform& pb = fast->platform;
        RandomSource ra = pa.random();
        RandomSource rb = pb.random();
        ASSERT_EQ(ra.next(), rb.next());
    }

    void expectSameArrays(const std::string& where) {
        SCOPED_TRACE(where);
        const frmQuarnel& a = plain->game;
        const frmQuarnel& b = fast->game;
        const CellGrid<Flag> marksA = Marked3BV(a);
        const CellGrid<Flag> marksB = Marked3BV(b);
        for (int c = -1; c <= a.BWidth; ++c)
            for (int r = -1; r <= a.BHeight; ++r) {
                ASSERT_EQ(a.grids.Board(c, r), b.grids.Board(c, r)) << c << "," << r;
                ASSERT_EQ(marksA(c, r).raw(), marksB(c, r).raw()) << c << "," << r;
            }
    }

    std::unique_ptr<Game> plain;
    std::unique_ptr<Game> fast;
    // Declared after the games, so it goes before them.
    std::unique_ptr<SearchRun> run;
    int stepped3BV = -1;
};

TEST_F(SearchStepTest, GivesTheBoardsAnd3BVOfSetMinesAndCalc3BV) {
    // The step counts with the wider instructions where the processor has
    // them, and must agree with the plain procedures on the baseline too.
    onEveryInstructionSet([&](const char* instructions) {
        SCOPED_TRACE(instructions);
        struct Size {
            int width, height, mines;
        };
        // Heights below, at and above sixteen rows, and beyond 31; densities
        // from none to the 95 % limit.
        const Size sizes[] = {{1, 1, 0},   {1, 1, 0},    {8, 8, 10},   {9, 9, 0},     {16, 16, 40},
                              {30, 16, 99}, {30, 16, 99}, {17, 17, 30}, {40, 40, 10},  {40, 40, 350},
                              {40, 40, 1520}, {3, 40, 20}, {40, 3, 60},  {12, 31, 70},  {25, 33, 150},
                              // Several columns share a word, as many as the height lets;
                              // heights at the limits of each lane width, widths that
                              // leave the last word part empty.
                              {13, 15, 20}, {20, 20, 40}, {14, 21, 30}, {11, 32, 40}, {7, 31, 20}};
        std::mt19937 rng(99);
        std::uint64_t seed = 1;
        for (const Size& s : sizes) {
            const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height) + "/" +
                                     std::to_string(s.mines);
            setUp(s.width, s.height, s.mines, seed++);
            for (int round = 0; round < 40; ++round) {
                // Mostly covered, as in the search; sometimes part uncovered.
                if (round % 8 == 7) revealAlike(rng, 0.3);
                if (round % 8 == 0) revealAlike(rng, 0.0);
                const double now = 3600.0 + round * 0.001;
                step(now);
                const std::string where = name + " round " + std::to_string(round);
                expectSameResults(where);
                if (::testing::Test::HasFatalFailure()) return false;
                // Board and Marked3BV are left for several steps, and written
                // when the run goes, or when it is finished and goes on.
                if (round % 3 == 2) {
                    if (round % 2 == 0)
                        run.reset();
                    else
                        run->finish();
                    expectSameArrays(where);
                    if (::testing::Test::HasFatalFailure()) return false;
                }
            }
        }
        return true;
    });
}

// With "Show Mines" on, SetMines draws each new mine; so does the step.
TEST_F(SearchStepTest, DrawsTheMinesAsSetMinesDoesUnderShowMines) {
    setUp(16, 16, 40, 7);
    for (Game* g : {plain.get(), fast.get()}) {
        for (std::size_t i = 0; i < kSkinSlotCount; ++i)
            g->game.slot(static_cast<SkinSlot>(i)) =
                makeSolidPicture(16, 16, 0xFF000000u + static_cast<std::uint32_t>(i));
        g->game.New_Click();
        g->game.ShowMines = true;
    }
    for (int round = 0; round < 3; ++round) step(100.0 + round);
    int mines = 0;
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 16; ++r) {
            const bool plainMine = plain->game.controls.imgCell[cellIndex(c, r)].shows(plain->game.pictures.bmpMine());
            ASSERT_EQ(plainMine, fast->game.controls.imgCell[cellIndex(c, r)].shows(fast->game.pictures.bmpMine()))
                << c << "," << r;
            mines += plainMine ? 1 : 0;
        }
    EXPECT_GT(mines, 40) << "three deals' mines are drawn";
}

}  // namespace
}  // namespace quarnel::testing

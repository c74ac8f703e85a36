#include "analysis/calc3bv.h"
#include "core/board_builder.h"
#include "core/masks_check.h"
#include "fake/fake_platform.h"
#include "fake/plain_3bv.h"
#include "input/main_form.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace quarnel {
namespace {

using testing::Plain3BV;

using testing::buildBoard;
using testing::FakePlatform;
using testing::uniformPicture;

class Calc3BVTest : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(testing::masksAgreeWithCells(main.grids)); }

    FakePlatform platform;
    frmQuarnel main{platform};
};

// Runs `check` with each instruction set (testing::onEveryInstructionSet),
// for as long as no fatal failure is seen.
template <class Check>
void onEveryInstructionSet(Check check) {
    testing::onEveryInstructionSet([&](const char* instructions) {
        SCOPED_TRACE(instructions);
        check();
        return !::testing::Test::HasFatalFailure();
    });
}

struct PictureCase {
    const char* name;
    const char* picture;
    int expected3BV;
    int expectedSolved;
};

// ctest names each case after how GoogleTest prints its value, which for
// a plain struct is its bytes: print the case's name instead, so that
// name reads well and stays the same from build to build.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class Calc3BVPictureTest : public Calc3BVTest,
                           public ::testing::WithParamInterface<PictureCase> {};

TEST_P(Calc3BVPictureTest, CountsOpeningsAndSingleCells) {
    buildBoard(main, GetParam().picture);
    Calc3BV(main);
    EXPECT_EQ(main.counters.int3BV, GetParam().expected3BV);
    EXPECT_EQ(main.counters.intSolved3BV, GetParam().expectedSolved);
}

// In "diagonal", two blank corners (0,0) and (2,2) are separate openings that
// share the numbered centre; nothing else is blank.
INSTANTIATE_TEST_SUITE_P(
    Boards, Calc3BVPictureTest,
    ::testing::Values(
        PictureCase{"no_mines_covered", "....\n....\n....", 1, 0},
        PictureCase{"no_mines_opened", "oooo\noooo\noooo", 1, 1},
        PictureCase{"one_by_one_covered", ".", 1, 0},
        PictureCase{"one_by_one_opened", "o", 1, 1},
        // Every safe cell touches a mine: each is a click of its own.
        PictureCase{"all_numbers_covered", "*.*\n.*.\n*.*", 4, 0},
        PictureCase{"all_numbers_two_opened", "*o*\n.*.\n*o*", 4, 2},
        PictureCase{"stepped_on_mine_not_counted", "xo*\n.*.\n*.*", 4, 1},
        // Mine in a corner: the three numbers around it border the opening.
        PictureCase{"border_number_alone_adds_nothing", "*..\n.o.\n...", 1, 0},
        PictureCase{"opening_without_one_border_cell", "*oo\n.oo\nooo", 1, 0},
        PictureCase{"opening_complete", "*oo\nooo\nooo", 1, 1},
        PictureCase{"diagonal_covered", "..*\n...\n*..", 2, 0},
        PictureCase{"diagonal_shared_cell_covered", "oo*\no.o\n*oo", 2, 0},
        PictureCase{"diagonal_first_opening_done", "oo*\noo.\n*..", 2, 1},
        PictureCase{"diagonal_second_opening_done", "..*\n.oo\n*oo", 2, 1},
        PictureCase{"diagonal_all_done", "oo*\nooo\n*oo", 2, 2},
        // An opening, a lone number between mines, and a second opening.
        PictureCase{"line_of_openings_and_numbers", "..*.*..", 3, 0},
        PictureCase{"line_middle_number_opened", "..*o*..", 3, 1}),
    [](const ::testing::TestParamInfo<PictureCase>& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Calc3BVTest, SharedBorderCellIsMarkedOnceAndNotCountedAlone) {
    buildBoard(main, "..*\n...\n*..");
    Calc3BV(main);
    const CellGrid<Flag> marks = Marked3BV(main);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(static_cast<bool>(marks(c, r)), main.grids.Board(c, r) != kMine)
                << "cell " << c << "," << r;
}

TEST_F(Calc3BVTest, LargestBlankBoardIsOneOpeningAndLeavesTheRingUnmarked) {
    onEveryInstructionSet([&] {
        buildBoard(main, uniformPicture(kMaxBoardSide, kMaxBoardSide, '.'));
        Calc3BV(main);
        EXPECT_EQ(main.counters.int3BV, 1);
        EXPECT_EQ(main.counters.intSolved3BV, 0);

        buildBoard(main, uniformPicture(kMaxBoardSide, kMaxBoardSide, 'o'));
        Calc3BV(main);
        EXPECT_EQ(main.counters.int3BV, 1);
        EXPECT_EQ(main.counters.intSolved3BV, 1);
        const CellGrid<Flag> marks = Marked3BV(main);
        for (int i = -1; i <= kMaxBoardSide; ++i) {
            EXPECT_FALSE(marks(i, -1));
            EXPECT_FALSE(marks(i, kMaxBoardSide));
            EXPECT_FALSE(marks(-1, i));
            EXPECT_FALSE(marks(kMaxBoardSide, i));
        }
        EXPECT_TRUE(marks(0, 0));
        EXPECT_TRUE(marks(kMaxBoardSide - 1, kMaxBoardSide - 1));
    });
}

TEST_F(Calc3BVTest, MarksFromEarlierCalculationsAreDiscarded) {
    buildBoard(main, "*o*\n.*.\n*o*");
    Calc3BV(main);
    Calc3BV(main);
    EXPECT_EQ(main.counters.int3BV, 4);
    EXPECT_EQ(main.counters.intSolved3BV, 2);

    // A smaller board after a larger one: the larger board's marks must not
    // survive in the cells the new board shares with it.
    buildBoard(main, uniformPicture(kMaxBoardSide, kMaxBoardSide, 'o'));
    Calc3BV(main);
    buildBoard(main, "*.*\n...");
    Calc3BV(main);
    EXPECT_EQ(main.counters.int3BV, 4);
    EXPECT_EQ(main.counters.intSolved3BV, 0);
}

// ---- Against a reference ----------------------------------------------------

class RandomBoards {
public:
    explicit RandomBoards(unsigned seed) : rng_(seed) {}

    // Sizes lean towards small boards, where edges and corners dominate, but
    // reach the largest; densities run from none to nearly full.
    void deal(frmQuarnel& main) {
        const int width = side();
        const int height = side();
        const double density = std::uniform_real_distribution<double>(0.0, 0.6)(rng_) *
                               (chance(0.1) ? 0.0 : 1.0);
        std::string picture;
        for (int r = 0; r < height; ++r) {
            if (r > 0) picture += '\n';
            for (int c = 0; c < width; ++c) picture += chance(density) ? '*' : '.';
        }
        buildBoard(main, picture);
        reveal(main);
        // A lost game loaded from a reader board file has no counts for its
        // covered cells, which read as blank even next to a mine.
        if (chance(0.2)) {
            for (int c = 0; c < main.BWidth; ++c)
                for (int r = 0; r < main.BHeight; ++r)
                    if (!main.grids.Revealed(c, r) && main.grids.Board(c, r) != kMine) main.grids.Board(c, r) = 0;
        }
    }

private:
    int side() {
        if (chance(0.15)) return kMaxBoardSide;
        return std::uniform_int_distribution<int>(1, chance(0.5) ? 6 : kMaxBoardSide)(rng_);
    }

    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }

    // Either scattered uncovered cells, which leave openings half open, or
    // clicks that open cells the way play does, which completes openings.
    void reveal(frmQuarnel& main) {
        const int cells = main.BWidth * main.BHeight;
        if (chance(0.4)) {
            const double p = std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
            for (int c = 0; c < main.BWidth; ++c)
                for (int r = 0; r < main.BHeight; ++r)
                    if (chance(p)) main.grids.Revealed(c, r) = true;
            return;
        }
        const int clicks = std::uniform_int_distribution<int>(0, cells / 4 + 1)(rng_);
        for (int k = 0; k < clicks; ++k) {
            const int c = std::uniform_int_distribution<int>(0, main.BWidth - 1)(rng_);
            const int r = std::uniform_int_distribution<int>(0, main.BHeight - 1)(rng_);
            if (main.grids.Board(c, r) != kMine) open(main, c, r);
        }
    }

    static void open(frmQuarnel& main, int column, int row) {
        std::vector<std::pair<int, int>> work{{column, row}};
        while (!work.empty()) {
            const auto [c, r] = work.back();
            work.pop_back();
            if (c < 0 || c >= main.BWidth || r < 0 || r >= main.BHeight) continue;
            if (main.grids.Revealed(c, r)) continue;
            main.grids.Revealed(c, r) = true;
            if (main.grids.Board(c, r) != 0) continue;
            for (const Offset& o : kNeighbourOrder) work.emplace_back(c + o.dc, r + o.dr);
        }
    }

    std::mt19937 rng_;
};

TEST_F(Calc3BVTest, AgreesWithPlainRecursiveCalculationOnRandomBoards) {
    onEveryInstructionSet([&] {
        RandomBoards boards(20240611);
        // One main window for every board, as in the 3BV search: marks of the
        // previous board must never leak into the next.
        for (int trial = 0; trial < 3000; ++trial) {
            boards.deal(main);
            Calc3BV(main);

            Plain3BV reference;
            reference.calculate(main);
            ASSERT_EQ(main.counters.int3BV, reference.total) << "trial " << trial;
            ASSERT_EQ(main.counters.intSolved3BV, reference.solved) << "trial " << trial;
            const CellGrid<Flag> marks = Marked3BV(main);
            for (int c = -1; c <= main.BWidth; ++c)
                for (int r = -1; r <= main.BHeight; ++r)
                    ASSERT_EQ(static_cast<bool>(marks(c, r)), reference.isMarked(c, r))
                        << "trial " << trial << " cell " << c << "," << r;
        }
    });
}

// With nothing revealed the openings are counted without following them,
// except on boards where a run of blank cells joins two runs of the column
// before; dense and sparse boards, and every board height, have plenty of
// both kinds.
TEST_F(Calc3BVTest, AgreesWithPlainRecursiveCalculationOnCoveredBoards) {
    onEveryInstructionSet([&] {
        std::mt19937 rng(424242);
        for (int trial = 0; trial < 2500; ++trial) {
            const int width = std::uniform_int_distribution<int>(1, kMaxBoardSide)(rng);
            const int height = std::uniform_int_distribution<int>(1, kMaxBoardSide)(rng);
            const double density = std::uniform_real_distribution<double>(0.0, 0.35)(rng);
            std::string picture;
            for (int r = 0; r < height; ++r) {
                if (r > 0) picture += '\n';
                for (int c = 0; c < width; ++c)
                    picture += std::uniform_real_distribution<double>(0.0, 1.0)(rng) < density ? '*' : '.';
            }
            buildBoard(main, picture);
            Calc3BV(main);

            Plain3BV reference;
            reference.calculate(main);
            ASSERT_EQ(main.counters.int3BV, reference.total) << "trial " << trial << "\n" << picture;
            ASSERT_EQ(main.counters.intSolved3BV, 0) << "trial " << trial;
        }
    });
}

// Openings that only a run touching two runs of the column before joins: a
// ring round a mine, the arms of a U that meet in its last columns, and, for
// contrast, two arms that never meet. The cells left of the blocks of mines
// touch no blank cell and count one each.
TEST_F(Calc3BVTest, RunsJoiningOpeningsAreFollowed) {
    onEveryInstructionSet([&] {
        struct Case {
            const char* picture;
            int expected;
        };
        const Case cases[] = {
            {".......\n.......\n.......\n...*...\n.......\n.......\n.......", 1},
            {"........\n........\n.****...\n.****...\n........\n........", 3},
            {"........\n........\n.*******\n.*******\n........\n........", 4},
        };
        for (const Case& c : cases) {
            buildBoard(main, c.picture);
            Calc3BV(main);
            Plain3BV reference;
            reference.calculate(main);
            EXPECT_EQ(reference.total, c.expected) << c.picture;
            EXPECT_EQ(main.counters.int3BV, c.expected) << c.picture;
        }
    });
}

// Openings that go round other cells (holes), rings of mines with an island
// inside, and openings along the edges and in the corners. Counting without
// following the openings takes each hole for one opening less, so each of
// these is checked against a figure worked out by hand as well as against
// the plain calculation.
TEST_F(Calc3BVTest, HolesRingsAndEdgeOpenings) {
    onEveryInstructionSet([&] {
        struct Case {
            const char* name;
            const char* picture;
            int expected3BV;
            int expectedSolved;
        };
        const Case cases[] = {
            // A ring of mines: the opening round it and the one on the island.
            {"ring_round_an_island",
             ".........\n.........\n..*****..\n..*...*..\n..*...*..\n..*...*..\n..*****..\n.........\n.........", 2, 0},
            {"ring_island_opened",
             ".........\n.........\n..*****..\n..*ooo*..\n..*ooo*..\n..*ooo*..\n..*****..\n.........\n.........", 2, 1},
            {"ring_outside_opened",
             "ooooooooo\nooooooooo\noo*****oo\noo*...*oo\noo*...*oo\noo*...*oo\noo*****oo\nooooooooo\nooooooooo", 2, 1},
            // A block of mines and its numbers inside one opening, and two of them.
            {"island_of_numbers", "........\n........\n........\n...**...\n...**...\n........\n........\n........", 1, 0},
            {"two_islands", "...........\n...........\n..*.....*..\n...........\n...........", 1, 0},
            // The island's ring of numbers is part of the opening: all of it
            // must be open for the opening to count as solved.
            {"island_ring_one_number_covered",
             "oooooooo\noooooooo\noo...ooo\noo.*oooo\noooooooo\noooooooo", 1, 0},
            {"island_ring_open", "oooooooo\noooooooo\noooooooo\nooo*oooo\noooooooo\noooooooo", 1, 1},
            // A ring inside the island of a ring: the opening outside, the one
            // between the rings, and the cell inside the inner ring on its own.
            {"nested_rings",
             "...............\n...............\n..***********..\n..*.........*..\n..*.........*..\n"
             "..*.........*..\n..*...***...*..\n..*...*.*...*..\n..*...***...*..\n..*.........*..\n"
             "..*.........*..\n..*.........*..\n..***********..\n...............\n...............",
             3, 0},
            // A column of mines leaves an opening along each side edge.
            {"openings_along_both_edges", "...*...\n...*...\n...*...\n...*...", 2, 0},
            // A diagonal of mines: an opening in each corner and four cells on
            // their own.
            {"corner_openings", "....*\n...*.\n..*..\n.*...\n*....", 6, 0},
            // Cells that reach the edge make no hole: the opening splits round
            // them and never joins again, but is one opening all the same.
            {"split_round_a_peninsula", "........\n........\n...*****\n........\n........", 1, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            buildBoard(main, c.picture);
            Calc3BV(main);
            Plain3BV reference;
            reference.calculate(main);
            EXPECT_EQ(reference.total, c.expected3BV);
            EXPECT_EQ(reference.solved, c.expectedSolved);
            EXPECT_EQ(main.counters.int3BV, c.expected3BV);
            EXPECT_EQ(main.counters.intSolved3BV, c.expectedSolved);
        }
    });
}

// Boards of several columns to a machine word are counted a word at a time,
// with lanes of 16, 21, 32 or 64 bits depending on the height. Single mines
// four cells apart each way, with lines of blank cells between them and none
// closer than two cells to the edges, each make a hole in one opening: the
// 3BV is 1 whatever the size and wherever the mines fall, at the edges of
// the lanes and words too.
TEST_F(Calc3BVTest, HolesAtEveryLaneWidthAndPlace) {
    onEveryInstructionSet([&] {
        for (const int height : {3, 5, 14, 15, 16, 19, 20, 21, 30, 31, 32, 33, 39, 40}) {
            for (const int width : {5, 7, 22, 40}) {
                for (int shift = 0; shift < 4; ++shift) {
                    std::string picture;
                    for (int r = 0; r < height; ++r) {
                        if (r > 0) picture += '\n';
                        for (int c = 0; c < width; ++c)
                            picture += c % 4 == 2 + shift % 2 && r % 4 == 2 + shift / 2 && c + 2 < width &&
                                               r + 2 < height
                                           ? '*'
                                           : '.';
                    }
                    buildBoard(main, picture);
                    Calc3BV(main);
                    ASSERT_EQ(main.counters.int3BV, 1) << width << " x " << height << ", shift " << shift << "\n" << picture;
                    ASSERT_EQ(main.counters.intSolved3BV, 0);
                }
            }
        }
    });
}

// Every height (and so every lane width and group of rows read), sizes and
// densities up to the editor's 95 %, nothing, some or all revealed.
TEST_F(Calc3BVTest, AgreesWithPlainCalculationAtEveryHeight) {
    onEveryInstructionSet([&] {
        std::mt19937 rng(8086);
        auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); };
        for (int height = 1; height <= kMaxBoardSide; ++height) {
            for (int trial = 0; trial < 50; ++trial) {
                const int width = std::uniform_int_distribution<int>(1, kMaxBoardSide)(rng);
                const double density = uniform(0.0, 0.95) * uniform(0.0, 1.0);
                const double shown = trial % 3 == 0 ? uniform(0.0, 1.0) : 0.0;
                std::string picture;
                for (int r = 0; r < height; ++r) {
                    if (r > 0) picture += '\n';
                    for (int c = 0; c < width; ++c) {
                        const bool mine = uniform(0.0, 1.0) < density;
                        const bool open = uniform(0.0, 1.0) < shown;
                        picture += mine ? (open ? 'x' : '*') : (open ? 'o' : '.');
                    }
                }
                buildBoard(main, picture);
                Calc3BV(main);
                Plain3BV reference;
                reference.calculate(main);
                ASSERT_EQ(main.counters.int3BV, reference.total) << width << " x " << height << "\n" << picture;
                ASSERT_EQ(main.counters.intSolved3BV, reference.solved) << width << " x " << height << "\n" << picture;
                const CellGrid<Flag> marks = Marked3BV(main);
                for (int c = -1; c <= width; ++c)
                    for (int r = -1; r <= height; ++r)
                        ASSERT_EQ(static_cast<bool>(marks(c, r)), reference.isMarked(c, r))
                            << width << " x " << height << " cell " << c << "," << r << "\n" << picture;
            }
        }
    });
}

// The masks the count reads keep the ring's cells too, and Board and
// Revealed may hold anything there (a blank reads as an opening, a mine as a
// cell to mark): none of it may reach the counts or the marks.
TEST_F(Calc3BVTest, RingCellsCountForNothing) {
    struct RingCase {
        const char* name;
        std::int16_t value;
        bool revealed;
    };
    const RingCase cases[] = {{"blank", 0, false}, {"blank revealed", 0, true}, {"mine", kMine, false},
                              {"mine revealed", kMine, true}, {"count", 3, true}};
    onEveryInstructionSet([&] {
        for (const RingCase& ring : cases) {
            SCOPED_TRACE(ring.name);
            // An opening on each edge, a number in a corner, cells covered.
            buildBoard(main, "*...\n....\n..*.");
            for (int c = -1; c <= 4; ++c)
                for (const int r : {-1, 3}) {
                    main.grids.Board(c, r) = ring.value;
                    main.grids.Revealed(c, r) = ring.revealed;
                }
            for (const int c : {-1, 4})
                for (int r = -1; r <= 3; ++r) {
                    main.grids.Board(c, r) = ring.value;
                    main.grids.Revealed(c, r) = ring.revealed;
                }
            Calc3BV(main);
            Plain3BV reference;
            reference.calculate(main);
            EXPECT_EQ(main.counters.int3BV, reference.total);
            EXPECT_EQ(main.counters.intSolved3BV, reference.solved);
            const CellGrid<Flag> marks = Marked3BV(main);
            for (int c = -1; c <= 4; ++c)
                for (int r = -1; r <= 3; ++r)
                    EXPECT_EQ(static_cast<bool>(marks(c, r)), reference.isMarked(c, r)) << c << "," << r;
        }
    });
}

}  // namespace
}  // namespace quarnel

/*
 * Checks the figures, menu marks, width and cheat flag that the statistics form derives from the
 * main window. Boards are drawn as text with a known 3BV, the form is built over the shared main
 * window, and a test then writes the time label, calls a refresh or a menu click and reads the
 * labels back. The form loads its state when it is constructed, so options and boards set before
 * open() are already on show, while later changes wait for a refresh or click. The speed depends
 * on the solved count left in a label by the previous refresh, which makes the order of these
 * steps matter.
 */
#include "analysis/statistics.h"
#include "core/board_builder.h"
#include "fake/fake_platform.h"
#include "input/main_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quarnel {
namespace {

using testing::buildBoard;
using testing::FakePlatform;

// One row of `total` numbered cells, each with a mine to its left, so the 3BV
// is `total`; the first `solved` of them are uncovered.
std::string singlesPicture(int total, int solved) {
    // Mines land in even columns and numbers in odd ones: singlesPicture(3, 1) gives "*o*.*.".
    // With no empty cell to open a region, each number costs one click of 3BV.
    std::string row;
    for (int k = 0; k < total; ++k) row += k < solved ? "*o" : "*.";
    return row;
}

// GoogleTest builds a new fixture for each test, so options, counters and the cheat flag don't
// carry over from one test to the next.
class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 3BV starts on show; tests of the hidden state switch it off before open(), because
        // the load steps read it.
        main.Show3BV = true;
        buildBoard(main, singlesPicture(20, 0));
    }

    // Builds a new form over the same main window and destroys the previous one, so a reference
    // from an earlier call must not be used after the next.
    frmStatistics& open() {
        statistics = std::make_unique<frmStatistics>(main);
        return *statistics;
    }

    // Uncovers the first cells directly in the grid, without a click. The form's labels stay as
    // they were until RefreshStats. The argument must not exceed the board's total, 20 by default.
    void solve(int cells) {
        for (int k = 0; k < cells; ++k) main.grids.Revealed(2 * k + 1, 0) = true;
    }

    // Declaration order matters: main is built from platform and the form from main, and
    // destruction runs the other way, so the form goes first.
    FakePlatform platform;
    frmQuarnel main{platform};
    std::unique_ptr<frmStatistics> statistics;
};

TEST_F(StatisticsTest, LoadStepsTakeOptionsAndCountersFromTheMainWindow) {
    main.Show3BV = false;
    main.ClickUseful = true;
    main.counters.intLeftClicks = 3;
    main.counters.intMiddleClicks = 4;
    main.counters.intRightClicks = 5;
    buildBoard(main, singlesPicture(20, 5));

    frmStatistics& s = open();
    EXPECT_EQ(s.left, 0);
    EXPECT_EQ(s.top, 0);
    EXPECT_TRUE(s.mnuHide3BV.checked);
    EXPECT_TRUE(s.mnuCountUseful.checked);
    EXPECT_EQ(s.lblLeftClicks, "3");
    EXPECT_EQ(s.lblMiddleClicks, "4");
    EXPECT_EQ(s.lblRightClicks, "5");
    EXPECT_EQ(s.lbl3BV, "20");
    EXPECT_EQ(s.lblSolved, "5");
    EXPECT_EQ(s.outerWidth, 80);

    // The opposite options on a second form show that the marks and the width follow the main
    // window and are not fixed defaults.
    main.Show3BV = true;
    main.ClickUseful = false;
    frmStatistics& again = open();
    EXPECT_FALSE(again.mnuHide3BV.checked);
    EXPECT_FALSE(again.mnuCountUseful.checked);
    EXPECT_EQ(again.outerWidth, 160);
}

// Solving after open() leaves "0" in the solved label, so the first speed is 0 / 10.0. The
// estimate already uses the new count: 10.0 x 20 / 5 = 40.0. The second refresh finds 5 in the
// label and gives 5 / 10.0 = 0.5.
TEST_F(StatisticsTest, SpeedLagsOneRefreshBehindTheSolvedCount) {
    frmStatistics& s = open();
    solve(5);
    s.lblTime = "10.0";

    s.RefreshStats();
    EXPECT_EQ(s.lbl3BVSpeed, "0.0") << "still divides the solved count of the last refresh";
    EXPECT_EQ(s.lblSolved, "5");
    EXPECT_EQ(s.lbl3BV, "20");
    EXPECT_EQ(s.lblEst, "40.0");

    s.RefreshStats();
    EXPECT_EQ(s.lbl3BVSpeed, "0.5");
    EXPECT_EQ(s.lblEst, "40.0");
}

TEST_F(StatisticsTest, NoTimeGivesNoSpeedAndNoEstimate) {
    frmStatistics& s = open();
    solve(5);
    s.RefreshStats();  // the solved count is now 5 going into the next refresh
    for (const char* time : {"0", "0.0"}) {
        s.lblTime = time;
        s.RefreshStats();
        EXPECT_EQ(s.lbl3BVSpeed, "0.0") << time;
        EXPECT_EQ(s.lblEst, "0.0") << time;
    }
}

// The estimate divides by the solved count, so zero needs its own result instead of 12.5 x 20 / 0.
// The second refresh rules out the one-refresh lag as the reason for a zero speed.
TEST_F(StatisticsTest, NothingSolvedEstimatesZero) {
    frmStatistics& s = open();
    s.lblTime = "12.5";
    s.RefreshStats();
    s.RefreshStats();
    EXPECT_EQ(s.lblSolved, "0");
    EXPECT_EQ(s.lbl3BVSpeed, "0.0");
    EXPECT_EQ(s.lblEst, "0.0");
}

// The time, speed and estimate are written with the case's own separator, since the form both
// reads and shows numbers in that notation.
struct FiguresCase {
    const char* name;
    const char* separator;
    const char* time;
    int total;
    int solved;
    const char* speed;  // once caught up
    const char* estimate;
};

// ctest names each case after how GoogleTest prints its value, which for
// a plain struct is its bytes: print the case's name instead, so that
// name reads well and stays the same from build to build.
void PrintTo(const FiguresCase& c, std::ostream* os) { *os << c.name; }

// The base fixture is already a Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class StatisticsFiguresTest : public StatisticsTest,
                              public ::testing::WithParamInterface<FiguresCase> {};

// The board is in place before open(), so the load steps already put the solved count in its label
// and one refresh gives the caught-up speed. For 2 of 3 solved in 0.3 s, that is 2 / 0.3 = 6.7,
// and the estimate 0.3 x 3 / 2 = 0.45 is expected to show as 0.5.
TEST_P(StatisticsFiguresTest, ShowsSpeedAndCappedEstimate) {
    const FiguresCase& c = GetParam();
    platform.separator = c.separator;
    buildBoard(main, singlesPicture(c.total, c.solved));
    frmStatistics& s = open();
    s.lblTime = c.time;
    s.RefreshStats();
    EXPECT_EQ(s.lbl3BVSpeed, c.speed);
    EXPECT_EQ(s.lblEst, c.estimate);
}

// 833.3 s x 6 / 5 is 999.96, which shows as 1000.0 and is capped; 294.1 s x
// 17 / 5 is 999.94, which shows as 999.9 and stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatisticsFiguresTest,
    ::testing::Values(FiguresCase{"point_quarter_solved", ".", "10.0", 20, 5, "0.5", "40.0"},
                      FiguresCase{"point_rounds_up_to_cap", ".", "833.3", 6, 5, "0.0", "999.9"},
                      FiguresCase{"point_just_below_cap", ".", "294.1", 17, 5, "0.0", "999.9"},
                      FiguresCase{"point_far_over_cap", ".", "999.9", 20, 1, "0.0", "999.9"},
                      FiguresCase{"point_fast_and_short", ".", "0.3", 3, 2, "6.7", "0.5"},
                      FiguresCase{"point_whole_seconds_all_solved", ".", "7", 4, 4, "0.6", "7.0"},
                      FiguresCase{"comma_quarter_solved", ",", "10,0", 20, 5, "0,5", "40,0"},
                      FiguresCase{"comma_rounds_up_to_cap", ",", "833,3", 6, 5, "0,0", "999,9"},
                      FiguresCase{"comma_just_below_cap", ",", "294,1", 17, 5, "0,0", "999,9"},
                      FiguresCase{"comma_fast_and_short", ",", "0,3", 3, 2, "6,7", "0,5"},
                      // A time in the other notation does not read as a number.
                      FiguresCase{"comma_time_written_with_point", ",", "10.0", 20, 5, "0,0", "0,0"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The first two times give the same text for different reasons, one computed and one capped. The
// last shows that the cap doesn't stick once the time drops. The board is replaced after open(),
// so the refresh must also read the new total.
TEST_F(StatisticsTest, EstimateJustBelowTheCapIsNotCapped) {
    frmStatistics& s = open();
    buildBoard(main, singlesPicture(17, 5));
    s.lblTime = "294.1";
    s.RefreshStats();
    ASSERT_EQ(s.lblEst, "999.9");
    // Same board, a tenth more: 294.2 x 17 / 5 = 1000.28, capped.
    s.lblTime = "294.2";
    s.RefreshStats();
    EXPECT_EQ(s.lblEst, "999.9");
    // And well below: 100.0 x 17 / 5.
    s.lblTime = "100.0";
    s.RefreshStats();
    EXPECT_EQ(s.lblEst, "340.0");
}

// The flag is expected only when the 3BV is shown and the window option is on; the four cases
// cover both options in full.
struct CheatCase {
    const char* name;
    bool hide;
    bool windowOn;
    bool cheated;
};

void PrintTo(const CheatCase& c, std::ostream* os) { *os << c.name; }

class StatisticsCheatTest : public StatisticsTest,
                            public ::testing::WithParamInterface<CheatCase> {};

TEST_P(StatisticsCheatTest, RefreshMarksTheGameWhenThe3BVIsOnShow) {
    const CheatCase& c = GetParam();
    main.Show3BV = !c.hide;
    main.options.statisticsWindow = c.windowOn;
    frmStatistics& s = open();
    EXPECT_EQ(static_cast<bool>(main.Cheated), c.cheated) << "by the load steps";

    // Cleared so that the second check proves the refresh sets the flag by itself, not that the
    // load steps left it set.
    main.Cheated = false;
    s.RefreshStats();
    EXPECT_EQ(static_cast<bool>(main.Cheated), c.cheated) << "by a refresh";
}

INSTANTIATE_TEST_SUITE_P(Options, StatisticsCheatTest,
                         ::testing::Values(CheatCase{"shown_window_on", false, true, true},
                                           CheatCase{"hidden_window_on", true, true, false},
                                           CheatCase{"shown_window_off", false, false, false},
                                           CheatCase{"hidden_window_off", true, false, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(StatisticsTest, ShowingThe3BVDuringAGameCheatsAndHidingDoesNotUndoIt) {
    main.Show3BV = false;
    main.options.statisticsWindow = true;
    frmStatistics& s = open();
    ASSERT_FALSE(main.Cheated);
    ASSERT_EQ(s.outerWidth, 80);

    // The click alone must flip the mark and the option and adjust the width, as no refresh is
    // called in between.
    s.mnuHide3BV_Click();
    EXPECT_FALSE(s.mnuHide3BV.checked);
    EXPECT_TRUE(main.Show3BV);
    EXPECT_TRUE(main.Cheated);
    EXPECT_EQ(s.outerWidth, 160);

    s.mnuHide3BV_Click();
    EXPECT_TRUE(s.mnuHide3BV.checked);
    EXPECT_FALSE(main.Show3BV);
    EXPECT_TRUE(main.Cheated);
    EXPECT_EQ(s.outerWidth, 80);
}

TEST_F(StatisticsTest, ShowingThe3BVWithTheWindowOffDoesNotCheat) {
    main.Show3BV = false;
    main.options.statisticsWindow = false;
    frmStatistics& s = open();
    s.mnuHide3BV_Click();
    EXPECT_TRUE(main.Show3BV);
    EXPECT_FALSE(main.Cheated);
}

TEST_F(StatisticsTest, CountUsefulToggleMirrorsAndCheatsOnlyWith3BVOnShow) {
    for (const bool hide : {false, true}) {
        main.Show3BV = !hide;
        main.ClickUseful = false;
        main.options.statisticsWindow = true;
        frmStatistics& s = open();
        // With the 3BV on show, open() has already set the flag, so it is cleared here to isolate
        // what the click does.
        main.Cheated = false;

        s.mnuCountUseful_Click();
        EXPECT_TRUE(s.mnuCountUseful.checked);
        EXPECT_TRUE(main.ClickUseful);
        EXPECT_EQ(static_cast<bool>(main.Cheated), !hide) << "hide " << hide;

        s.mnuCountUseful_Click();
        EXPECT_FALSE(s.mnuCountUseful.checked);
        EXPECT_FALSE(main.ClickUseful);
    }
}

// The narrow width of 80 is expected only while the 3BV is hidden and the game is neither lost nor
// won; either ending alone widens it to 160.
struct WidthCase {
    const char* name;
    bool hide;
    bool gameOver;
    bool winGame;
    int width;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class StatisticsWidthTest : public StatisticsTest,
                            public ::testing::WithParamInterface<WidthCase> {};

TEST_P(StatisticsWidthTest, HidingNarrowsTheWindowUntilTheGameEnds) {
    const WidthCase& c = GetParam();
    main.Show3BV = !c.hide;
    frmStatistics& s = open();
    // Set after open(), so the refresh has to notice the end of the game and resize a form that is
    // already loaded.
    main.GameOver = c.gameOver;
    main.WinGame = c.winGame;
    s.RefreshStats();
    EXPECT_EQ(s.outerWidth, c.width);
}

INSTANTIATE_TEST_SUITE_P(States, StatisticsWidthTest,
                         ::testing::Values(WidthCase{"hidden_playing", true, false, false, 80},
                                           WidthCase{"hidden_lost", true, true, false, 160},
                                           WidthCase{"hidden_won", true, false, true, 160},
                                           WidthCase{"shown_playing", false, false, false, 160},
                                           WidthCase{"shown_lost", false, true, false, 160}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The width is worked out anew at each refresh: 160 while the win flag is set, then back to 80
// once it clears, with the 3BV hidden throughout.
TEST_F(StatisticsTest, WindowNarrowsAgainForTheNextGame) {
    main.Show3BV = false;
    frmStatistics& s = open();
    main.WinGame = true;
    s.RefreshStats();
    ASSERT_EQ(s.outerWidth, 160);
    main.WinGame = false;
    s.RefreshStats();
    EXPECT_EQ(s.outerWidth, 80);
}

}  // namespace
}  // namespace quarnel

// The 3BV search: checking the boxes, the first board, the loop with its
// progress, stop and close, the figures it leaves, and when it lets events
// through.

#include "analysis/calc3bv.h"
#include "analysis/event_throttle.h"
#include "analysis/statistics.h"
#include "core/game_fixture.h"
#include "dialogs/search_3bv.h"
#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

enum class Rule { AtMost, Exactly, AtLeast };

class Search3BVTest : public GameFixture {
protected:
    Search3BVTest() { dealRandom(30, 16, 99); }

    frmSearch3BV::OptionButton& option(Rule rule) {
        switch (rule) {
            case Rule::AtMost: return search.optAtMost;
            case Rule::Exactly: return search.optExactly;
            case Rule::AtLeast: return search.optAtLeast;
        }
        return search.optAtMost;
    }

    void searchFor(Rule rule, const std::string& target, const std::string& thousands) {
        search.select(option(rule));
        search.txtInput.text = target;
        search.txtNumber.text = thousands;
        search.cmdSearch_Click();
    }

    // Lets the clock run on by `step` seconds at every pump, so that the
    // search lets events through on every pass when the step is 5 ms or more.
    void clockRunsOn(double step) {
        platform.onPump = [this, step] {
            platform.now += step;
            if (pumpAction) pumpAction();
        };
    }

    std::string noMatchText(int boards, const std::string& average) const {
        return "No board found matching search terms.\r\n" + std::to_string(boards) +
               " boards checked.\r\nAverage 3BV: " + average;
    }

    std::string average(int boards) const {
        return formatFixed(static_cast<double>(search.sum3BV()) / boards, 2, ".");
    }

    // The board as a player finds it: every cell covered, the mines where the
    // list says, every count right.
    void expectPlayableBoard() {
        std::vector<CellPos> list = mineList();
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, minesOnBoard());
        EXPECT_EQ(countsPicture(), referenceCountsPicture());
        for (int c = 0; c < game.BWidth; ++c)
            for (int r = 0; r < game.BHeight; ++r) EXPECT_FALSE(game.grids.Revealed(c, r));
        EXPECT_FALSE(game.Playing);
        EXPECT_FALSE(game.controls.tmrTime.enabled);
    }

    frmSearch3BV search{game};
    std::function<void()> pumpAction;
};

TEST_F(Search3BVTest, CreationSetsTheButtonAndEmptyBoxes) {
    EXPECT_EQ(search.cmdSearch, "Start Search");
    EXPECT_TRUE(search.optAtMost.value);
    EXPECT_FALSE(search.optExactly.value);
    EXPECT_FALSE(search.optAtLeast.value);
    EXPECT_EQ(search.txtInput.maxLength, 4);
    EXPECT_EQ(search.txtNumber.maxLength, 3);
    EXPECT_TRUE(search.txtInput.text.empty());
    EXPECT_TRUE(search.txtNumber.text.empty());
    EXPECT_TRUE(search.lblStatus.empty());
}

struct BoxCase {
    const char* name;
    const char* target;
    const char* thousands;
    const char* status;
};

// ctest names each case after how GoogleTest prints its value, which for
// a plain struct is its bytes: print the case's name instead, so that
// name reads well and stays the same from build to build.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class Search3BVBoxTest : public Search3BVTest, public ::testing::WithParamInterface<BoxCase> {};

// Nothing is searched, and the board on the main window stays as it was.
TEST_P(Search3BVBoxTest, RefusesEmptyAndZeroValues) {
    const std::vector<CellPos> before = mineList();
    searchFor(Rule::AtMost, GetParam().target, GetParam().thousands);
    EXPECT_EQ(search.lblStatus, GetParam().status);
    EXPECT_EQ(mineList(), before);
    EXPECT_EQ(search.boardsChecked(), 0);
    EXPECT_EQ(platform.pumps, 0);
    EXPECT_EQ(search.cmdSearch, "Start Search");
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, Search3BVBoxTest,
    ::testing::Values(BoxCase{"target_empty", "", "5", "Enter a value into both fields."},
                      BoxCase{"thousands_empty", "100", "", "Enter a value into both fields."},
                      BoxCase{"both_empty", "", "", "Enter a value into both fields."},
                      BoxCase{"target_zero", "0", "5", "Enter a positive value into both fields."},
                      BoxCase{"thousands_zero", "100", "0", "Enter a positive value into both fields."},
                      BoxCase{"both_zeros_padded", "0000", "000",
                              "Enter a positive value into both fields."},
                      // Only a paste brings these.
                      BoxCase{"target_negative", "-5", "1", "Enter a positive value into both fields."},
                      BoxCase{"target_not_a_number", "abc", "1",
                              "Enter a positive value into both fields."}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Search3BVTest, ShowMinesIsSwitchedOffEvenWhenTheBoxesAreRefused) {
    game.DebugCheat_Click();
    ASSERT_TRUE(game.ShowMines);
    searchFor(Rule::AtMost, "", "1");
    EXPECT_FALSE(game.menu.DebugCheat.checked);
    EXPECT_FALSE(game.ShowMines);

    game.DebugCheat_Click();
    searchFor(Rule::Exactly, "9999", "1");
    EXPECT_FALSE(game.ShowMines);
    for (int c = 0; c < game.BWidth; ++c)
        for (int r = 0; r < game.BHeight; ++r) ASSERT_TRUE(shows(c, r, SkinSlot::Button));
}

struct FirstBoardCase {
    const char* name;
    Rule rule;
    const char* target;
};

void PrintTo(const FirstBoardCase& c, std::ostream* os) { *os << c.name; }

class Search3BVFirstBoardTest : public Search3BVTest,
                                public ::testing::WithParamInterface<FirstBoardCase> {};

// No Expert board has a 3BV above 9999 or below 1: the first board matches,
// and the loop never starts.
TEST_P(Search3BVFirstBoardTest, MatchingFirstBoardEndsAtOnce) {
    searchFor(GetParam().rule, GetParam().target, "5");
    const std::string n = std::to_string(game.counters.int3BV);
    EXPECT_EQ(search.lblStatus, "Board found with " + n + " 3BV.\r\n1 board checked.");
    EXPECT_EQ(game.Statistics().lbl3BV, n);
    EXPECT_TRUE(game.Cheated);
    EXPECT_EQ(search.boardsChecked(), 1);
    EXPECT_EQ(search.sum3BV(), game.counters.int3BV);
    EXPECT_EQ(platform.pumps, 0);
    EXPECT_EQ(search.cmdSearch, "Start Search");
    EXPECT_TRUE(search.txtInput.enabled);
    expectPlayableBoard();
}

INSTANTIATE_TEST_SUITE_P(Rules, Search3BVFirstBoardTest,
                         ::testing::Values(FirstBoardCase{"at_most_9999", Rule::AtMost, "9999"},
                                           FirstBoardCase{"at_least_1", Rule::AtLeast, "1"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(Search3BVTest, ImpossibleTargetStopsAfterExactlyTheBoardsAsked) {
    std::vector<std::string> progress;
    std::vector<bool> inputEnabled;
    pumpAction = [&] {
        progress.push_back(search.lblStatus);
        inputEnabled.push_back(search.txtInput.enabled || search.optAtMost.enabled);
        EXPECT_EQ(search.cmdSearch, "Stop Search");
    };
    clockRunsOn(0.4);  // a pump every pass; 0.4 s keeps 1999 passes within a day
    platform.now = 100.0;
    searchFor(Rule::Exactly, "9999", "2");

    EXPECT_EQ(search.boardsChecked(), 2000);
    EXPECT_EQ(search.lblStatus, noMatchText(2000, average(2000)));
    EXPECT_EQ(game.Statistics().lbl3BV, std::to_string(game.counters.int3BV));
    EXPECT_FALSE(game.Cheated) << "no match leaves Cheated as the new game set it";
    EXPECT_FALSE(search.searching());
    EXPECT_EQ(search.cmdSearch, "Start Search");
    EXPECT_TRUE(search.txtInput.enabled && search.txtNumber.enabled);
    EXPECT_TRUE(search.optAtMost.enabled && search.optExactly.enabled && search.optAtLeast.enabled);
    expectPlayableBoard();

    // Pass k lets events through before its board, the (k + 1)th.
    ASSERT_EQ(progress.size(), 1999u);
    EXPECT_EQ(progress[0], "Searching...");
    EXPECT_EQ(progress[998], "Searching...");
    EXPECT_EQ(progress[999], "Searching... 1000 boards checked.");
    EXPECT_EQ(progress[1998], "Searching... 1000 boards checked.");
    EXPECT_TRUE(std::none_of(inputEnabled.begin(), inputEnabled.end(), [](bool b) { return b; }));
}

TEST_F(Search3BVTest, StopEndsTheSearchAfterOneMoreBoard) {
    int stoppedAt = 0;
    pumpAction = [&] {
        if (search.boardsChecked() == 500) {
            search.cmdSearch_Click();
            stoppedAt = search.boardsChecked();
        }
    };
    clockRunsOn(0.01);
    searchFor(Rule::Exactly, "9999", "999");
    ASSERT_EQ(stoppedAt, 500);
    EXPECT_EQ(search.boardsChecked(), 501);
    EXPECT_EQ(search.lblStatus, noMatchText(501, average(501)));
    EXPECT_EQ(search.cmdSearch, "Start Search");

    // A new search starts afresh.
    pumpAction = nullptr;
    searchFor(Rule::AtMost, "9999", "1");
    EXPECT_EQ(search.boardsChecked(), 1);
}

TEST_F(Search3BVTest, ClosingWhileSearchingStopsFirstAndClosesAfterwards) {
    EXPECT_TRUE(search.Form_QueryUnload()) << "not searching: the window may close";
    int refusedAt = 0;
    pumpAction = [&] {
        if (search.boardsChecked() == 300 && refusedAt == 0) {
            EXPECT_FALSE(search.Form_QueryUnload());
            refusedAt = search.boardsChecked();
            EXPECT_TRUE(platform.closed.empty()) << "the window stays until the board is done";
        }
    };
    clockRunsOn(0.01);
    searchFor(Rule::Exactly, "9999", "999");
    EXPECT_EQ(refusedAt, 300);
    EXPECT_EQ(search.boardsChecked(), 301);
    EXPECT_EQ(platform.closed, std::vector<WindowId>{WindowId::Search3BV});
    EXPECT_FALSE(search.searching());
    EXPECT_TRUE(search.Form_QueryUnload());
}

// Closing the statistics window discards it; the label the search writes at
// the end brings it back, and its load steps count the board on the main
// window, which must be the last one tried by then.
TEST_F(Search3BVTest, StatisticsWindowClosedDuringTheSearchCountsTheLastBoard) {
    pumpAction = [this] {
        if (game.statisticsExists()) game.CloseStatistics();
    };
    clockRunsOn(0.01);
    searchFor(Rule::Exactly, "9999", "1");
    EXPECT_EQ(search.boardsChecked(), 1000);
    EXPECT_EQ(game.Statistics().lbl3BV, std::to_string(game.counters.int3BV));
    const std::int16_t last = game.counters.int3BV;
    Calc3BV(game);
    EXPECT_EQ(game.counters.int3BV, last);
    expectPlayableBoard();
}

TEST_F(Search3BVTest, CancelClosesTheWindow) {
    search.cmdCancel_Click();
    EXPECT_EQ(platform.closed, std::vector<WindowId>{WindowId::Search3BV});
}

// The boards the search tries are those that New, then SetMines again and
// again, deal from the same generator and clock: a second game replays them.
TEST_F(Search3BVTest, FoundOnTheThirdBoardGivesTheMeanOfThree) {
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
        FakePlatform twinPlatform(seed);
        frmQuarnel twin(twinPlatform);
        twin.templates = game.templates;
        twin.BWidth = 30;
        twin.BHeight = 16;
        twin.NumMines = 99;
        twin.NewBoard(MineSource::random);
        twin.New_Click();
        Calc3BV(twin);
        const int first = twin.counters.int3BV;
        twin.SetMines();
        Calc3BV(twin);
        const int second = twin.counters.int3BV;
        twin.SetMines();
        Calc3BV(twin);
        const int third = twin.counters.int3BV;
        if (first == third || second == third) continue;

        platform.random().seed(seed);  // as the twin's platform was created
        game.NewBoard(MineSource::random);
        searchFor(Rule::Exactly, std::to_string(third), "1");

        const std::string mean = formatFixed((first + second + third) / 3.0, 2, ".");
        EXPECT_EQ(search.lblStatus, "Board found with " + std::to_string(third) +
                                        " 3BV.\r\n3 boards checked.\r\nAverage 3BV: " + mean);
        EXPECT_EQ(search.sum3BV(), first + second + third);
        EXPECT_EQ(game.Statistics().lbl3BV, std::to_string(third));
        EXPECT_TRUE(game.Cheated);
        EXPECT_EQ(game.grids.MineX, twin.grids.MineX);
        EXPECT_EQ(game.grids.MineY, twin.grids.MineY);
        const CellGrid<Flag> marks = Marked3BV(game);
        const CellGrid<Flag> twinMarks = Marked3BV(twin);
        for (int c = -1; c <= 30; ++c)
            for (int r = -1; r <= 16; ++r) {
                ASSERT_EQ(game.grids.Board(c, r), twin.grids.Board(c, r));
                ASSERT_EQ(marks(c, r).raw(), twinMarks(c, r).raw()) << "the marks Calc3BV leaves";
            }
        expectPlayableBoard();
        return;
    }
    FAIL() << "no seed gave three boards with a distinct third 3BV";
}

TEST_F(Search3BVTest, BoardWithoutMinesAlwaysHasOne3BV) {
    dealRandom(5, 5, 0);
    searchFor(Rule::Exactly, "2", "1");
    EXPECT_EQ(search.boardsChecked(), 1000);
    EXPECT_EQ(search.lblStatus, noMatchText(1000, "1.00"));
    EXPECT_EQ(game.Statistics().lbl3BV, "1");

    searchFor(Rule::Exactly, "1", "1");
    EXPECT_EQ(search.lblStatus, "Board found with 1 3BV.\r\n1 board checked.");
}

TEST_F(Search3BVTest, EveryRuleMatchesItsBoards) {
    // Matching is tested on the first board, whose 3BV New has just shown.
    struct Case {
        Rule rule;
        int offset;  // target = the first board's 3BV + offset
        bool found;
    };
    const Case cases[] = {
        {Rule::Exactly, 0, true},  {Rule::Exactly, 1, false}, {Rule::Exactly, -1, false},
        {Rule::AtMost, 0, true},   {Rule::AtMost, 1, true},   {Rule::AtMost, -1, false},
        {Rule::AtLeast, 0, true},  {Rule::AtLeast, -1, true}, {Rule::AtLeast, 1, false},
    };
    for (const Case& c : cases) {
        // The 3BV of the board New will deal, from a copy of the generator.
        FakePlatform probePlatform;
        probePlatform.random() = platform.random();
        frmQuarnel probe(probePlatform);
        probe.templates = game.templates;
        probe.BWidth = 30;
        probe.BHeight = 16;
        probe.NumMines = 99;
        probe.LayoutBoard();
        probe.New_Click();
        const int first = probe.counters.int3BV;

        search.select(option(c.rule));
        search.txtInput.text = std::to_string(first + c.offset);
        search.txtNumber.text = "1";
        platform.onPump = [this] { search.cmdSearch_Click(); };  // stop a search at once
        search.cmdSearch_Click();
        EXPECT_EQ(search.boardsChecked() == 1, c.found) << "offset " << c.offset;
    }
}

TEST_F(Search3BVTest, BoxesTakeDigitsBackspaceAndEnter) {
    EXPECT_EQ(search.txt_KeyPress('0'), '0');
    EXPECT_EQ(search.txt_KeyPress('9'), '9');
    EXPECT_EQ(search.txt_KeyPress(8), 8);
    EXPECT_EQ(platform.beeps, 0);
    for (const int key : {int{'a'}, int{'-'}, int{'.'}, int{' '}, 27}) {
        EXPECT_EQ(search.txt_KeyPress(key), 0) << key;
    }
    EXPECT_EQ(platform.beeps, 5);

    // Enter is the search button.
    EXPECT_EQ(search.txt_KeyPress(13), 0);
    EXPECT_EQ(search.lblStatus, "Enter a value into both fields.");
    search.txtInput.text = "9999";
    search.txtNumber.text = "4";
    EXPECT_EQ(search.txt_KeyPress(13), 0);
    EXPECT_EQ(search.boardsChecked(), 1);
    EXPECT_EQ(platform.beeps, 5);
}

// ---- Letting events through ---------------------------------------------------

TEST(EventThrottle, LetsEventsThroughWhenTheIntervalHasPassed) {
    struct Step {
        double now;
        bool due;
    };
    // Quarters of a second, which binary fractions hold exactly.
    const Step steps[] = {
        {100.0, true},  // the first time
        {100.0, false}, {100.125, false}, {100.25, true},  {100.375, false},
        {100.5, true},  {102.0, true},
        {3.0, true},  // past midnight the clock starts again from 0
        {3.125, false},
    };
    EventThrottle throttle(0.25);
    for (const Step& step : steps) EXPECT_EQ(throttle.due(step.now), step.due) << step.now;
}

TEST_F(Search3BVTest, EventsRunOnlyWhenFiveMillisecondsHavePassed) {
    struct Case {
        double step;  // how far the clock moves on at each pump
        int pumps;    // for a search of 1000 boards
    };
    // The first pass always lets events through.
    const Case cases[] = {{0.0, 1}, {0.004, 1}, {0.006, 999}};
    for (const Case& c : cases) {
        platform.pumps = 0;
        platform.now = 1000.0;
        clockRunsOn(c.step);
        searchFor(Rule::Exactly, "9999", "1");
        EXPECT_EQ(search.boardsChecked(), 1000);
        EXPECT_EQ(platform.pumps, c.pumps) << "step " << c.step;
    }
}

TEST_F(Search3BVTest, TheBoardIsWholeWheneverEventsRun) {
    int checks = 0;
    pumpAction = [&] {
        ++checks;
        std::vector<CellPos> list = mineList();
        std::sort(list.begin(), list.end());
        ASSERT_EQ(list, minesOnBoard());
        ASSERT_EQ(countsPicture(), referenceCountsPicture());
        const std::int16_t shown = game.counters.int3BV;
        Calc3BV(game);
        ASSERT_EQ(game.counters.int3BV, shown) << "3BV of the board the events see";
    };
    clockRunsOn(0.01);
    searchFor(Rule::Exactly, "9999", "1");
    EXPECT_EQ(checks, 999);
}

}  // namespace
}  // namespace quarnel::testing

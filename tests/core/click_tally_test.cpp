// The click tallies of both counting modes: whichever mode the counters
// count in, the tallies must come out as the counters would have counted in
// each, for every kind of click the counting rules tell apart, and a game
// that ends must take them with it as its last click left them.

#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Mines at (0,0) and (2,2): (1,1) is a 2 with both mines beside it, the
// right half of the board opens in blank regions.
const std::vector<std::string> kBoard = {"*.....", "......", "..*...", "......"};

// Presses, moves and releases are steps of their own so that a script can drag off the board or
// hold two buttons at once, which a whole click cannot express.
enum class Act { down, move, up, click, doubleClick };

struct Step {
    Act act;
    int column;
    int row;
    int button;
};

struct Script {
    // Labels failures through SCOPED_TRACE, and its opening words also pick out the script that
    // must end in a win.
    const char* name;
    bool marks;
    std::vector<Step> steps;
};

// Keeps a copy of each record it is handed, so a test can compare it with the live counters after
// the game has ended.
class Collector final : public GameRecordSink {
public:
    std::vector<GameRecord> records;
    void gameRecorded(const GameRecord& record) override { records.push_back(record); }
};

class ClickTallyTest : public GameFixture {
protected:
    ClickTallyTest() { game.recorder.setSink(&sink); }
    // The sink member is destroyed before the base fixture, so it is detached here; otherwise the
    // recorder would be left pointing at a dead object.
    ~ClickTallyTest() override { game.recorder.setSink(nullptr); }

    struct Counts {
        int counters = 0;  // the three counters' sum
        int all = 0;
        int useful = 0;
    };

    Collector sink;

    // Plays one script on a fresh deal and returns what was counted. Mode and marks are set before
    // the deal, so the whole script runs under one setting.
    Counts play(const Script& script, bool usefulOnly) {
        game.ClickUseful = usefulOnly;
        game.options.marks = script.marks;
        dealRows(kBoard);
        sink.records.clear();  // the game before, given up by the deal
        for (const Step& step : script.steps) {
            switch (step.act) {
            case Act::down: mouseDown(step.column, step.row, step.button); break;
            case Act::move: mouseMove(step.column, step.row, step.button); break;
            case Act::up: mouseUp(step.column, step.row, step.button); break;
            case Act::click: click(step.column, step.row, step.button); break;
            case Act::doubleClick: doubleClick(step.column, step.row, step.button); break;
            }
        }
        const GameCounters& c = game.counters;
        // A game that ended on the script's last click took the tallies
        // with it as that click left them.
        if (game.GameOver || game.WinGame) {
            // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used
            // in a function that returns Counts. Hence the guard before back().
            EXPECT_EQ(sink.records.size(), 1u);
            if (!sink.records.empty()) {
                EXPECT_EQ(sink.records.back().allClicks, c.allClicks);
                EXPECT_EQ(sink.records.back().usefulClicks, c.usefulClicks);
            }
        }
        return {c.intLeftClicks + c.intRightClicks + c.intMiddleClicks, c.allClicks, c.usefulClicks};
    }
};

constexpr int L = 1;
constexpr int R = 2;
constexpr int M = 4;

TEST_F(ClickTallyTest, TalliesAreTheCountersOfEachMode) {
    // All scripts but the last start at (1,1), which opens that 2 alone and leaves its neighbours
    // covered. Flags on (0,0) and (2,2) then satisfy it, and the chord opens everything except
    // (2,3), whose neighbours are all numbers or the mine. The game is therefore still running
    // when the second chord finds nothing to open. Flags on (0,0) and (2,1) also add up to 2, so
    // that chord opens the mine at (2,2).
    const Script scripts[] = {
        {"left clicks on covered, uncovered and flagged cells",
         false,
         {{Act::click, 1, 1, L}, {Act::click, 1, 1, L}, {Act::click, 0, 0, R}, {Act::click, 0, 0, L}}},
        {"a left press dragged off the board",
         false,
         {{Act::down, 1, 1, L}, {Act::move, 1, -1, L}, {Act::up, 1, -1, L}}},
        {"the mark cycle with marks on",
         true,
         {{Act::click, 1, 1, L}, {Act::click, 0, 0, R}, {Act::click, 0, 0, R}, {Act::click, 0, 0, R}}},
        {"the mark cycle with marks off",
         false,
         {{Act::click, 1, 1, L}, {Act::click, 0, 0, R}, {Act::click, 0, 0, R}, {Act::click, 0, 1, R}}},
        {"a right click on an uncovered cell", false, {{Act::click, 1, 1, L}, {Act::click, 1, 1, R}}},
        {"a chord that opens, then one that opens nothing",
         false,
         {{Act::click, 1, 1, L},
          {Act::click, 0, 0, R},
          {Act::click, 2, 2, R},
          {Act::click, 1, 1, M},
          {Act::click, 1, 1, M}}},
        {"a chord on an unsatisfied number", false, {{Act::click, 1, 1, L}, {Act::click, 1, 1, M}}},
        {"a two-button chord",
         false,
         {{Act::click, 1, 1, L},
          {Act::click, 0, 0, R},
          {Act::click, 2, 2, R},
          {Act::down, 1, 1, L},
          {Act::down, 1, 1, R},
          {Act::up, 1, 1, R},
          {Act::up, 1, 1, L}}},
        {"a chord released off the board",
         false,
         {{Act::click, 1, 1, L},
          {Act::click, 0, 0, R},
          {Act::click, 2, 2, R},
          {Act::down, 1, 1, M},
          {Act::move, 1, -1, M},
          {Act::up, 1, -1, M}}},
        {"a chord that steps on a mine beside a wrong flag",
         false,
         {{Act::click, 1, 1, L}, {Act::click, 0, 0, R}, {Act::click, 2, 1, R}, {Act::click, 1, 1, M}}},
        {"a left click that steps on a mine", false, {{Act::click, 1, 1, L}, {Act::click, 2, 2, L}}},
        {"a double click on a number", false, {{Act::click, 1, 1, L}, {Act::doubleClick, 1, 1, L}}},
        {"a game won: a blank region, a click on an open number, the rest",
         false,
         {{Act::click, 5, 0, L},
          {Act::click, 1, 0, L},
          {Act::click, 0, 1, L},
          {Act::click, 0, 2, L},
          {Act::click, 2, 3, L}}},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        const Counts every = play(script, false);
        // Matched by name, so renaming that script would silently drop this check. Its first click
        // opens the right side up to (1,0) and (1,1), (0,1) opens one number, (0,2) opens the rest
        // of the left, and (2,3) is the last safe cell.
        if (std::string(script.name).starts_with("a game won")) {
            EXPECT_TRUE(game.WinGame);
        }
        const Counts useful = play(script, true);
        // The counters of each run serve as the reference for one tally in both runs: the first
        // run's for all clicks, the second's for useful ones. Neither tally may depend on the mode
        // in force.
        EXPECT_EQ(every.all, every.counters) << "counting every click";
        EXPECT_EQ(useful.all, every.counters) << "counting useful clicks";
        EXPECT_EQ(every.useful, useful.counters) << "counting every click";
        EXPECT_EQ(useful.useful, useful.counters) << "counting useful clicks";
    }
}

TEST_F(ClickTallyTest, ANewBoardStartsTheTalliesAgain) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "Replay" : "New");
        play({"", false, {{Act::click, 1, 1, L}, {Act::click, 1, 1, R}, {Act::click, 0, 0, R}}}, false);
        // Both tallies must be nonzero first, or the zeros below would prove nothing. Three clicks
        // are made, and the right click on the number just opened changes nothing, which leaves
        // two useful.
        ASSERT_EQ(game.counters.allClicks, 3);
        ASSERT_EQ(game.counters.usefulClicks, 2);
        if (replay)
            game.mnuRestart_Click();
        else
            game.New_Click();
        EXPECT_EQ(game.counters.allClicks, 0);
        EXPECT_EQ(game.counters.usefulClicks, 0);
    }
}

}  // namespace
}  // namespace quarnel::testing

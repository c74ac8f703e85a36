// The option toggles of the menus: "&Marks (?)", "&Allow continues",
// "Show &Mines", "Show &Numbers at end" and "&Statistics Window", with their
// questions and their effect on best-time eligibility.

#include "analysis/statistics.h"
#include "core/game_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quarnel::testing {
namespace {

// Calls the click handlers of five menu toggles and checks the check mark, the drawn board and the
// Cheated flag. Toggles are clicked twice where switching off has to be seen too. Cheated is
// cleared by hand before a click whose effect on it is tested, because a flag left from an earlier
// step would pass for a new one. The platform object supplies the answers to questions and records
// messages and window calls, so its lists are cleared before the step they are read for.
const char kAllowContinuesQuestion[] =
    "Switching this option with a game in progress will restart the game.  Continue?";

class OptionTogglesTest : public GameFixture {
protected:
    OptionTogglesTest() { showZeroPictures(); }

    // Mines at (0,0) and (3,2).
    void dealSmall() { dealRows({"*...", "....", "...*"}); }

    bool wasShown(WindowId window) const {
        return std::find(platform.shown.begin(), platform.shown.end(), window) != platform.shown.end();
    }
};

TEST_F(OptionTogglesTest, MarksOnlyInvertsItsCheckMark) {
    dealSmall();
    question(1, 1);
    // The option starts off, so the first click checks it and the second clears it.
    for (const bool expected : {true, false}) {
        game.Marks_Click();
        EXPECT_EQ(game.menu.Marks.checked, expected);
        EXPECT_TRUE(game.grids.Questioned(1, 1)) << "question marks on the board stay";
        EXPECT_TRUE(shows(1, 1, SkinSlot::QuestionMark));
    }
}

TEST_F(OptionTogglesTest, AllowContinuesBetweenGamesSwitchesWithoutAQuestion) {
    for (const bool expected : {true, false}) {
        // The board is dealt but not clicked, so no game is in progress and the switch needs no
        // confirmation.
        dealSmall();
        game.Cheated = false;
        platform.messages.clear();
        game.AllowContinues_Click();
        EXPECT_EQ(game.menu.AllowContinues.checked, expected);
        EXPECT_TRUE(platform.messages.empty());
        EXPECT_TRUE(game.Cheated) << "the board on show is marked";
    }
}

TEST_F(OptionTogglesTest, AllowContinuesDuringAGameAsksAndReplaysOnOk) {
    struct Case {
        const char* name;
        MessageAnswer answer;
    };
    const Case cases[] = {{"OK", MessageAnswer::OK}, {"Cancel", MessageAnswer::Cancel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The OK case leaves the option on; without this reset the Cancel case would start from on
        // and its check for an unchecked menu item would fail.
        game.options.allowContinues = false;
        dealSmall();
        click(1, 1);
        ASSERT_TRUE(game.Playing);
        ASSERT_FALSE(game.Cheated);
        platform.messages.clear();
        // The answer has to be in place before the click, because the handler asks its question
        // during the call.
        platform.answers = {c.answer};

        game.AllowContinues_Click();

        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0].text, kAllowContinuesQuestion);
        EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OKCancel);
        EXPECT_EQ(platform.messages[0].title, "Notice");
        EXPECT_TRUE(game.Cheated) << "Cancel included";
        if (c.answer == MessageAnswer::OK) {
            EXPECT_TRUE(game.menu.AllowContinues.checked);
            EXPECT_FALSE(game.Playing);
            EXPECT_FALSE(game.grids.Revealed(1, 1));
            // Unlike a new game, the restart keeps the layout: the cells are covered and the clock
            // is at 0, but the mines have not moved.
            EXPECT_EQ(minesOnBoard(), (std::vector<CellPos>{{0, 0}, {3, 2}})) << "the same mines";
            EXPECT_EQ(game.gameClock.TimeTenths, 0);
        } else {
            EXPECT_FALSE(game.menu.AllowContinues.checked);
            EXPECT_TRUE(game.Playing);
            EXPECT_TRUE(game.grids.Revealed(1, 1));
        }
    }
}

TEST_F(OptionTogglesTest, ShowMinesDrawsAndCoversTheMinesAndMarksTheGame) {
    dealSmall();
    click(1, 1);
    game.Cheated = false;

    game.DebugCheat_Click();
    EXPECT_TRUE(game.menu.DebugCheat.checked);
    EXPECT_TRUE(game.ShowMines);
    // Both covered mines are drawn, while the uncovered 1 and the other covered cells keep their
    // look.
    EXPECT_EQ(picture(), (std::vector<std::string>{"*###", "#1##", "###*"}));
    EXPECT_TRUE(game.Cheated);

    game.Cheated = false;
    game.DebugCheat_Click();
    EXPECT_FALSE(game.menu.DebugCheat.checked);
    EXPECT_FALSE(game.ShowMines);
    EXPECT_EQ(picture(), (std::vector<std::string>{"####", "#1##", "####"}));
    EXPECT_TRUE(game.Cheated) << "switching it off marks the game too";
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(OptionTogglesTest, ShowMinesLeavesAFlaggedOrSteppedOnMineAsItIs) {
    // With this option on, stepping on the mine at (0,0) does not end the game, so the other mine
    // can still be flagged.
    game.options.allowContinues = true;
    dealSmall();
    click(1, 1);
    click(0, 0);  // stepped on: one mine off the counter
    click(3, 2, 2);
    // Taken after the step and the flag, so any difference later comes from the two toggles alone.
    const int minesLeft = game.counters.MinesLeft;
    game.DebugCheat_Click();
    game.DebugCheat_Click();
    EXPECT_TRUE(shows(0, 0, SkinSlot::Bombed));
    EXPECT_TRUE(shows(3, 2, SkinSlot::Flag));
    EXPECT_EQ(game.counters.MinesLeft, minesLeft) << "a stepped-on mine is lost only once";
}

TEST_F(OptionTogglesTest, ShowNumbersAtEndRedrawsTheLostBoard) {
    dealSmall();
    click(1, 1);
    click(0, 0);
    ASSERT_TRUE(game.GameOver);
    // The mine stepped on and the other mine are drawn, but safe cells that were not opened stay
    // covered.
    EXPECT_EQ(picture(), (std::vector<std::string>{"!###", "#1##", "###*"}));

    game.mnuShowNumbers_Click();
    EXPECT_TRUE(game.menu.mnuShowNumbers.checked);
    // Now every safe cell shows its count, with a dot for 0: (1,0) touches only the mine at (0,0)
    // and shows 1, while (2,0) touches none.
    EXPECT_EQ(picture(), (std::vector<std::string>{"!1..", "1111", "..1*"}));

    game.mnuShowNumbers_Click();
    EXPECT_FALSE(game.menu.mnuShowNumbers.checked);
    EXPECT_EQ(picture(), (std::vector<std::string>{"!###", "#1##", "###*"}));
}

TEST_F(OptionTogglesTest, StatisticsWindowShowsAndHidesAndMarksTheGameWhen3BVIsVisible) {
    for (const bool show3BV : {false, true}) {
        SCOPED_TRACE(show3BV ? "3BV visible" : "3BV hidden until the end");
        dealSmall();
        game.Show3BV = show3BV;
        // Each pass starts with the window option off, so the first click opens the window and the
        // second closes it.
        game.options.statisticsWindow = false;
        game.Cheated = false;
        platform.shown.clear();
        platform.hidden.clear();
        platform.focused.clear();

        game.mnuStatistics_Click();
        EXPECT_TRUE(game.menu.mnuStatistics.checked);
        EXPECT_TRUE(wasShown(WindowId::Statistics));
        // Opening the window marks the game only if it shows the 3BV while the game can still be
        // played.
        EXPECT_EQ(static_cast<bool>(game.Cheated), show3BV);
        ASSERT_FALSE(platform.focused.empty());
        // The last entry counts: whatever else took the focus, the main window has it at the end.
        EXPECT_EQ(platform.focused.back(), WindowId::Main);

        game.Cheated = false;
        game.mnuStatistics_Click();
        EXPECT_FALSE(game.menu.mnuStatistics.checked);
        ASSERT_FALSE(platform.hidden.empty());
        EXPECT_EQ(platform.hidden.back(), WindowId::Statistics);
        EXPECT_FALSE(game.Cheated) << "closing it marks nothing";
        EXPECT_EQ(platform.focused.back(), WindowId::Main);
    }
}

}  // namespace
}  // namespace quarnel::testing

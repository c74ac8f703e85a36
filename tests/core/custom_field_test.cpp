// The Custom Field dialog: the limits it applies, its key filter, its OK and
// Cancel paths and the level check marks once it has closed.

#include "core/game_fixture.h"
#include "dialogs/custom_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace quarnel::testing {
namespace {

// A game on a preset level with the dialog opened by "&Custom...".
class CustomFieldTest : public GameFixture {
protected:
    void open(void (frmQuarnel::*level)() = &frmQuarnel::Beginner_Click) {
        (game.*level)();
        game.Custom_Click();
        dialog = std::make_unique<frmCustom>(game);
    }

    void type(const std::string& height, const std::string& width, const std::string& mines) {
        dialog->txtHeight.text = height;
        dialog->txtWidth.text = width;
        dialog->txtMines.text = mines;
    }

    // What the window system does once the dialog has asked to be closed:
    // the unload step, then the main window enabled again.
    void finishClose() {
        ASSERT_EQ(std::count(platform.closed.begin(), platform.closed.end(), WindowId::Custom), 1);
        dialog->Form_Unload();
        game.DialogClosed();
        dialog.reset();
    }

    void submit(const std::string& height, const std::string& width, const std::string& mines) {
        type(height, width, mines);
        dialog->cmdOK_Click();
        finishClose();
    }

    std::unique_ptr<frmCustom> dialog;
};

TEST_F(CustomFieldTest, OpensWithTheBoardInForceAndSelectOnFocus) {
    open(&frmQuarnel::Intermediate_Click);
    EXPECT_EQ(dialog->txtHeight.text, "16");
    EXPECT_EQ(dialog->txtWidth.text, "16");
    EXPECT_EQ(dialog->txtMines.text, "40");
    EXPECT_TRUE(dialog->SelectOnFocus);
    EXPECT_EQ(checkedLevels(game), "Custom");
    EXPECT_FALSE(platform.mainEnabled);
}

TEST_F(CustomFieldTest, OkClampsEachValueToItsLimits) {
    struct Case {
        const char* height;
        const char* width;
        const char* mines;
        int wantHeight, wantWidth, wantMines;
    };
    // Starting from Beginner: 8 x 8 with 10 mines.
    const std::string nines(300, '9');  // beyond what a double holds
    const Case cases[] = {
        {"0", "8", "10", 1, 8, 7},  // the mine limit uses the new size: floor(7.6)
        {"41", "99", "10", 40, 40, 10},
        {"16", "30", "99", 16, 30, 99},
        {"40", "40", "2000", 40, 40, 1520},
        {"20", "3", "57", 20, 3, 56},  // (3 x 0.95) x 20 is 56.99999999999999
        {"20", "3", "56", 20, 3, 56},
        {"10", "12", "114", 10, 12, 113},  // 113.99999999999999
        {"10", "12", "113", 10, 12, 113},
        {"8", "8", "100", 8, 8, 60},
        {"8", "8", "60", 8, 8, 60},
        {"8", "8", "0", 8, 8, 0},
        // Pasted texts bypass the key filter.
        {"8", "8", "-5", 8, 8, 0},
        {"12.5", "13.5", "1e1", 12, 14, 10},  // halves round to even
        {"1", "1", "0.9", 1, 1, 0},           // a fraction under the limit cannot round past it
        // Pasted numbers beyond a double's range clamp like any other.
        {nines.c_str(), nines.c_str(), nines.c_str(), 40, 40, 1520},
        {"1e-400", "1e-400", "1e-400", 1, 1, 0},
        {"-1e400", "8", "1e400", 1, 8, 7},
        {"0.0000000001e-399", "8", "0", 1, 8, 0},
        // Texts that do not read as numbers leave their value alone.
        {"", "", "", 8, 8, 10},
        {"abc", "9", "- 3", 8, 9, 10},
        {"12", "", "x", 12, 8, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " / " + c.width + " / " + c.mines);
        platform.closed.clear();
        open();
        submit(c.height, c.width, c.mines);
        EXPECT_EQ(game.BHeight, c.wantHeight);
        EXPECT_EQ(game.BWidth, c.wantWidth);
        EXPECT_EQ(game.NumMines, c.wantMines);
        // NewBoard ran: the board has the new size and its mines.
        EXPECT_EQ(static_cast<int>(minesOnBoard().size()), c.wantMines);
        EXPECT_EQ(game.counters.MinesLeft, c.wantMines);
    }
}

TEST_F(CustomFieldTest, OkStartsAFreshGameCancelLeavesTheRunningOneAlone) {
    open();
    game.Playing = true;
    game.grids.Revealed(0, 0) = true;
    type("9", "9", "10");
    dialog->cmdCancel_Click();
    finishClose();
    EXPECT_TRUE(game.Playing);
    EXPECT_TRUE(game.grids.Revealed(0, 0));
    EXPECT_EQ(game.BWidth, 8);
    EXPECT_TRUE(platform.mainEnabled);

    platform.closed.clear();
    open();
    game.Playing = true;
    game.grids.Revealed(0, 0) = true;
    submit("9", "9", "10");
    EXPECT_FALSE(game.Playing);
    EXPECT_FALSE(game.grids.Revealed(0, 0));
    EXPECT_EQ(game.BWidth, 9);
    EXPECT_EQ(game.ClientWidth, 24 + 16 * 9);
    EXPECT_TRUE(platform.mainEnabled);
}

TEST_F(CustomFieldTest, ClosingSetsTheLevelMarksFromTheSizeInForce) {
    struct Case {
        void (frmQuarnel::*level)();
        const char* height;  // null: close without OK
        const char* width;
        const char* mines;
        const char* marks;
    };
    const Case cases[] = {
        {&frmQuarnel::Intermediate_Click, nullptr, nullptr, nullptr, "Intermediate"},
        {&frmQuarnel::Expert_Click, nullptr, nullptr, nullptr, "Expert"},
        {&frmQuarnel::Intermediate_Click, "8", "8", "10", "Beginner"},
        {&frmQuarnel::Beginner_Click, "16", "30", "99", "Expert"},
        {&frmQuarnel::Beginner_Click, "9", "9", "10", "Custom"},
        {&frmQuarnel::Beginner_Click, "8", "8", "11", "Custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks);
        platform.closed.clear();
        open(c.level);
        if (c.height) {
            submit(c.height, c.width, c.mines);
        } else {
            // Cancel and the close box alike: nothing but the unload step.
            dialog->cmdCancel_Click();
            finishClose();
        }
        EXPECT_EQ(checkedLevels(game), c.marks);
    }
}

TEST_F(CustomFieldTest, SizeTooLargeForTheScreenFallsBackToTheLastBoard) {
    platform.screen = {400, 400};
    open();
    submit("16", "30", "99");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_NE(platform.messages[0].text.find("Your screen cannot fit"), std::string::npos);
    EXPECT_EQ(game.BWidth, 8);
    EXPECT_EQ(game.BHeight, 8);
    EXPECT_EQ(game.NumMines, 60);  // the count asked for, cut to what 8 x 8 holds
    EXPECT_EQ(checkedLevels(game), "Custom");
}

TEST_F(CustomFieldTest, KeyFilterKeepsDigitsAndBackspaceAndBeepsAtTheRest) {
    open();
    for (int key = '0'; key <= '9'; ++key) EXPECT_EQ(dialog->txt_KeyPress(key), key);
    EXPECT_EQ(dialog->txt_KeyPress(8), 8);
    EXPECT_EQ(platform.beeps, 0);

    int expectedBeeps = 0;
    // Letters, signs, separators, blank, Escape, Ctrl+V, Tab, Delete, a non-ASCII code.
    const int rejected[] = {'a', 'Z', '-', '+', '.', ',', ' ', 'e', 27, 22, 9, 127, 200};
    for (const int key : rejected) {
        SCOPED_TRACE(key);
        EXPECT_EQ(dialog->txt_KeyPress(key), 0);
        EXPECT_EQ(platform.beeps, ++expectedBeeps);
    }
    EXPECT_TRUE(platform.closed.empty());
}

TEST_F(CustomFieldTest, EnterInABoxActsAsOk) {
    open();
    type("5", "6", "7");
    EXPECT_EQ(dialog->txt_KeyPress(13), 0);
    EXPECT_EQ(platform.beeps, 0);
    finishClose();
    EXPECT_EQ(game.BHeight, 5);
    EXPECT_EQ(game.BWidth, 6);
    EXPECT_EQ(game.NumMines, 7);
    EXPECT_EQ(static_cast<int>(minesOnBoard().size()), 7);
}

TEST_F(CustomFieldTest, FocusSelectsTheWholeTextExceptWhenClickedInto) {
    open(&frmQuarnel::Intermediate_Click);
    frmCustom::TextBox& box = dialog->txtMines;
    dialog->txt_GotFocus(box);
    EXPECT_EQ(box.selStart, 0);
    EXPECT_EQ(box.selLength, 2);

    // Clicking: the press comes before the focus, the release after it.
    box.selStart = 1;
    box.selLength = 0;
    dialog->txt_MouseDown();
    dialog->txt_GotFocus(box);
    EXPECT_EQ(box.selStart, 1);
    EXPECT_EQ(box.selLength, 0);
    dialog->txt_MouseUp();

    // The next focus by keyboard selects again.
    box.text = "123";
    dialog->txt_GotFocus(box);
    EXPECT_EQ(box.selStart, 0);
    EXPECT_EQ(box.selLength, 3);
}

}  // namespace
}  // namespace quarnel::testing

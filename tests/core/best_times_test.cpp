// "Best Times" and "Congratulations": the texts, storing a record, resetting.

#include "core/game_fixture.h"
#include "dialogs/best_times.h"
#include "dialogs/congratulations.h"

#include <gtest/gtest.h>

#include <string>

namespace quarnel::testing {
namespace {

// Repeats a whole string, which std::string's count constructor cannot do for a letter such as "é"
// that takes more than one byte.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// Times are whole tenths of a second. Values below 10 need a zero before the point, and whole
// seconds keep their ".0".
TEST(BestTimeText, TenthsWithAPoint) {
    const std::pair<std::int16_t, const char*> cases[] = {
        {123, "12.3 seconds"}, {5, "0.5 seconds"}, {7, "0.7 seconds"}, {600, "60.0 seconds"},
        {9999, "999.9 seconds"}, {0, "0.0 seconds"}, {10, "1.0 seconds"},
    };
    for (const auto& [tenths, text] : cases) EXPECT_EQ(bestTimeText(tenths), text) << tenths;
}

class BestTimesTest : public GameFixture {
protected:
    // Three different times and names, so that a label reading the wrong record is noticed. They
    // include a letter outside ASCII and an empty name. Index 0 is beginner, 1 intermediate and 2
    // expert.
    void setRecords() {
        game.bestTimes[0].time = 123;
        game.bestTimes[1].time = 600;
        game.bestTimes[2].time = 7;
        game.bestTimes[0].name = "abc";
        game.bestTimes[1].name = "Zoë";
        game.bestTimes[2].name = "";
    }
};

// The comma is set before the dialog is built, since its labels are already filled when the
// constructor returns.
TEST_F(BestTimesTest, ShowsTheRecordsWithAPointWhateverTheLocale) {
    platform.separator = ",";
    setRecords();
    frmBestTimes dialog(game);
    EXPECT_EQ(dialog.lblBeginnerTime, "12.3 seconds");
    EXPECT_EQ(dialog.lblIntermediateTime, "60.0 seconds");
    EXPECT_EQ(dialog.lblExpertTime, "0.7 seconds");
    EXPECT_EQ(dialog.lblBeginnerName, "abc");
    EXPECT_EQ(dialog.lblIntermediateName, "Zoë");
    EXPECT_EQ(dialog.lblExpertName, "");
}

// Each answer is queued before the click that asks the question. Cancel comes first, while the
// records still hold the values from setRecords, so any change it caused would show.
TEST_F(BestTimesTest, ResetAsksAndClearsOnlyOnOK) {
    setRecords();
    frmBestTimes dialog(game);

    platform.answers.push_back(MessageAnswer::Cancel);
    dialog.cmdResetScores_Click();
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Are you sure you want to reset all the best times?");
    EXPECT_EQ(platform.messages[0].title, "Reset Scores");
    EXPECT_EQ(platform.messages[0].buttons, MessageButtons::OKCancel);
    EXPECT_EQ(game.bestTimes[0].time, 123);
    EXPECT_EQ(dialog.lblBeginnerName, "abc");

    platform.answers.push_back(MessageAnswer::OK);
    dialog.cmdResetScores_Click();
    // A reset record is not empty: it holds 9999 tenths, which the labels show as 999.9 seconds.
    // The dialog stays open, so its labels must follow the reset as well as the game's records.
    for (const std::int16_t time : {game.bestTimes[0].time, game.bestTimes[1].time, game.bestTimes[2].time}) EXPECT_EQ(time, 9999);
    for (const std::string* name : {&game.bestTimes[0].name, &game.bestTimes[1].name, &game.bestTimes[2].name}) EXPECT_EQ(*name, "Anonymous");
    for (const std::string* label : {&dialog.lblBeginnerTime, &dialog.lblIntermediateTime, &dialog.lblExpertTime})
        EXPECT_EQ(*label, "999.9 seconds");
    for (const std::string* label : {&dialog.lblBeginnerName, &dialog.lblIntermediateName, &dialog.lblExpertName})
        EXPECT_EQ(*label, "Anonymous");
}

TEST_F(BestTimesTest, OKClosesTheDialog) {
    frmBestTimes dialog(game);
    dialog.cmdOK_Click();
    EXPECT_EQ(platform.closed, std::vector<WindowId>{WindowId::BestTimes});
}

// The level and the record index must agree, as the test uses one to choose the level and the
// other to find the record that should change.
struct LevelCase {
    const char* name;
    LevelChoice level;
    int record;  // index into bestTimes
    const char* message;
};

// ctest names each case after how GoogleTest prints its value, which for
// a plain struct is its bytes: print the case's name instead, so that
// name reads well and stays the same from build to build.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

// Builds on BestTimesTest to reuse setRecords and adds the level as the parameter.
class CongratulationsTest : public BestTimesTest, public ::testing::WithParamInterface<LevelCase> {
protected:
    void setLevel(const LevelCase& c) { game.options.level = c.level; }
};

// Follows one new record from the opening of the dialog to OK, once for each preset level. The
// holder's name is offered first, then replaced and stored with the clock's time.
TEST_P(CongratulationsTest, AsksForTheLevelsHolderAndStoresTheRecord) {
    const LevelCase& c = GetParam();
    setRecords();
    setLevel(c);
    // One name for every level keeps the expected selection length at 15, whichever record is
    // used.
    game.bestTimes[c.record].name = "Previous holder";
    // 4.2 seconds beats the beginner and intermediate records but not the expert's 0.7, and is
    // still expected to be stored there: the dialog does not compare times itself.
    game.gameClock.TimeTenths = 42;

    frmCongratulations dialog(game);
    EXPECT_EQ(dialog.lblMessage, c.message);
    EXPECT_EQ(dialog.txtName.text, "Previous holder");
    EXPECT_EQ(dialog.txtName.selStart, 0);
    EXPECT_EQ(dialog.txtName.selLength, 15) << "the whole name is selected, so typing replaces it";

    dialog.txtName.text = "New";
    dialog.cmdOK_Click();
    EXPECT_EQ(game.bestTimes[c.record].name, "New");
    EXPECT_EQ(game.bestTimes[c.record].time, 42);
    EXPECT_EQ(platform.closed, std::vector<WindowId>{WindowId::Congratulations});
}

// The last argument builds each test's name from the case name, so those names must be unique and
// hold only characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Levels, CongratulationsTest,
    ::testing::Values(
        LevelCase{"beginner", LevelChoice::beginner, 0,
                  "You have the fastest time for beginner level. Please type your name:"},
        LevelCase{"intermediate", LevelChoice::intermediate, 1,
                  "You have the fastest time for intermediate level. Please type your name:"},
        LevelCase{"expert", LevelChoice::expert, 2,
                  "You have the fastest time for expert level. Please type your name:"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Covers a name over the limit, one exactly at it, one whose bytes and characters differ in
// number, and an empty one, which is stored as it is.
TEST_F(BestTimesTest, NamesAreCutToThirtyOneCharacters) {
    game.options.level = LevelChoice::beginner;
    const struct {
        std::string typed;
        std::string stored;
    } cases[] = {
        {std::string(40, 'x'), std::string(31, 'x')},
        {std::string(31, 'y'), std::string(31, 'y')},
        // Characters, not bytes: 40 two-byte letters keep 31 whole letters.
        {repeated("é", 40), repeated("é", 31)},
        {"", ""},
    };
    // Each round opens a new dialog on the same game, so it starts with the name the previous
    // round stored. The box is checked too, because OK leaves the shortened name in it.
    for (const auto& c : cases) {
        frmCongratulations dialog(game);
        dialog.txtName.text = c.typed;
        dialog.cmdOK_Click();
        EXPECT_EQ(game.bestTimes[0].name, c.stored);
        EXPECT_EQ(dialog.txtName.text, c.stored);
    }
}

// A custom board has no record of its own. The time of 1 tenth would beat all three records, so a
// dialog that fell back to the beginner record would be caught by the last two checks.
TEST_F(BestTimesTest, WithoutAPresetLevelNothingIsAskedOrStored) {
    setRecords();
    game.options.level = LevelChoice::custom;
    game.gameClock.TimeTenths = 1;
    frmCongratulations dialog(game);
    EXPECT_EQ(dialog.lblMessage, "");
    EXPECT_EQ(dialog.txtName.text, "");
    dialog.txtName.text = "Someone";
    dialog.cmdOK_Click();
    EXPECT_EQ(game.bestTimes[0].time, 123);
    EXPECT_EQ(game.bestTimes[0].name, "abc");
}

// The name box takes only what the settings file keeps: a character it
// cannot hold beeps and is swallowed, as in the other key filters, and a
// pasted text loses the same characters, so the box shows what is stored.
TEST_F(BestTimesTest, TheNameBoxTakesOnlyWhatTheFileKeeps) {
    // The filter returns the key to let it through and 0 to swallow it. Enter and Backspace pass
    // although they are control characters; tab and DEL do not.
    game.options.level = LevelChoice::beginner;
    frmCongratulations dialog(game);
    const struct {
        const char* name;
        int typed;
        bool kept;
    } keys[] = {
        {"letter", 'a', true},       {"accented letter", 0xE9, true}, {"Enter", 13, true},
        {"Backspace", 8, true},      {"Cyrillic", 0x0416, false},     {"CJK", 0x4E2D, false},
        {"emoji", 0x1F600, false},   {"tab", 9, false},               {"DEL", 127, false},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        // The count starts again for each key, so one wrong beep cannot disturb the keys after it.
        platform.beeps = 0;
        EXPECT_EQ(dialog.txtName_KeyPress(key.typed), key.kept ? key.typed : 0);
        EXPECT_EQ(platform.beeps, key.kept ? 0 : 1);
    }

    platform.beeps = 0;
    // Two characters are dropped here, the tab and the line break, but the change as a whole beeps
    // once.
    EXPECT_EQ(dialog.txtName_Change("Ann\tBob\nX"), "AnnBobX");
    EXPECT_EQ(platform.beeps, 1);
    EXPECT_EQ(dialog.txtName_Change("Zoë"), "Zoë");
    EXPECT_EQ(platform.beeps, 1) << "a clean text does not beep";
}

// Whatever reached the box, and whatever a damaged file gave the holder,
// the record holds no control character and nothing the file cannot keep.
TEST_F(BestTimesTest, AStoredNameHoldsNoControlCharacter) {
    // Both ways in are tested: the holder's name when the dialog opens, and the box's text when OK
    // is clicked.
    game.options.level = LevelChoice::beginner;
    game.bestTimes[0].name = "Old\xC2\x85line\tbreak";  // a C1 control, as the file gives byte 0x85
    game.gameClock.TimeTenths = 42;
    frmCongratulations dialog(game);
    EXPECT_EQ(dialog.txtName.text, "Oldlinebreak");
    // The selection covers the filtered name, 3 + 4 + 5 characters, not the longer stored one.
    EXPECT_EQ(dialog.txtName.selLength, 12);

    // Set directly, without txtName_Change, so only the filtering done by OK can remove what does
    // not belong.
    dialog.txtName.text = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD Ann\n" + std::string(40, 'x');
    dialog.cmdOK_Click();
    // Filtering comes before the cut to 31 characters: the space and "Ann" take 4, which leaves
    // room for 27 of the 40 letters. Cutting first would leave fewer. The leading space is kept.
    EXPECT_EQ(game.bestTimes[0].name, " Ann" + std::string(27, 'x'));
}

// Closed by the close box, the dialog stores nothing but still shows "Best
// Times"; the main window stays disabled for it.
TEST_F(BestTimesTest, ClosingTheNewRecordDialogShowsBestTimes) {
    // Form_Unload is called by hand, in place of the close box, and without cmdOK_Click before it.
    // The main window is disabled beforehand so that the test can tell whether closing enables it
    // again.
    setRecords();
    game.options.level = LevelChoice::beginner;
    game.gameClock.TimeTenths = 50;
    platform.setWindowEnabled(WindowId::Main, false);
    {
        frmCongratulations dialog(game);
        dialog.txtName.text = "typed, never confirmed";
        dialog.Form_Unload();
    }
    EXPECT_EQ(platform.shown, std::vector<WindowId>{WindowId::BestTimes});
    EXPECT_FALSE(platform.mainEnabled);
    EXPECT_EQ(game.bestTimes[0].time, 123);
    EXPECT_EQ(game.bestTimes[0].name, "abc");
}

}  // namespace
}  // namespace quarnel::testing

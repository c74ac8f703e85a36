// The settings file through the main window: what start-up restores from it,
// in which order, and what closing writes.

#include "analysis/statistics.h"
#include "core/game_fixture.h"
#include "core/temp_folder.h"
#include "dialogs/congratulations.h"
#include "fake/child_process.h"
#include "input/settings_state.h"
#include "storage/settings_file.h"
#include "storage/settings_format.h"
#include "view/custom_skin.h"
#include "view/skins_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A test puts a file in the temporary folder with store, runs Form_Load and Form_Unload on the
// fixture's own game or on a fresh Run, then reads the result back with stored or as raw bytes.
// Nothing starts on its own: Form_Load belongs to the test, so a file has to be stored before it
// is called.
class SettingsStartUpTest : public GameFixture {
protected:
    // The folder is a member of this class, so it exists before this body runs and can give its
    // path to the platform. That has to happen before Form_Load, which looks for the file there.
    SettingsStartUpTest() {
        platform.settingsDir = folder.path().string();
        // As the program starts: no skin chosen, no pictures in the slots.
        game.options.skin = SkinChoice::none;
        // With the slots emptied, a picture found in one after Form_Load can only have been put
        // there by the start itself, which is what the skin tests rely on.
        for (std::size_t i = 0; i < kSkinSlotCount; ++i) game.slot(static_cast<SkinSlot>(i)) = nullptr;
    }

    std::string settingsPath() const { return folder.file(kSettingsFileName); }
    void store(const StoredSettings& settings) { putFileBytes(settingsPath(), writeSettings(settings)); }
    StoredSettings stored() const { return readSettings(fileBytes(settingsPath())); }

    // Both halves of the click go to the same cell with the same button, and the game takes them
    // as two separate events.
    void leftClick(int column, int row) {
        game.imgCell_MouseDown(cellIndex(column, row), 1, 0, 120.0f, 120.0f);
        game.imgCell_MouseUp(cellIndex(column, row), 1, 0, 120.0f, 120.0f);
    }

    // A Beginner board with its ten mines in the two left columns, won in two
    // clicks with the given time on the clock.
    void winBeginnerIn(std::int16_t tenths) {
        // Columns 0 and 1, rows 0 to 4, give 2 x 5 = 10 mines, the Beginner number. Cell (2, 0)
        // touches two of them, so the first click opens that cell alone and starts the game. Cell
        // (7, 7) touches none, and its empty area reaches all the other safe cells, so the second
        // click wins. Any other layout may need more clicks.
        std::vector<CellPos> mines;
        for (int c = 0; c < 2; ++c)
            for (int r = 0; r < 5; ++r) mines.push_back({c, r});
        dealMines(8, 8, mines);
        // A failed ASSERT returns from this helper only, not from the test that called it, and it
        // compiles only in a function returning void.
        ASSERT_TRUE(game.menu.Beginner.checked);
        leftClick(2, 0);
        ASSERT_TRUE(game.Playing);
        // The time is set between the clicks because the first one starts the game and the second
        // one ends it with whatever the clock then holds.
        game.gameClock.TimeTenths = tenths;  // as the clock's ticks would have left it
        leftClick(7, 7);
        ASSERT_TRUE(game.WinGame);
    }

    // This searches the list of windows the platform was asked to show, so it tells that a window
    // was shown at some point, not that it is still up.
    bool shown(WindowId window) const {
        return std::find(platform.shown.begin(), platform.shown.end(), window) != platform.shown.end();
    }

    // Another run of the program on the same settings folder, served the
    // bitmaps `platform` serves at that moment, started as the program starts.
    struct Run {
        // The platform is declared before the game because the game is built on a reference to it;
        // members are created in this order and destroyed in reverse, so the platform outlives the
        // game.
        FakePlatform platform;
        frmQuarnel game{platform};
    };
    std::unique_ptr<Run> startAgain() const {
        auto run = std::make_unique<Run>();
        // Folder, bitmaps and templates all have to be in place before Form_Load, which restores
        // the stored skin from them. The bitmaps are copied, so a later change to
        // `platform.pictures` does not reach a run already started.
        run->platform.settingsDir = platform.settingsDir;
        run->platform.pictures = platform.pictures;
        run->game.templates = game.templates;
        run->game.Form_Load();
        return run;
    }
    // A bitmap loaded in the Custom Skin dialog, then Apply, Cancel or the
    // close box.
    enum class Leave { Apply, Cancel, CloseBox };
    // Apply runs cmdApply, cmdCancel and then Form_Unload; Cancel runs the last two; the close box
    // runs Form_Unload alone. All three end by telling the main window that the dialog has closed.
    // A bitmap that does not load stops the helper at the ASSERT, before any of this.
    static void useSkinDialog(frmQuarnel& main, FakePlatform& on, const std::string& path, Leave leave) {
        frmSkins dialog(main);
        // The answer to the file dialog is queued first, because cmdLoad_Click asks for it during
        // the call.
        on.fileChoices.push_back({path, 1});
        dialog.cmdLoad_Click();
        ASSERT_TRUE(dialog.SkinLoaded);
        if (leave == Leave::Apply) dialog.cmdApply_Click();
        if (leave != Leave::CloseBox) dialog.cmdCancel_Click();
        dialog.Form_Unload();
        main.DialogClosed();
    }

    TempFolder folder;
};

constexpr const char* kNight = "/skins/night.bmp";
constexpr const char* kDay = "/skins/day.bmp";
constexpr std::uint32_t kNightColour = 0xFF102030u;
constexpr std::uint32_t kDayColour = 0xFFE0D0C0u;

// A skin bitmap of one colour: a cell of the skin shows which bitmap it is.
PictureRef skinBitmap(std::uint32_t colour) {
    return makeSolidPicture(kSkinBitmapWidth, kSkinBitmapHeight, colour);
}

// The result is 0 when the button has no picture. Neither test colour is 0, so a missing skin
// cannot pass for one of them.
std::uint32_t buttonColour(const frmQuarnel& game) { return game.pictures.bmpButton() ? game.pictures.bmpButton()->at(0, 0) : 0; }

// Overwrites bytes in place and never grows the vector: `at` plus the number of values must stay
// within its size, and nothing here checks that.
void put(Bytes& bytes, std::size_t at, std::initializer_list<std::uint8_t> values) {
    std::copy(values.begin(), values.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// A name is stored as a two-byte length, low byte first, followed by its characters: "abc" becomes
// 03 00 61 62 63. The high byte is fixed at 0, so names here must stay under 256 bytes, and they
// are copied byte for byte, so they should be plain ASCII. A record is 128 bytes long, which
// leaves 126 for the text.
void putName(Bytes& bytes, std::size_t at, const std::string& name) {
    put(bytes, at, {static_cast<std::uint8_t>(name.size()), 0});
    std::copy(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at) + 2);
}

// A Beginner game with "Marks" on, skin 0, the statistics window shown with
// its 3BV figures, and a Beginner record of 12.3 seconds by "abc".
TEST_F(SettingsStartUpTest, ClosingWritesTheWorkedExampleByteForByte) {
    game.Form_Load();
    winBeginnerIn(123);
    ASSERT_TRUE(shown(WindowId::Congratulations));
    {
        // The dialog lives in a block of its own, so it is gone before the main window closes. The
        // record itself is stored by cmdOK_Click.
        frmCongratulations record(game);
        record.txtName.text = "abc";
        record.cmdOK_Click();
        record.Form_Unload();
    }
    // Each of these commands flips an option that starts off. Hide 3BV starts checked, so clicking
    // it once makes the figures visible.
    game.Marks_Click();
    game.mnuStatistics_Click();
    game.Statistics().mnuHide3BV_Click();

    game.Form_Unload();

    // Everything not set below must be zero, options that are off included. Numbers are 16 bits,
    // low byte first: an option that is on is -1, FF FF; the time 123 is 7B 00; and 9999, no
    // record yet, is 0F 27. Each value begins a 128-byte record, so Time1 at 1664 = 13 x 128 is
    // record 14.
    Bytes expected(kSettingsFileSize, 0);
    put(expected, 0, {0x08, 0x00});
    put(expected, 128, {0x08, 0x00});
    put(expected, 256, {0x0A, 0x00});
    put(expected, 384, {0xFF, 0xFF});
    put(expected, 1024, {0xFF, 0xFF});
    put(expected, 1280, {0xFF, 0xFF});
    put(expected, 1664, {0x7B, 0x00});
    put(expected, 1792, {0x0F, 0x27});
    put(expected, 1920, {0x0F, 0x27});
    putName(expected, 2048, "abc");
    putName(expected, 2176, "Anonymous");
    putName(expected, 2304, "Anonymous");
    EXPECT_EQ(fileBytes(settingsPath()), expected);
}

// With no file, the start falls back to Beginner, the Win 98 skin, all options off and no records,
// and does so without a message. Closing then creates a complete file holding those same values.
TEST_F(SettingsStartUpTest, FirstStartWithoutAFile) {
    game.Form_Load();

    EXPECT_TRUE(game.menu.Beginner.checked);
    EXPECT_EQ(game.BWidth, 8);
    EXPECT_EQ(game.BHeight, 8);
    EXPECT_EQ(game.NumMines, 10);
    EXPECT_TRUE(game.menu.Win98Skin.checked);
    EXPECT_EQ(game.pictures.bmpButton(), game.templates.win98[slotIndex(SkinSlot::Button)]);
    for (const MenuItem* option : {&game.menu.Marks, &game.menu.Zeros, &game.menu.mnuShowNumbers, &game.menu.mnuStatistics,
                                   &game.menu.AllowContinues, &game.menu.DebugCheat})
        EXPECT_FALSE(option->checked);
    EXPECT_FALSE(game.ClickUseful);
    EXPECT_FALSE(game.Show3BV);
    EXPECT_TRUE(game.Statistics().mnuHide3BV.checked);
    EXPECT_FALSE(game.Cheated);
    EXPECT_EQ(game.bestTimes[0].time, 9999);
    EXPECT_EQ(game.bestTimes[2].time, 9999);
    EXPECT_EQ(game.bestTimes[0].name, "Anonymous");
    EXPECT_EQ(game.bestTimes[2].name, "Anonymous");
    // Hidden while the settings are restored, shown at the very end.
    ASSERT_FALSE(platform.hidden.empty());
    EXPECT_EQ(platform.hidden.front(), WindowId::Main);
    ASSERT_FALSE(platform.shown.empty());
    EXPECT_EQ(platform.shown.back(), WindowId::Main);
    EXPECT_TRUE(game.controls.imgCell[cellIndex(0, 0)].shows(game.pictures.bmpButton()));
    EXPECT_TRUE(platform.messages.empty());

    game.Form_Unload();
    const Bytes bytes = fileBytes(settingsPath());
    EXPECT_EQ(bytes.size(), kSettingsFileSize);
    // The expected settings are built by hand and passed through validateSettings, so that their
    // unset times and names take the same defaults as settings read from a file. The whole
    // structure can then be compared at once.
    StoredSettings beginner;
    beginner.width = beginner.height = 8;
    beginner.mines = 10;
    validateSettings(beginner);
    EXPECT_EQ(readSettings(bytes), beginner);
}

// The first three numbers are what the file holds, and those with a trailing underscore are the
// board that must result. They differ when the stored size is refused and Beginner is started
// instead.
struct StoredSize {
    const char* name;
    int width, height, mines;
    MenuItem MainMenu::*level;
    int width_, height_, mines_;  // the board started
};

// ctest names each case after how GoogleTest prints its value, which for
// a plain struct is its bytes: print the case's name instead, so that
// name reads well and stays the same from build to build.
void PrintTo(const StoredSize& c, std::ostream* os) { *os << c.name; }

// Taking both bases gives each size the full start-up fixture, with a fresh folder and game, so no
// case sees a file stored by another.
class StoredSizeTest : public SettingsStartUpTest, public ::testing::WithParamInterface<StoredSize> {};

TEST_P(StoredSizeTest, StartsTheLevelOrBoard) {
    const StoredSize& c = GetParam();
    StoredSettings settings;
    settings.width = static_cast<std::int16_t>(c.width);
    settings.height = static_cast<std::int16_t>(c.height);
    settings.mines = static_cast<std::int16_t>(c.mines);
    store(settings);

    game.Form_Load();

    EXPECT_TRUE((game.menu.*c.level).checked);
    // Counting the checked levels catches a start that checks the right one but leaves another
    // checked as well.
    int levelsChecked = 0;
    for (const MenuItem* level : {&game.menu.Beginner, &game.menu.Intermediate, &game.menu.Expert, &game.menu.Custom})
        levelsChecked += level->checked ? 1 : 0;
    EXPECT_EQ(levelsChecked, 1);
    EXPECT_EQ(game.BWidth, c.width_);
    EXPECT_EQ(game.BHeight, c.height_);
    EXPECT_EQ(game.NumMines, c.mines_);
    // NumMines is only the number the game was told; this counts the mines actually laid.
    EXPECT_EQ(static_cast<int>(minesOnBoard().size()), c.mines_);
}

// The sizes sit on both sides of the limits. A width of 40 is accepted and 41 refused. 1520 mines
// on 1600 cells, exactly 95 percent, are accepted, while 61 on 64, just over 95 percent, are
// refused. Expert's numbers with width and height swapped make a custom board, so a level is
// matched on the exact size. The names become part of the test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StoredSizeTest,
    ::testing::Values(StoredSize{"expert", 30, 16, 99, &MainMenu::Expert, 30, 16, 99},
                      StoredSize{"intermediate", 16, 16, 40, &MainMenu::Intermediate, 16, 16, 40},
                      StoredSize{"sixteen_wide_thirty_high", 16, 30, 99, &MainMenu::Custom, 16, 30, 99},
                      StoredSize{"custom", 5, 7, 3, &MainMenu::Custom, 5, 7, 3},
                      StoredSize{"largest", 40, 40, 1520, &MainMenu::Custom, 40, 40, 1520},
                      StoredSize{"zero_by_zero_with_five_mines", 0, 0, 5, &MainMenu::Beginner, 8, 8, 10},
                      StoredSize{"too_wide", 41, 16, 99, &MainMenu::Beginner, 8, 8, 10},
                      StoredSize{"too_many_mines", 8, 8, 61, &MainMenu::Beginner, 8, 8, 10}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Each bad value is replaced by its own default and the rest of the start goes on. The time 0x2710
// is 10000, one above the highest accepted, and a length of 200 cannot fit in the 126 bytes a
// record has for text. Width and height are zero as well, which gives Beginner.
TEST_F(SettingsStartUpTest, DamagedRecordsStartWithDefaults) {
    Bytes bytes(kSettingsFileSize, 0);
    put(bytes, 512, {0x07, 0x00});        // skin 7
    put(bytes, 1664, {0x00, 0x00});       // Time1 0
    put(bytes, 1792, {0x10, 0x27});       // Time2 10000
    put(bytes, 2048, {0x00, 0x00});       // Name1 empty
    put(bytes, 2176, {0xC8, 0x00, 'x'});  // Name2 counting 200 bytes
    putFileBytes(settingsPath(), bytes);

    game.Form_Load();

    EXPECT_TRUE(game.menu.Win98Skin.checked);
    EXPECT_NE(game.pictures.bmpButton(), nullptr);
    EXPECT_EQ(game.bestTimes[0].time, 9999);
    EXPECT_EQ(game.bestTimes[1].time, 9999);
    EXPECT_EQ(game.bestTimes[0].name, "Anonymous");
    EXPECT_EQ(game.bestTimes[1].name, "Anonymous");
    EXPECT_TRUE(game.menu.Beginner.checked);
}

TEST_F(SettingsStartUpTest, AFileShorterThanNineteenRecordsKeepsWhatItHas) {
    StoredSettings settings;
    settings.width = 30;
    settings.height = 16;
    settings.mines = 99;
    settings.marks = -1;
    settings.skin = kSkinBlackWhite;
    settings.time1 = 55;
    Bytes bytes = writeSettings(settings);
    // Five records of 128 bytes leave 640: width, height, mines, marks and skin. The skin is thus
    // the last value to survive, and the time of 55 written above is cut off.
    bytes.resize(5 * kSettingsRecordSize);
    putFileBytes(settingsPath(), bytes);

    game.Form_Load();

    EXPECT_TRUE(game.menu.Expert.checked);
    EXPECT_TRUE(game.menu.Marks.checked);
    EXPECT_TRUE(game.menu.BlackWhite.checked);
    EXPECT_EQ(game.pictures.bmpButton(), game.templates.blackWhite[slotIndex(SkinSlot::Button)]);
    EXPECT_EQ(game.bestTimes[0].time, 9999) << "record 14 lies past the end";
    EXPECT_EQ(game.bestTimes[0].name, "Anonymous");
}

// Each option comes back through its own command, side effects included.
TEST_F(SettingsStartUpTest, OptionsAreRestoredByTheirCommands) {
    // An option that is on is stored as -1, all bits set, not as 1. All eight are on here, so one
    // left out by the restore shows up as a failed check below.
    StoredSettings settings;
    settings.width = settings.height = 8;
    settings.mines = 10;
    settings.marks = -1;
    settings.zeros = -1;
    settings.showNumbers = -1;
    settings.statistics = -1;
    settings.clickUseful = -1;
    settings.show3BV = -1;
    settings.allowContinues = -1;
    settings.showMines = -1;
    store(settings);

    game.Form_Load();

    for (const MenuItem* option : {&game.menu.Marks, &game.menu.Zeros, &game.menu.mnuShowNumbers, &game.menu.mnuStatistics,
                                   &game.menu.AllowContinues, &game.menu.DebugCheat})
        EXPECT_TRUE(option->checked);
    EXPECT_TRUE(game.ClickUseful);
    EXPECT_TRUE(game.Show3BV);
    EXPECT_TRUE(game.Statistics().mnuCountUseful.checked);
    EXPECT_FALSE(game.Statistics().mnuHide3BV.checked);
    EXPECT_EQ(game.pictures.bmpNum0(), game.templates.win98[slotIndex(SkinSlot::Num0)]) << "Zeros puts the 0 back";
    EXPECT_TRUE(game.ShowMines);
    for (const CellPos& mine : minesOnBoard()) EXPECT_TRUE(shows(mine.column, mine.row, SkinSlot::Mine));
    EXPECT_TRUE(game.Cheated) << "Allow continues and Show Mines make the first game ineligible";
    // The statistics window is up, at the screen's corner, before the main window.
    EXPECT_EQ(game.Statistics().left, 0);
    EXPECT_EQ(game.Statistics().top, 0);
    // Both searches run over the same list, so comparing the iterators compares the order in which
    // the windows were shown. A statistics window that was never shown gives the end of the list
    // and fails the comparison.
    const auto statistics = std::find(platform.shown.begin(), platform.shown.end(), WindowId::Statistics);
    const auto main = std::find(platform.shown.begin(), platform.shown.end(), WindowId::Main);
    EXPECT_LT(statistics, main);
    EXPECT_TRUE(std::find(platform.focused.begin(), platform.focused.end(), WindowId::Main) ==
                platform.focused.end())
        << "the hidden main window does not take the focus";
}

// What a player leaves is what the next start shows.
TEST_F(SettingsStartUpTest, EverythingComesBackAsItWasLeft) {
    game.Form_Load();
    game.Expert_Click();
    game.BlackWhite_Click();
    game.Marks_Click();
    game.Zeros_Click();
    game.mnuShowNumbers_Click();
    game.mnuStatistics_Click();
    game.Statistics().mnuCountUseful_Click();
    game.Statistics().mnuHide3BV_Click();
    game.AllowContinues_Click();
    game.DebugCheat_Click();
    // The records are set directly, without a win. Latin-1 has the letter in the first name, so it
    // must come back intact; the empty name tests the default.
    game.bestTimes[0].time = 80;
    game.bestTimes[0].name = "Zoë";
    game.bestTimes[2].time = 1234;
    game.bestTimes[2].name = "";
    game.Form_Unload();
    ASSERT_TRUE(platform.messages.empty());

    FakePlatform nextPlatform;
    nextPlatform.settingsDir = platform.settingsDir;
    frmQuarnel next(nextPlatform);
    next.templates = game.templates;
    next.Form_Load();

    // Comparing two captures covers every stored field at once, so an option that is saved but not
    // restored, or the reverse, fails here even without a check of its own.
    StoredSettings expected = captureSettings(game);
    expected.name3 = "Anonymous";  // an empty name reads back as "Anonymous"
    EXPECT_EQ(captureSettings(next), expected);
    EXPECT_TRUE(next.menu.Expert.checked);
    EXPECT_TRUE(next.menu.BlackWhite.checked);
    EXPECT_FALSE(next.Statistics().mnuHide3BV.checked);
}

TEST_F(SettingsStartUpTest, StoredCustomSkinIsLoadedWithoutADialog) {
    auto bitmap = std::make_shared<Picture>();
    bitmap->width = kSkinBitmapWidth;
    bitmap->height = kSkinBitmapHeight;
    bitmap->pixels.assign(static_cast<std::size_t>(kSkinBitmapWidth) * kSkinBitmapHeight, 0xFF102030u);
    platform.pictures.push_back({"/skins/night.bmp", bitmap});
    StoredSettings settings;
    settings.skin = kSkinCustom;
    settings.skinPath = "/skins/night.bmp";
    store(settings);

    game.Form_Load();

    EXPECT_TRUE(game.menu.Skins.checked);
    EXPECT_FALSE(game.menu.Win98Skin.checked);
    EXPECT_EQ(game.strSkinPath, "/skins/night.bmp");
    ASSERT_NE(game.pictures.bmpButton(), nullptr);
    EXPECT_EQ(game.pictures.bmpButton()->at(0, 0), 0xFF102030u);
    EXPECT_TRUE(platform.fileRequests.empty());

    // Back to a built-in skin: the path is not kept.
    game.Win95Skin_Click();
    game.Form_Unload();
    EXPECT_EQ(stored().skin, kSkinWin95);
    const Bytes bytes = fileBytes(settingsPath());
    // Bytes 640 to 767 are record 6, the skin path. The whole record is checked rather than the
    // path it reads as, so no remains of the old path may stay behind.
    EXPECT_TRUE(std::all_of(bytes.begin() + 640, bytes.begin() + 768, [](std::uint8_t b) { return b == 0; }));
}

// A bitmap loaded and not applied leaves the file exactly as a run without
// the dialog leaves it, and the next start shows the skin the player kept.
TEST_F(SettingsStartUpTest, OnlyApplyChangesTheSkinTheFileKeeps) {
    platform.pictures = {{kNight, skinBitmap(kNightColour)}, {kDay, skinBitmap(kDayColour)}};
    struct Case {
        const char* name;
        std::int16_t skin;  // in use when the dialog opens: night.bmp, or black and white
        Leave leave;
    };
    const Case cases[] = {
        {"custom skin, Cancel", kSkinCustom, Leave::Cancel},
        {"custom skin, close box", kSkinCustom, Leave::CloseBox},
        {"black and white, Cancel", kSkinBlackWhite, Leave::Cancel},
        {"black and white, close box", kSkinBlackWhite, Leave::CloseBox},
        {"custom skin, Apply", kSkinCustom, Leave::Apply},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings settings;
        settings.skin = c.skin;
        if (c.skin == kSkinCustom) settings.skinPath = kNight;
        store(settings);
        // This start and close, with no dialog, gives the bytes to compare with. The stored file
        // itself would not do: its size is left unset and a run writes it back as the 8 by 8 board
        // with 10 mines. The temporary run is destroyed at the end of the statement.
        startAgain()->game.Form_Unload();
        const Bytes leftAlone = fileBytes(settingsPath());

        {
            const auto run = startAgain();
            useSkinDialog(run->game, run->platform, kDay, c.leave);
            // For black and white the stored path is empty, so after Cancel or the close box the
            // main window must still have an empty path, although a bitmap was loaded in the
            // dialog.
            EXPECT_EQ(run->game.strSkinPath, c.leave == Leave::Apply ? kDay : settings.skinPath);
            run->game.Form_Unload();
        }
        const Bytes written = fileBytes(settingsPath());

        const auto next = startAgain();
        if (c.leave == Leave::Apply) {
            // This also shows that the byte comparison further down can tell a changed skin from a
            // kept one.
            EXPECT_NE(written, leftAlone);
            EXPECT_EQ(stored().skin, kSkinCustom);
            EXPECT_EQ(stored().skinPath, kDay);
            EXPECT_EQ(buttonColour(next->game), kDayColour);
            continue;
        }
        EXPECT_EQ(stored().skin, c.skin);
        EXPECT_EQ(stored().skinPath, settings.skinPath);
        // The two fields checked before this say what went wrong; this one covers all the other
        // records too.
        EXPECT_EQ(written, leftAlone);
        if (c.skin == kSkinCustom) {
            EXPECT_TRUE(next->game.menu.Skins.checked);
            EXPECT_EQ(buttonColour(next->game), kNightColour);
        } else {
            EXPECT_TRUE(next->game.menu.BlackWhite.checked);
            EXPECT_EQ(next->game.pictures.bmpButton(), game.templates.blackWhite[slotIndex(SkinSlot::Button)]);
        }
    }
}

// A stored custom skin the start cannot use is shown as Win 98 with its
// message, and is still the one stored at exit: once its bitmap is back, the
// next start shows it.
TEST_F(SettingsStartUpTest, AStoredCustomSkinThatCannotBeUsedIsTriedAgainAtTheNextStart) {
    struct Case {
        const char* name;
        PictureRef bitmap;  // what the stored path holds at the first start
        const char* message;
    };
    // A null bitmap means that the platform serves nothing at the path. The other case swaps width
    // and height, so the picture has the right number of pixels and only its shape is wrong.
    const Case cases[] = {
        {"missing", nullptr, "The file /skins/night.bmp cannot be read as a picture."},
        {"wrong size", makeSolidPicture(kSkinBitmapHeight, kSkinBitmapWidth, kNightColour),
         "Bitmap is not correct size.\nDimensions must be 122 by 144."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As a run that used the skin left the file.
        platform.pictures = {{kNight, skinBitmap(kNightColour)}};
        StoredSettings settings;
        settings.skin = kSkinCustom;
        settings.skinPath = kNight;
        store(settings);
        startAgain()->game.Form_Unload();
        // These are the bytes left by a run that could show the skin. The failed start below must
        // leave exactly the same ones, so the fallback to Win 98 may not show in the file.
        const Bytes usedSkin = fileBytes(settingsPath());

        platform.pictures.clear();
        if (c.bitmap) platform.pictures.push_back({kNight, c.bitmap});
        {
            const auto run = startAgain();
            // The count is asserted before the first message is read, because indexing an empty
            // list would be undefined. One message, not two, is also part of what is tested.
            ASSERT_EQ(run->platform.messages.size(), 1u);
            EXPECT_EQ(run->platform.messages[0].text, c.message);
            EXPECT_TRUE(run->game.menu.Win98Skin.checked);
            EXPECT_FALSE(run->game.menu.Skins.checked);
            EXPECT_EQ(run->game.pictures.bmpButton(), game.templates.win98[slotIndex(SkinSlot::Button)]);
            run->game.Form_Unload();
        }
        EXPECT_EQ(stored().skin, kSkinCustom);
        EXPECT_EQ(stored().skinPath, kNight);
        EXPECT_EQ(fileBytes(settingsPath()), usedSkin);

        platform.pictures = {{kNight, skinBitmap(kNightColour)}};
        const auto back = startAgain();
        EXPECT_TRUE(back->platform.messages.empty());
        EXPECT_TRUE(back->game.menu.Skins.checked);
        EXPECT_EQ(buttonColour(back->game), kNightColour);
    }
}

// The kept custom skin lasts until the player picks a skin, Win 98 included,
// though it is already checked; a dialog closed without Apply picks none.
TEST_F(SettingsStartUpTest, PickingASkinReplacesTheKeptCustomSkin) {
    // `pick` is what the player does between start and close; `skin` and `path` are what the file
    // must hold afterwards. A built-in skin goes with an empty path, so the kept path must go
    // along with the kept choice.
    struct Case {
        const char* name;
        std::function<void(frmQuarnel&, FakePlatform&)> pick;
        std::int16_t skin;
        std::string path;
    };
    const Case cases[] = {
        {"nothing", [](frmQuarnel&, FakePlatform&) {}, kSkinCustom, kNight},
        {"dialog cancelled", [](frmQuarnel& g, FakePlatform& p) { useSkinDialog(g, p, kDay, Leave::Cancel); },
         kSkinCustom, kNight},
        {"Win 98", [](frmQuarnel& g, FakePlatform&) { g.Win98Skin_Click(); }, kSkinWin98, ""},
        {"Win 95", [](frmQuarnel& g, FakePlatform&) { g.Win95Skin_Click(); }, kSkinWin95, ""},
        {"black and white", [](frmQuarnel& g, FakePlatform&) { g.BlackWhite_Click(); }, kSkinBlackWhite, ""},
        {"another custom skin", [](frmQuarnel& g, FakePlatform& p) { useSkinDialog(g, p, kDay, Leave::Apply); },
         kSkinCustom, kDay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoredSettings settings;
        settings.skin = kSkinCustom;
        settings.skinPath = kNight;
        store(settings);
        // Only day.bmp is served, so every run starts on Win 98 while still holding the path of
        // night.bmp, and the dialog cases have a bitmap they can load.
        platform.pictures = {{kDay, skinBitmap(kDayColour)}};  // night.bmp is gone
        {
            const auto run = startAgain();
            ASSERT_TRUE(run->game.menu.Win98Skin.checked);
            c.pick(run->game, run->platform);
            run->game.Form_Unload();
        }
        EXPECT_EQ(stored().skin, c.skin);
        EXPECT_EQ(stored().skinPath, c.path);
    }
}

// The editor turns Show Mines on for itself. If the settings were saved while it was still open,
// that would be stored as the player's choice, and the next start would show the mines and count
// its first game as cheated.
TEST_F(SettingsStartUpTest, ClosingLeavesTheEditorBeforeSaving) {
    game.Form_Load();
    game.Edit_Click();
    ASSERT_TRUE(game.menu.DebugCheat.checked);
    game.Form_Unload();
    EXPECT_FALSE(game.EditMode);
    EXPECT_EQ(stored().showMines, 0);
}

// The platform is asked to close all eight windows although none of them was opened here. The
// lists are compared whole, so a window added to or moved within the closing sequence has to be
// changed here too.
TEST_F(SettingsStartUpTest, ClosingClosesEveryOtherWindowNewRecordBeforeBestTimes) {
    game.Form_Load();
    game.Form_Unload();
    EXPECT_EQ(platform.closed,
              (std::vector<WindowId>{WindowId::About, WindowId::Congratulations, WindowId::BestTimes,
                                     WindowId::Custom, WindowId::Search3BV, WindowId::Skins,
                                     WindowId::Statistics, WindowId::History}));
}

TEST_F(SettingsStartUpTest, ASettingsFileThatCannotBeWrittenIsReportedOnce) {
    game.Form_Load();
    putFileBytes(folder.file("blocked"), Bytes(3, 0));
    // A plain file now stands where the folder should be, so nothing can be created below it. The
    // switch comes after Form_Load, so the start finds a usable folder and the one message can
    // only come from the close.
    platform.settingsDir = folder.file("blocked");

    game.Form_Unload();

    ASSERT_EQ(platform.messages.size(), 1u);
    const auto& message = platform.messages[0];
    EXPECT_NE(message.text.find(folder.file("blocked/quarnel.cfg")), std::string::npos) << message.text;
    EXPECT_NE(message.text.find("could not be saved"), std::string::npos) << message.text;
    EXPECT_EQ(message.buttons, MessageButtons::OK);
    EXPECT_EQ(message.title, "Quarnel");
    EXPECT_EQ(platform.closed.size(), 8u) << "the program still closes";
}

// The writer passed in puts 1000 bytes into the file it is given and then reports failure. The
// settings file must still hold the old bytes, so new settings have to be written to a different
// file and may take the old one's place only once they are complete.
TEST_F(SettingsStartUpTest, AWriteThatFailsPartWayKeepsThePreviousFile) {
    StoredSettings previous;
    previous.time1 = 77;
    previous.name1 = "old";
    store(previous);
    const Bytes before = fileBytes(settingsPath());
    StoredSettings next = previous;
    next.time1 = 66;

    SettingsSession session;
    saveSettings(platform, session, next, [](std::FILE* file, std::span<const std::uint8_t> bytes) {
        std::fwrite(bytes.data(), 1, 1000, file);  // then the disk is full
        return false;
    });

    EXPECT_EQ(fileBytes(settingsPath()), before);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(readSettings(fileBytes(settingsPath())).time1, 77);
}

// Told before the play, not after it, and only once.
TEST_F(SettingsStartUpTest, AFolderThatCannotBeUsedIsReportedAtStartUp) {
    // A folder cannot be made below a plain file, and the system's own reason for that, "Not a
    // directory", is expected in the message.
    putFileBytes(folder.file("a-file"), Bytes(3, 0));
    const struct {
        const char* name;
        std::string settingsDir;
        std::string message;
    } cases[] = {
        {"no folder", "",
         "Your options and best times cannot be saved: there is no folder in which they can be kept."},
        {"under a file", folder.file("a-file/quarnel"),
         "The folder " + folder.file("a-file/quarnel") +
             " could not be created: Not a directory. Your options and best times will not be saved."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own platform and game, because what is tested is one message over a
        // whole run: a shared platform would carry the first case's message into the second.
        FakePlatform run;
        run.settingsDir = c.settingsDir;
        frmQuarnel next(run);
        next.templates = game.templates;
        next.Form_Load();
        EXPECT_TRUE(next.menu.Beginner.checked);
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_EQ(run.messages[0].text, c.message);
        next.bestTimes[0].time = 55;  // a record's save, then the close: nothing more to say
        next.SaveSettings();
        next.Form_Unload();
        EXPECT_EQ(run.messages.size(), 1u);
    }
}

// The file is read right after the dialog's OK, with the main window still open, so it is the
// dialog that has to start the save.
TEST_F(SettingsStartUpTest, ARecordIsInTheFileAsSoonAsItIsStored) {
    game.Form_Load();
    winBeginnerIn(87);
    {
        frmCongratulations record(game);
        record.txtName.text = "Quick";
        record.cmdOK_Click();
    }
    // No close: a kill now loses nothing.
    EXPECT_EQ(stored().time1, 87);
    EXPECT_EQ(stored().name1, "Quick");
    EXPECT_TRUE(platform.messages.empty());
}

// A bitmap whose path the record cannot hold (too long, letters Latin-1
// lacks) is copied beside the settings file, and the copy is stored.
TEST_F(SettingsStartUpTest, ASkinPathTooLongOrForeignIsStoredAsACopy) {
    // The two folder names and the file name alone take 60 + 1 + 60 + 10 = 131 bytes, more than
    // the 128 of a record, wherever the temporary folder is. Each part stays well below the usual
    // limit of 255 bytes for one name. The second path is refused for its letters, not its length.
    const std::string deep = folder.file(std::string(60, 'd') + "/" + std::string(60, 'e')) + "/night.bmp";
    const std::string cyrillic = folder.file("Обои") + "/ночь.bmp";
    // These bytes need not be a real bitmap: the platform serves the picture by its path, while
    // the copy is made from the file on disk. Both therefore have to exist under the same path.
    const Bytes bitmap = {'B', 'M', 1, 2, 3, 4, 5};
    for (const std::string& path : {deep, cyrillic}) {
        SCOPED_TRACE(path);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        putFileBytes(path, bitmap);
        platform.pictures = {{path, skinBitmap(kNightColour)}};
        // Default settings clear the custom skin and path left by the previous path's round, so
        // the copy found below comes from this one.
        store(StoredSettings{});
        {
            const auto run = startAgain();
            useSkinDialog(run->game, run->platform, path, Leave::Apply);
            run->game.Form_Unload();
        }
        const std::string copy = stored().skinPath;
        EXPECT_EQ(stored().skin, kSkinCustom);
        EXPECT_EQ(std::filesystem::path(copy).parent_path(), folder.path());
        EXPECT_TRUE(copy.find("/skin-") != std::string::npos) << copy;
        EXPECT_EQ(fileBytes(copy), bitmap);

        // Only the copy is served now, so a start that still asked for the original path would
        // fall back to Win 98 and fail.
        platform.pictures = {{copy, skinBitmap(kNightColour)}};
        const auto next = startAgain();
        EXPECT_TRUE(next->game.menu.Skins.checked);
        EXPECT_EQ(buttonColour(next->game), kNightColour);
    }
}

// The two folders of an installed game: the program's (settings there while
// it can be written) and the user's own.
class SettingsFoldersTest : public SettingsStartUpTest {
protected:
    // Only the program folder is created. The user folder is named but does not exist yet, so a
    // save that goes there has to make it first. `settingsDir` stands for the platform's decision
    // on where settings live: tests point it at `user` to act as if the program folder were
    // read-only.
    SettingsFoldersTest() {
        std::filesystem::create_directories(program);
        platform.folder = program;
        platform.settingsDir = program;
        platform.setUserSettingsFolder(user);
    }
    static StoredSettings withRecord(std::int16_t tenths, const char* holder) {
        StoredSettings settings;
        settings.time1 = tenths;
        settings.name1 = holder;
        return settings;
    }
    // Start-up chooses between the two files by their age, so the file's time is set back by hand.
    // This fixes which one is newer without waiting and whatever order they were written in.
    static void putSettings(const std::string& path, const StoredSettings& settings, int secondsAgo) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        putFileBytes(path, writeSettings(settings));
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::seconds(secondsAgo));
    }
    static StoredSettings storedIn(const std::string& path) { return readSettings(fileBytes(path)); }
    // Unlike startAgain, this sets up both folders and lets the test choose where the settings
    // live. It passes on no bitmaps, so it suits tests without a custom skin.
    std::unique_ptr<Run> startIn(const std::string& settingsDir) const {
        auto run = std::make_unique<Run>();
        run->platform.folder = program;
        run->platform.settingsDir = settingsDir;
        run->platform.setUserSettingsFolder(user);
        run->game.templates = game.templates;
        run->game.Form_Load();
        return run;
    }

    // The order matters: the two file paths are built from the two folders, and members are
    // initialised in the order they are declared. `folder` belongs to the base class and is ready
    // before them.
    const std::string program = folder.file("program");
    const std::string user = folder.file("user");
    const std::string programFile = program + "/quarnel.cfg";
    const std::string userFile = user + "/quarnel.cfg";
};

// Which file start-up reads when the program's folder can be written (the
// settings live there) and when it cannot (they live in the user's). The
// program folder's file has the Beginner record 10.0 s, the user's the
// Intermediate one 20.0 s, and each has an option of its own.
TEST_F(SettingsFoldersTest, StartUpReadsTheNewerFileAndWritesWhereTheSettingsLive) {
    struct Case {
        const char* name;
        bool programWritable;
        int programAge, userAge;  // seconds; -1 no file
        bool readsUser;
        // The records written: those read, and those the written file held
        // when it was not the one read (the better of the two, level by level).
        std::int16_t time1, time2;
    };
    // In the second case the user's file is read, with 200 for Intermediate, and the program's
    // file is written, which still holds 100 for Beginner, so both end up in it. In the fifth the
    // user's file is both read and written, so the program's 100 never comes in. The last is the
    // second turned round: the program's file is read and the user's 200 is kept.
    const Case cases[] = {
        {"writable, only its own file", true, 50, -1, false, 100, kNoBestTime},
        {"writable, the user's file newer", true, 50, 10, true, 100, 200},
        {"writable, its own file newer", true, 10, 50, false, 100, kNoBestTime},
        {"read-only, first run in the user folder", false, 50, -1, false, 100, kNoBestTime},
        {"read-only, the user's file newer", false, 50, 10, true, kNoBestTime, 200},
        {"read-only, its file newer", false, 10, 50, false, 100, 200},
    };
    // Each file has one option that the other lacks, Marks here and Zeros in the user's, so the
    // menu shows which file was read. The options come from that file alone, while records may
    // come from both.
    StoredSettings programSettings = withRecord(100, "Program");
    programSettings.marks = -1;
    StoredSettings userSettings;
    userSettings.time2 = 200;
    userSettings.name2 = "User";
    userSettings.zeros = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed first, because a save in the previous case would otherwise count
        // as an existing file in this one. Removing a file that is not there is not an error.
        std::filesystem::remove(programFile);
        std::filesystem::remove(userFile);
        if (c.programAge >= 0) putSettings(programFile, programSettings, c.programAge);
        if (c.userAge >= 0) putSettings(userFile, userSettings, c.userAge);
        const Bytes programBefore = fileBytes(programFile);

        const auto run = startIn(c.programWritable ? program : user);
        EXPECT_EQ(run->game.menu.Marks.checked, !c.readsUser);
        EXPECT_EQ(run->game.menu.Zeros.checked, c.readsUser);
        EXPECT_TRUE(run->platform.messages.empty());
        run->game.Expert_Click();
        run->game.Form_Unload();

        const StoredSettings written = storedIn(c.programWritable ? programFile : userFile);
        EXPECT_EQ(written.width, 30);
        EXPECT_EQ(written.zeros != 0, c.readsUser);
        EXPECT_EQ(written.time1, c.time1);
        EXPECT_EQ(written.time2, c.time2);
        if (!c.programWritable) {
            EXPECT_EQ(fileBytes(programFile), programBefore) << "never written";
        }
    }
}

// The save follows the platform to the user's folder and says where; the
// next start, with the program folder writable again, reads that newer file.
TEST_F(SettingsFoldersTest, AProgramFolderThatTurnsReadOnlySendsTheSaveToTheUserFolder) {
    // The file is made a minute old so that the one saved to the user folder later in this test is
    // clearly the newer.
    putSettings(programFile, withRecord(100, "Old"), 60);
    const Bytes before = fileBytes(programFile);
    game.Form_Load();
    game.Expert_Click();
    platform.settingsDir = user;  // chmod a-w on the program folder
    game.Form_Unload();

    EXPECT_EQ(fileBytes(programFile), before);
    EXPECT_EQ(storedIn(userFile).width, 30);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "The folder " + program +
                                             " can no longer be written, so your options and best times are "
                                             "saved in " +
                                             userFile + " instead.");

    const auto next = startIn(program);
    EXPECT_TRUE(next->game.menu.Expert.checked);
    EXPECT_TRUE(next->platform.messages.empty());
}

// A write that fails where the settings live goes to the user's folder, and
// so does every later one.
TEST_F(SettingsFoldersTest, AFailedWriteGoesToTheUserFolderAndSaysWhere) {
    putSettings(programFile, withRecord(100, "Old"), 60);
    const Bytes before = fileBytes(programFile);
    game.Form_Load();
    StoredSettings live = captureSettings(game);
    live.time2 = 44;
    // The counter makes only the first write fail, the one in the program folder; the second, in
    // the user folder, goes through the normal writer. Setting errno matters because the message
    // takes its reason from it.
    int writes = 0;
    const auto fullDisk = [&writes](std::FILE* file, std::span<const std::uint8_t> bytes) {
        if (++writes > 1) return writeAllBytes(file, bytes);
        errno = ENOSPC;
        return false;
    };

    // The save counts as successful because the settings did reach a file, if not the first
    // choice. It is given the game's own session, so the move to the user folder is remembered for
    // the close below.
    EXPECT_TRUE(saveSettings(platform, game.SettingsFile, live, fullDisk));

    EXPECT_EQ(fileBytes(programFile), before);
    EXPECT_EQ(storedIn(userFile).time2, 44);
    EXPECT_EQ(storedIn(userFile).time1, 100) << "the records read go along";
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Your options and best times could not be saved in " + programFile +
                                             ": No space left on device. They are saved in " + userFile +
                                             " instead.");
    // The close uses the normal writer, and the program folder would accept it again. The settings
    // must still go to the user folder, without a second message.
    game.Expert_Click();
    game.Form_Unload();
    EXPECT_EQ(storedIn(userFile).width, 30);
    EXPECT_EQ(fileBytes(programFile), before);
    EXPECT_EQ(platform.messages.size(), 1u);
}

// The file is left exactly as it was, the player is told at start-up where
// the settings go instead, and they go there.
TEST_F(SettingsFoldersTest, ASettingsFileThatCannotBeReadIsNeverWrittenOver) {
    struct Case {
        const char* name;
        ChildUser as;
        std::function<void()> make;  // puts the unreadable thing at programFile
        const char* reason;
    };
    const Bytes record = writeSettings(withRecord(42, "Kept"));
    const Case cases[] = {
        {"no read permission, as an ordinary user", ChildUser::Ordinary,
         [&] {
             putFileBytes(programFile, record);
             std::filesystem::permissions(programFile, std::filesystem::perms::none);
         },
         "Permission denied"},
        {"a folder", ChildUser::Same, [&] { std::filesystem::create_directory(programFile); }, "Is a directory"},
        {"a named pipe", ChildUser::Same, [&] { ASSERT_EQ(::mkfifo(programFile.c_str(), 0666), 0); }, "pipe"},
    };
    // The child may be an ordinary user: it must be able to make the user folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    // Permissions for all let the ordinary user enter the folder, and also replace files in it. If
    // the program file stays as it was, that is the game's doing and not the folder's.
    std::filesystem::permissions(program, std::filesystem::perms::all);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(programFile);
        std::filesystem::remove_all(user);
        c.make();
        // The `struct` keyword is needed because a function has the same name. lstat looks at the
        // entry without opening it, which matters for the pipe: opening one to read can wait for
        // ever for a writer.
        struct stat before {};
        ASSERT_EQ(::lstat(programFile.c_str(), &before), 0);

        // The game runs in another process so that it can do so as an ordinary user; permissions
        // would not stop the superuser from reading. Failed checks in the child would not count in
        // this process, so it returns a text instead, and the parent checks that.
        const ChildResult child = runInChild(
            [&]() -> std::string {
                const auto run = startIn(program);
                const auto& messages = run->platform.messages;
                if (messages.size() != 1) return "messages at start-up: " + std::to_string(messages.size());
                const std::string text = messages[0].text;
                run->game.Marks_Click();
                run->game.Form_Unload();
                if (messages.size() != 1) return "a message at the close: " + messages.back().text;
                return "told: " + text;
            },
            c.as);
        if (child.skipped) GTEST_SKIP() << "cannot run as an ordinary user here";
        ASSERT_TRUE(child.exited) << describe(child);
        const std::string told = child.report;
        // Finding the text at position 0 means that the report starts with it. Any other report
        // from the child, such as a wrong number of messages, fails here and is printed.
        EXPECT_EQ(told.rfind("told: The settings file " + programFile + " cannot be read: ", 0), 0u) << told;
        EXPECT_NE(told.find(c.reason), std::string::npos) << told;
        EXPECT_NE(told.find("kept in " + userFile + " instead."), std::string::npos) << told;

        struct stat after {};
        ASSERT_EQ(::lstat(programFile.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // A save that put a new file in place of the old one would leave the same name with a
        // different inode number, so equal numbers show that the entry itself was kept.
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced";
        // Only the regular file has contents to compare; a folder has none, and reading the pipe
        // could block.
        if (S_ISREG(before.st_mode)) {
            EXPECT_EQ(fileBytes(programFile), record);
        }
        // Marks is off by default and the child turned it on, so a value other than 0 can only
        // come from the child's save at the close.
        EXPECT_NE(storedIn(userFile).marks, 0) << "the settings went to the user's folder";
        std::filesystem::permissions(programFile, std::filesystem::perms::owner_all);
    }
}

}  // namespace
}  // namespace quarnel::testing

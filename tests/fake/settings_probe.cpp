/*
 * Feeds bytes through the settings reader and starts a game from the result, collecting each
 * broken rule as a line of text. The settings are checked first by themselves, then against the
 * started game's board, menus, best times and statistics window. After one click the game's state
 * is captured again and must survive being written and read. The order counts: the comparison with
 * the stored settings has to come before the click.
 */
#include "fake/settings_probe.h"

#include "analysis/statistics.h"
#include "engine/skin_slots.h"
#include "fake/fake_platform.h"
#include "input/main_form.h"
#include "input/settings_state.h"
#include "platform/text_encoding.h"
#include "storage/settings_format.h"

namespace quarnel::testing {

namespace {

class Problems {
public:
    // A failed check is noted and the run goes on, so one input can report several problems.
    void check(bool holds, const char* what) {
        if (!holds) list.emplace_back(what);
    }
    std::vector<std::string> list;
};

// Gives each slot its own colour, counted up from `base`. The bases used below lie 0x10000 apart,
// so the three sets share no colour as long as a set has no more slots than that.
SkinPictures templateSet(std::uint32_t base) {
    SkinPictures pictures;
    const auto& table = skinSlotTable();
    for (std::size_t i = 0; i < kSkinSlotCount; ++i)
        pictures[i] = makeSolidPicture(table[i].width, table[i].height, base + static_cast<std::uint32_t>(i));
    return pictures;
}

// Built at the first call and shared by later runs; each game is given a copy or reads it through
// a const reference.
const BuiltInSkins& templates() {
    static const BuiltInSkins skins{templateSet(0xFF010000u), templateSet(0xFF020000u), templateSet(0xFF030000u)};
    return skins;
}

// The limit applies to the encoded bytes, not to the UTF-8 text: "é" is two bytes in UTF-8 but one
// in Latin-1. Text that cannot be encoded exactly fails whatever its length.
bool fitsATextRecord(const std::string& text) {
    const Latin1Text encoded = latin1FromUtf8(text);
    return encoded.exact && encoded.bytes.size() <= kSettingsTextLimit;
}

bool isFlag(std::int16_t value) { return value == 0 || value == -1; }

void checkSettings(Problems& p, const StoredSettings& s) {
    // All three zero together stand for "no stored size" and are exempt from the ranges. A width
    // of 0 with a height of 8 is not that case and fails the check of the sides.
    const bool missing = s.width == 0 && s.height == 0 && s.mines == 0;
    p.check(missing || (s.width >= 1 && s.width <= 40 && s.height >= 1 && s.height <= 40),
            "a stored side outside 1 to 40");
    p.check(missing || (s.mines >= 0 && s.mines <= mostMines(s.width, s.height)), "stored mines beyond 95 %");
    p.check(s.skin >= kSkinWin98 && s.skin <= kSkinCustom, "skin number outside 0 to 3");
    // With one of the other skins chosen, a path left in the settings is a broken rule.
    p.check(s.skin == kSkinCustom || s.skinPath.empty(), "a skin path without the custom skin");
    for (const std::int16_t flag : {s.zeros, s.showNumbers, s.statistics, s.clickUseful, s.show3BV,
                                    s.allowContinues, s.showMines})
        p.check(isFlag(flag), "a flag neither -1 nor 0");
    for (const std::int16_t time : {s.time1, s.time2, s.time3})
        p.check(time >= 1 && time <= kNoBestTime, "a time outside 1 to 9999");
    for (const std::string* name : {&s.name1, &s.name2, &s.name3}) {
        p.check(!name->empty(), "an empty name");
        p.check(fitsATextRecord(*name), "a name that does not fit its record");
    }
    p.check(fitsATextRecord(s.skinPath), "a path that does not fit its record");
}

void checkBoard(Problems& p, const frmQuarnel& game) {
    p.check(game.BWidth >= 1 && game.BWidth <= 40 && game.BHeight >= 1 && game.BHeight <= 40,
            "board side outside 1 to 40");
    // The sides bound the loops that read the board below, so a bad size ends the check here
    // instead of reading cells by it.
    if (!(game.BWidth >= 1 && game.BWidth <= 40 && game.BHeight >= 1 && game.BHeight <= 40)) return;
    p.check(game.NumMines >= 0 && game.NumMines <= mostMines(game.BWidth, game.BHeight), "mines beyond 95 %");
    int mines = 0;
    for (int c = 0; c < game.BWidth; ++c)
        for (int r = 0; r < game.BHeight; ++r) {
            const int value = game.grids.Board(c, r);
            if (value == kMine)
                ++mines;
            else
                p.check(value >= 0 && value <= 8, "cell value neither 0 to 8 nor a mine");
        }
    // Counted from the cells themselves, so a mine lost or dealt twice shows up even when NumMines
    // is within its limit.
    p.check(mines == game.NumMines, "mines on the board differ from NumMines");
}

void checkStartedGame(Problems& p, frmQuarnel& game, const testing::FakePlatform& platform,
                      const StoredSettings& s) {
    checkBoard(p, game);
    // Each checked item adds one: a sum of 0 means no level is marked, 2 means that two are.
    const int levels = game.menu.Beginner.checked + game.menu.Intermediate.checked + game.menu.Expert.checked + game.menu.Custom.checked;
    p.check(levels == 1, "not exactly one level checked");
    const bool missing = s.width == 0 && s.height == 0 && s.mines == 0;
    // Without a stored size the game must fall back to 8 by 8 with 10 mines; otherwise the stored
    // numbers must arrive unchanged.
    if (missing)
        p.check(game.menu.Beginner.checked && game.BWidth == 8 && game.BHeight == 8 && game.NumMines == 10,
                "a missing size did not start Beginner");
    else
        p.check(game.BWidth == s.width && game.BHeight == s.height && game.NumMines == s.mines,
                "the stored board was not started");
    const int skins = game.menu.Win98Skin.checked + game.menu.Win95Skin.checked + game.menu.BlackWhite.checked + game.menu.Skins.checked;
    p.check(skins == 1, "not exactly one skin checked");
    for (std::size_t i = 0; i < kSkinSlotCount; ++i)
        p.check(game.slot(static_cast<SkinSlot>(i)) != nullptr, "a skin slot without a picture");
    p.check(game.menu.Marks.checked == (s.marks != 0), "Marks not restored");
    p.check(game.menu.mnuStatistics.checked == (s.statistics != 0), "statistics window not restored");
    p.check(game.Show3BV == (s.show3BV != 0), "Show3BV not restored");
    p.check(game.ClickUseful == (s.clickUseful != 0), "ClickUseful not restored");
    p.check(game.statisticsExists(), "no statistics window after start-up");
    // The window's menus are looked at only when it exists; its absence has already been noted.
    if (game.statisticsExists()) {
        // This menu item hides what Show3BV shows, so the two must be opposites.
        p.check(game.Statistics().mnuHide3BV.checked == !game.Show3BV, "Hide 3BV disagrees with Show3BV");
        p.check(game.Statistics().mnuCountUseful.checked == bool(game.ClickUseful),
                "Only count useful clicks disagrees with ClickUseful");
    }
    p.check(game.bestTimes[0].time == s.time1 && game.bestTimes[1].time == s.time2 && game.bestTimes[2].time == s.time3, "times not restored");
    p.check(game.bestTimes[0].name == s.name1 && game.bestTimes[1].name == s.name2 && game.bestTimes[2].name == s.name3, "names not restored");
    // The only message start-up can give is the Custom Skin dialog's about
    // a bitmap it cannot use (the fake serves none).
    p.check(platform.messages.size() <= (s.skin == kSkinCustom ? 1u : 0u), "an unexpected message at start-up");
}

}  // namespace

std::vector<std::string> settingsStartUpProblems(std::span<const std::uint8_t> bytes) {
    Problems p;
    const StoredSettings settings = readSettings(bytes);
    checkSettings(p, settings);
    // Compares two results of reading, not the raw bytes: input that the reader had to correct
    // need not be written back as it came, but the corrected settings must be stable.
    p.check(readSettings(writeSettings(settings)) == settings, "checked settings do not survive a write");

    // Made anew for each input with the default seed, so no messages or random state carry over
    // from an earlier run.
    FakePlatform platform;
    frmQuarnel game(platform);
    game.templates = templates();
    // The start-up's restoring steps, then its last step.
    restoreSettings(game, settings);
    game.GameOver = false;
    game.input.PressedCell = -1;
    game.input.PressArmed = true;
    game.Restart(MineSource::random);
    game.RefreshSkin();
    checkStartedGame(p, game, platform, settings);

    // Play a click and close: what is written reads back as it was.
    game.imgCell_MouseDown(0, 1, 0, 120.0f, 120.0f);
    // Released with the same arguments as the press, which makes it a complete click on one spot.
    // The board must still keep its limits and its mine count afterwards.
    game.imgCell_MouseUp(0, 1, 0, 120.0f, 120.0f);
    checkBoard(p, game);
    // Captured from the game after the click, not taken from `settings`, so this tests what the
    // running game itself would store.
    const StoredSettings closing = captureSettings(game);
    p.check(readSettings(writeSettings(closing)) == closing, "the closing records do not read back");
    return p.list;
}

}  // namespace quarnel::testing

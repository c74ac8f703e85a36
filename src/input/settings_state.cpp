#include "input/settings_state.h"

#include "analysis/statistics.h"
#include "engine/levels.h"
#include "input/main_form.h"
#include "view/skins_dialog.h"

namespace quarnel {

namespace {

constexpr std::int16_t flagValue(bool on) { return Flag(on).raw(); }

std::int16_t checkedSkin(const frmQuarnel& main) {
    // Win 98 standing in for a stored custom skin that could not be used
    // writes that custom skin, so the next start tries it again.
    if (main.CustomSkinKept) return kSkinCustom;
    if (main.Win98Skin.checked) return kSkinWin98;
    if (main.Win95Skin.checked) return kSkinWin95;
    if (main.BlackWhite.checked) return kSkinBlackWhite;
    if (main.Skins.checked) return kSkinCustom;
    // No skin checked: the record is left unwritten, which reads as skin 0.
    return kSkinWin98;
}

void restoreSkin(frmQuarnel& main, const StoredSettings& settings) {
    switch (settings.skin) {
    case kSkinWin95: main.Win95Skin_Click(); break;
    case kSkinBlackWhite: main.BlackWhite_Click(); break;
    case kSkinCustom:
        // Falls back to the Win 98 skin itself when the bitmap cannot be used.
        applyStoredCustomSkin(main, settings.skinPath);
        break;
    default: main.Win98Skin_Click(); break;
    }
}

void restoreBoardSize(frmQuarnel& main, const StoredSettings& settings) {
    main.BHeight = settings.height;
    main.BWidth = settings.width;
    main.NumMines = settings.mines;
    const auto is = [&](const Level& level) { return level.matches(main.BWidth, main.BHeight, main.NumMines); };
    if (is(kBeginner))
        main.Beginner_Click();
    else if (is(kIntermediate))
        main.Intermediate_Click();
    else if (is(kExpert))
        main.Expert_Click();
    else if (main.BWidth != 0 || main.BHeight != 0 || main.NumMines != 0)
        main.NewBoard();  // lays the board out and checks "&Custom..."
    else
        main.Beginner_Click();
}

void restoreOptions(frmQuarnel& main, const StoredSettings& settings) {
    // Every command below finds its option off, as at any start, so running
    // it once turns the option on with all its side effects.
    main.Marks.checked = settings.marks != 0;
    if (settings.zeros != 0) main.Zeros_Click();
    if (settings.showNumbers != 0) main.mnuShowNumbers_Click();

    if (settings.statistics != 0) {
        // As "&Statistics Window" does, but neither marking the game nor
        // taking the focus from the main window, which is not shown yet.
        main.mnuStatistics.checked = true;
        main.Statistics();
        main.platform().showWindow(WindowId::Statistics);
    }

    main.ClickUseful = settings.clickUseful != 0;
    if (main.ClickUseful) main.Statistics().mnuCountUseful_Click();
    // The statistics window was created with Show3BV off, so its "&Hide 3BV
    // until end" is checked; its handler unchecks it and sets Show3BV again.
    main.Show3BV = settings.show3BV != 0;
    if (main.Show3BV) main.Statistics().mnuHide3BV_Click();

    if (settings.allowContinues != 0) main.AllowContinues_Click();
    if (settings.showMines != 0) main.DebugCheat_Click();
}

}  // namespace

StoredSettings captureSettings(const frmQuarnel& main) {
    StoredSettings settings;
    settings.height = main.BHeight;
    settings.width = main.BWidth;
    settings.mines = main.NumMines;
    settings.marks = flagValue(main.Marks.checked);
    settings.skin = checkedSkin(main);
    if (settings.skin == kSkinCustom) settings.skinPath = main.strSkinPath;
    settings.zeros = flagValue(main.Zeros.checked);
    settings.showNumbers = flagValue(main.mnuShowNumbers.checked);
    settings.statistics = flagValue(main.mnuStatistics.checked);
    settings.clickUseful = flagValue(main.ClickUseful);
    settings.show3BV = flagValue(main.Show3BV);
    settings.allowContinues = flagValue(main.AllowContinues.checked);
    settings.showMines = flagValue(main.DebugCheat.checked);
    settings.time1 = main.Time1;
    settings.time2 = main.Time2;
    settings.time3 = main.Time3;
    settings.name1 = main.Name1;
    settings.name2 = main.Name2;
    settings.name3 = main.Name3;
    return settings;
}

void restoreSettings(frmQuarnel& main, const StoredSettings& settings) {
    restoreSkin(main, settings);
    restoreBoardSize(main, settings);
    restoreOptions(main, settings);
    restoreBestTimes(main, settings);
}

void restoreBestTimes(frmQuarnel& main, const StoredSettings& settings) {
    main.Time1 = settings.time1;
    main.Time2 = settings.time2;
    main.Time3 = settings.time3;
    main.Name1 = settings.name1;
    main.Name2 = settings.name2;
    main.Name3 = settings.name3;
}

}  // namespace quarnel

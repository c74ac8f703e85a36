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
    switch (main.options.skin) {
    case SkinChoice::win95: return kSkinWin95;
    case SkinChoice::blackWhite: return kSkinBlackWhite;
    case SkinChoice::custom: return kSkinCustom;
    // No skin chosen: the record is left unwritten, which reads as skin 0.
    default: return kSkinWin98;
    }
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
        main.NewBoard(MineSource::random);  // lays the board out and names it "&Custom..."
    else
        main.Beginner_Click();
}

void restoreOptions(frmQuarnel& main, const StoredSettings& settings) {
    // Every command below finds its option off, as at any start, so running
    // it once turns the option on with all its side effects.
    main.options.marks = settings.marks != 0;
    main.ShowCheckMarks();
    if (settings.zeros != 0) main.Zeros_Click();
    if (settings.showNumbers != 0) main.mnuShowNumbers_Click();

    if (settings.statistics != 0) {
        // As "&Statistics Window" does, but neither marking the game nor
        // taking the focus from the main window, which is not shown yet.
        main.options.statisticsWindow = true;
        main.ShowCheckMarks();
        main.Statistics();
        main.platform().showWindow(WindowId::Statistics);
    }

    // The statistics window's two options are switched by its own handlers.
    if (settings.clickUseful != 0) main.Statistics().mnuCountUseful_Click();
    if (settings.show3BV != 0) main.Statistics().mnuHide3BV_Click();

    if (settings.allowContinues != 0) main.AllowContinues_Click();
    if (settings.showMines != 0) main.DebugCheat_Click();
}

}  // namespace

StoredSettings captureSettings(const frmQuarnel& main) {
    StoredSettings settings;
    settings.height = main.BHeight;
    settings.width = main.BWidth;
    settings.mines = main.NumMines;
    settings.marks = flagValue(main.options.marks);
    settings.skin = checkedSkin(main);
    if (settings.skin == kSkinCustom) settings.skinPath = main.strSkinPath;
    settings.zeros = flagValue(main.options.zeros);
    settings.showNumbers = flagValue(main.options.showNumbers);
    settings.statistics = flagValue(main.options.statisticsWindow);
    settings.clickUseful = flagValue(main.ClickUseful);
    settings.show3BV = flagValue(main.Show3BV);
    settings.allowContinues = flagValue(main.options.allowContinues);
    settings.showMines = flagValue(main.ShowMines);
    settings.time1 = main.bestTimes[0].time;
    settings.time2 = main.bestTimes[1].time;
    settings.time3 = main.bestTimes[2].time;
    settings.name1 = main.bestTimes[0].name;
    settings.name2 = main.bestTimes[1].name;
    settings.name3 = main.bestTimes[2].name;
    return settings;
}

void restoreSettings(frmQuarnel& main, const StoredSettings& settings) {
    restoreSkin(main, settings);
    restoreBoardSize(main, settings);
    restoreOptions(main, settings);
    restoreBestTimes(main, settings);
}

void restoreBestTimes(frmQuarnel& main, const StoredSettings& settings) {
    main.bestTimes[0].time = settings.time1;
    main.bestTimes[1].time = settings.time2;
    main.bestTimes[2].time = settings.time3;
    main.bestTimes[0].name = settings.name1;
    main.bestTimes[1].name = settings.name2;
    main.bestTimes[2].name = settings.name3;
}

}  // namespace quarnel

// Start-up and closing of the main window, and the saves in between: the
// only places that read and write the settings file.

#include "input/main_form.h"
#include "input/settings_state.h"
#include "storage/options_file.h"
#include "storage/settings_file.h"

namespace quarnel {

namespace {

// Closing the new-record dialog opens "Best Times", so it goes first: closed
// later, it would leave a "Best Times" open behind the closed main window.
constexpr WindowId kOtherWindows[] = {
    WindowId::About,  WindowId::Congratulations, WindowId::BestTimes,  WindowId::Custom,
    WindowId::Search3BV, WindowId::Skins,        WindowId::Statistics, WindowId::History,
};

}  // namespace

void frmQuarnel::Form_Load() {
    platform_.random().mixClock(platform_.clock());
    // The layout takes the window frame's size from the platform whenever it
    // lays a board out, so no height allowance is recorded here.
    platform_.hideWindow(WindowId::Main);

    // Before the stored board is laid out, which fits the zoom to the screen.
    RestoreZoom();
    restoreSettings(*this, loadSettings(platform_, SettingsFile));
    options.noGuess = loadOptions(optionsFilePath(platform_.userSettingsFolder())).noGuess;
    ShowCheckMarks();

    GameOver = false;
    input.PressedCell = -1;
    input.PressArmed = true;
    Restart(MineSource::random);
    RefreshSkin();
    platform_.showWindow(WindowId::Main);
}

void frmQuarnel::Form_Unload() {
    recorder.closing(*this);
    // The editor forces "Show Mines" on; leaving it first switches that
    // option off, so it is never saved as on for an editor that is gone.
    if (EditMode) Edit_Click();
    SaveSettings();
    for (const WindowId window : kOtherWindows) platform_.closeWindow(window);
}

void frmQuarnel::SaveSettings() {
    StoredSettings live = captureSettings(*this);
    if (saveSettings(platform_, SettingsFile, live)) restoreBestTimes(*this, live);
}

}  // namespace quarnel

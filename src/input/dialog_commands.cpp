// Menu commands that open a dialog. A dialog disables the main window while
// it is open and is shown without waiting; it enables the main window again
// when it closes, however it is closed.

#include "input/main_form.h"

namespace quarnel {

namespace {

constexpr const char* kHelpFileName = "TOLVANE.HLP";

}  // namespace

void frmQuarnel::Custom_Click() {
    // The dialog closes by ChangeDifficulty, which names the board's level again.
    options.level = LevelChoice::custom;
    ShowCheckMarks();
    platform_.setWindowEnabled(WindowId::Main, false);
    platform_.showWindow(WindowId::Custom);
}

void frmQuarnel::BestTimes_Click() {
    platform_.setWindowEnabled(WindowId::Main, false);
    platform_.showWindow(WindowId::BestTimes);
}

void frmQuarnel::AboutQuarnel_Click() {
    platform_.setWindowEnabled(WindowId::Main, false);
    platform_.showWindow(WindowId::About);
}

void frmQuarnel::Skins_Click() {
    platform_.setWindowEnabled(WindowId::Main, false);
    platform_.showWindow(WindowId::Skins);
}

void frmQuarnel::Search3BV_Click() {
    if (EditMode) Edit_Click();
    platform_.setWindowEnabled(WindowId::Main, false);
    platform_.showWindow(WindowId::Search3BV);
}

// The history is a window beside the game, as the statistics window is: it
// disables nothing, and choosing it again brings the open one forward.
void frmQuarnel::mnuHistory_Click() {
    platform_.showWindow(WindowId::History);
    platform_.focusWindow(WindowId::History);
}

void frmQuarnel::HelpTopics_Click() { platform_.openHelp(HelpFilePath()); }

void frmQuarnel::Exit_Click() { platform_.closeWindow(WindowId::Main); }

void frmQuarnel::DialogClosed() { platform_.setWindowEnabled(WindowId::Main, true); }

std::string frmQuarnel::HelpFilePath() const {
    // The program's own folder, never a path taken from outside input.
    return platform_.programFolder() + "/" + kHelpFileName;
}

}  // namespace quarnel

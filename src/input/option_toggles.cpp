// The menu options whose state is their check mark.

#include "analysis/statistics.h"
#include "input/main_form.h"

namespace quarnel {

namespace {

constexpr const char* kRestartQuestion =
    "Switching this option with a game in progress will restart the game.  Continue?";
constexpr const char* kKeepMinesShown =
    "Since you're currently in editing mode, you probably want to keep this option on.";

}  // namespace

void frmQuarnel::Marks_Click() { Marks.checked = !Marks.checked; }

void frmQuarnel::AllowContinues_Click() {
    if (Playing) {
        if (platform_.messageBox(kRestartQuestion, MessageButtons::OKCancel, "Notice") ==
            MessageAnswer::OK) {
            mnuRestart_Click();
            AllowContinues.checked = !AllowContinues.checked;
        }
    } else {
        AllowContinues.checked = !AllowContinues.checked;
    }
    // Asking is enough: even a cancelled switch marks the game.
    Cheated = true;
}

void frmQuarnel::DebugCheat_Click() {
    if (EditMode) {
        platform_.messageBox(kKeepMinesShown, MessageButtons::OK);
        return;
    }
    DebugCheat.checked = !DebugCheat.checked;
    ShowMines = DebugCheat.checked;
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row) DrawCell(cellIndex(column, row));
    Cheated = true;
}

void frmQuarnel::mnuShowNumbers_Click() {
    mnuShowNumbers.checked = !mnuShowNumbers.checked;
    RedrawBoard();
}

void frmQuarnel::mnuStatistics_Click() {
    if (mnuStatistics.checked) {
        mnuStatistics.checked = false;
        platform_.hideWindow(WindowId::Statistics);
    } else {
        mnuStatistics.checked = true;
        Statistics();
        platform_.showWindow(WindowId::Statistics);
        if (Show3BV) Cheated = true;
    }
    platform_.focusWindow(WindowId::Main);
}

}  // namespace quarnel

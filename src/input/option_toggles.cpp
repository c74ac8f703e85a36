// The menu options: each command switches its option and shows it as its check mark.

#include "analysis/statistics.h"
#include "input/main_form.h"

namespace quarnel {

namespace {

constexpr const char* kRestartQuestion =
    "Switching this option with a game in progress will restart the game.  Continue?";
constexpr const char* kKeepMinesShown =
    "Since you're currently in editing mode, you probably want to keep this option on.";

}  // namespace

void frmQuarnel::Marks_Click() {
    options.marks = !options.marks;
    ShowCheckMarks();
}

// With a game running, OK restarts it before the option flips, while any other answer leaves both
// as they were. With none running, the option flips unasked. The mark at the end comes after the
// restart, so the restarted game carries it.
void frmQuarnel::AllowContinues_Click() {
    if (Playing) {
        if (platform_.messageBox(kRestartQuestion, MessageButtons::OKCancel, "Notice") ==
            MessageAnswer::OK) {
            mnuRestart_Click();
            options.allowContinues = !options.allowContinues;
        }
    } else {
        options.allowContinues = !options.allowContinues;
    }
    ShowCheckMarks();
    // Asking is enough: even a cancelled switch marks the game.
    Cheated = true;
}

// While editing, the early return leaves ShowMines, the cells and the Cheated mark untouched.
void frmQuarnel::DebugCheat_Click() {
    if (EditMode) {
        platform_.messageBox(kKeepMinesShown, MessageButtons::OK);
        return;
    }
    ShowMines = !ShowMines;
    ShowCheckMarks();
    // Runs after ShowMines has flipped, so each cell is drawn under the new value.
    for (int column = 0; column < BWidth; ++column)
        for (int row = 0; row < BHeight; ++row) DrawCell(cellIndex(column, row));
    Cheated = true;
}

void frmQuarnel::mnuShowNumbers_Click() {
    options.showNumbers = !options.showNumbers;
    ShowCheckMarks();
    RedrawBoard();
}

void frmQuarnel::mnuStatistics_Click() {
    if (options.statisticsWindow) {
        options.statisticsWindow = false;
        ShowCheckMarks();
        // Hiding keeps the window object for the next showing, whereas CloseStatistics discards
        // it.
        platform_.hideWindow(WindowId::Statistics);
    } else {
        options.statisticsWindow = true;
        ShowCheckMarks();
        // Called for its side effect: the window must exist before it can be shown.
        Statistics();
        platform_.showWindow(WindowId::Statistics);
        if (Show3BV) Cheated = true;
    }
    platform_.focusWindow(WindowId::Main);
}

}  // namespace quarnel

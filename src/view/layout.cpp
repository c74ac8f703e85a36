// Laying the window out for a board size, and the level the board counts as.

#include "engine/frame_geometry.h"
#include "engine/levels.h"
#include "input/main_form.h"

#include <algorithm>

namespace quarnel {

namespace {

constexpr const char* kTooLarge =
    "Your screen cannot fit a window of that size.  You must change your screen's resolution to play "
    "a board of that size.";

}  // namespace

void frmQuarnel::LayoutBoard() {
    if (!FitsOnScreen(BWidth, BHeight)) {
        platform_.messageBox(kTooLarge, MessageButtons::OK);
        if (LastHeight == 0 || LastWidth == 0) {
            BWidth = kBeginner.width;
            BHeight = kBeginner.height;
            NumMines = kBeginner.mines;
        } else {
            BHeight = LastHeight;
            BWidth = LastWidth;
            // The count asked for may not fit on the board we fall back to.
            NumMines = static_cast<std::int16_t>(std::min<int>(NumMines, editorMineLimit(BWidth, BHeight)));
        }
    }

    // Per-cell arrays for the new size, with the border ring revealed: a walk
    // that looks one cell past the edge finds an uncovered, mine-free cell.
    grids.Revealed.recreate(BWidth, BHeight);
    grids.Flagged.recreate(BWidth, BHeight);
    grids.Questioned.recreate(BWidth, BHeight);
    grids.Expanded.recreate(BWidth, BHeight);
    grids.Board.recreate(BWidth, BHeight);
    for (int row = -1; row <= BHeight; ++row) {
        grids.Revealed(-1, row) = true;
        grids.Revealed(BWidth, row) = true;
    }
    for (int column = -1; column <= BWidth; ++column) {
        grids.Revealed(column, -1) = true;
        grids.Revealed(column, BHeight) = true;
    }

    // The window is never narrower than eight columns.
    const int shownColumns = std::max<int>(BWidth, 8);
    const int width = clientWidthFor(shownColumns);
    const int height = clientHeightFor(BHeight);
    if (width != ClientWidth || height != ClientHeight) {
        ClientWidth = width;
        ClientHeight = height;
        PaintFrame(true);
        controls.imgLEDBack2.left = kCellPixels * shownColumns - 35;
        controls.imgTime[0].left = controls.imgLEDBack2.left + 28;
        controls.imgTime[1].left = controls.imgLEDBack2.left + 15;
        controls.imgTime[2].left = controls.imgLEDBack2.left + 2;
        controls.imgStart.left = 8 * shownColumns - 1;  // centred in the client area
    }
    FitZoomToScreen();
    ChangeDifficulty();
}

// The screen test uses the board's own width, not the widened one.
bool frmQuarnel::FitsOnScreen(int width, int height) const {
    return ClientFits(clientWidthFor(width), clientHeightFor(height));
}

bool frmQuarnel::ClientFits(int clientWidth, int clientHeight) const {
    const ScreenSize screen = platform_.screenSize();
    const ScreenSize frame = platform_.frameExtra(WindowId::Main);
    return clientWidth + frame.width <= screen.width && clientHeight + frame.height <= screen.height;
}

void frmQuarnel::ChangeDifficulty() {
    if (kBeginner.matches(BWidth, BHeight, NumMines))
        options.level = LevelChoice::beginner;
    else if (kIntermediate.matches(BWidth, BHeight, NumMines))
        options.level = LevelChoice::intermediate;
    else if (kExpert.matches(BWidth, BHeight, NumMines))
        options.level = LevelChoice::expert;
    else
        options.level = LevelChoice::custom;
    ShowCheckMarks();
}

void frmQuarnel::Form_Resize(bool minimised) {
    if (minimised) {
        controls.tmrTime.enabled = false;
        platform_.hideWindow(WindowId::Statistics);
        return;
    }
    // The tick turns the timer off again when no game runs; a running clock
    // discards the time spent minimised through its one-second jump rule. A
    // paused game stays paused, its clock with it.
    controls.tmrTime.enabled = !Paused;
    if (options.statisticsWindow) platform_.showWindow(WindowId::Statistics);
}

}  // namespace quarnel

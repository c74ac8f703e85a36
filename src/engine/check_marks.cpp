// The menus' check marks, from the options they show. Nothing reads a check
// mark back: it is what the front end draws.

#include "engine/board.h"

namespace quarnel {

void Game::ShowCheckMarks() {
    menu.Beginner.checked = options.level == LevelChoice::beginner;
    menu.Intermediate.checked = options.level == LevelChoice::intermediate;
    menu.Expert.checked = options.level == LevelChoice::expert;
    menu.Custom.checked = options.level == LevelChoice::custom;
    menu.Marks.checked = options.marks;
    menu.mnuStatistics.checked = options.statisticsWindow;
    menu.Edit.checked = EditMode;
    menu.Win98Skin.checked = options.skin == SkinChoice::win98;
    menu.Win95Skin.checked = options.skin == SkinChoice::win95;
    menu.BlackWhite.checked = options.skin == SkinChoice::blackWhite;
    menu.Skins.checked = options.skin == SkinChoice::custom;
    menu.AllowContinues.checked = options.allowContinues;
    menu.DebugCheat.checked = ShowMines;
    menu.mnuShowNumbers.checked = options.showNumbers;
    menu.Zeros.checked = options.zeros;
    menu.mnuNoGuess.checked = options.noGuess;
    for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) menu.zoomItem(zoom).checked = options.zoom == zoom;
}

}  // namespace quarnel

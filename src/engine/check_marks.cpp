// The menus' check marks, from the options they show. Nothing reads a check
// mark back: it is what the front end draws.

#include "engine/board.h"

namespace quarnel {

void Game::ShowCheckMarks() {
    Beginner.checked = options.level == LevelChoice::beginner;
    Intermediate.checked = options.level == LevelChoice::intermediate;
    Expert.checked = options.level == LevelChoice::expert;
    Custom.checked = options.level == LevelChoice::custom;
    Marks.checked = options.marks;
    mnuStatistics.checked = options.statisticsWindow;
    Edit.checked = EditMode;
    Win98Skin.checked = options.skin == SkinChoice::win98;
    Win95Skin.checked = options.skin == SkinChoice::win95;
    BlackWhite.checked = options.skin == SkinChoice::blackWhite;
    Skins.checked = options.skin == SkinChoice::custom;
    AllowContinues.checked = options.allowContinues;
    DebugCheat.checked = ShowMines;
    mnuShowNumbers.checked = options.showNumbers;
    Zeros.checked = options.zeros;
}

}  // namespace quarnel

#pragma once

#include "engine/flag.h"
#include "engine/zoom.h"

#include <cstdint>

namespace quarnel {

// Which preset level the board on show counts as, for best times and the
// "&Game" menu's four check marks; none before the first board is set up.
enum class LevelChoice : std::uint8_t { none, beginner, intermediate, expert, custom };

// The skin in use, as the four skin items of "&Extras" check it; none before
// the first is chosen.
enum class SkinChoice : std::uint8_t { none, win98, win95, blackWhite, custom };

// What the menus' options are set to. Each field is the one place its fact
// is kept: the rules, the settings and the dialogs read it, and the menu
// check marks only show it (frmQuarnel::ShowCheckMarks writes them). The
// options that have flags of their own keep them beside these on the main
// window: ShowMines, EditMode, ClickUseful and Show3BV.
struct GameOptions {
    Flag marks;             // "&Marks (?)": a right click cycles through a question mark
    Flag allowContinues;    // "&Allow continues": a mine stepped on does not end the game
    Flag showNumbers;       // "Show &Numbers at end"
    Flag zeros;             // "&Zeros in default skins"
    Flag statisticsWindow;  // "&Statistics Window" is switched on
    // "No-&guess boards": a fresh board is dealt at the first uncovering
    // click, so that logic alone clears it from there. Kept in the options
    // file, not the settings file.
    Flag noGuess;
    // "Z&oom": the game area is drawn at this whole multiple; the window
    // always fits the screen at it (frmQuarnel::FitZoomToScreen).
    int zoom = kMinZoom;
    LevelChoice level = LevelChoice::none;
    SkinChoice skin = SkinChoice::none;
};

}  // namespace quarnel

#pragma once

#include <QIcon>

namespace quarnel {

// How the program fits into the desktop, shared by the program's start-up and
// the programs that show its windows in tests and screenshots.

// Screens scaled by a fraction (150 %, say) are drawn at the nearest whole
// multiple: the game's pictures are pixel art, and only whole multiples keep
// every pixel a sharp square. Call before the QApplication is created.
void useWholeScreenScaleFactors();

// The program's icon at every size the icon theme has, for the windows' title
// bars and task bar entries; the same pictures are installed into the theme.
QIcon programIcon();

}  // namespace quarnel

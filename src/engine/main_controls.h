#pragma once

#include "engine/cell_grid.h"
#include "engine/controls.h"
#include "engine/zoom.h"

#include <array>
#include <cstdint>

namespace quarnel {

// Number of imgCell controls addressed by CellIndex = column * 100 + row,
// columns and rows 0 to 39 (the highest index is 3939).
constexpr int kCellImageCount = 3940;

constexpr std::int16_t cellIndex(int column, int row) {
    return static_cast<std::int16_t>(column * 100 + row);
}
constexpr int indexColumn(int index) { return index / 100; }
constexpr int indexRow(int index) { return index % 100; }

// How long a hint's frame stays on its cell.
constexpr int kHintMilliseconds = 1500;

// The main window's pictures, its clock timer and the hint's frame.
struct MainControls {
    std::array<ImageControl, kCellImageCount> imgCell{};
    ImageControl imgStart;
    ImageControl imgA;
    std::array<ImageControl, 3> imgMinesRemaining{};  // 0 units, 1 tens, 2 hundreds
    std::array<ImageControl, 3> imgTime{};
    ImageControl imgLEDBack1;
    ImageControl imgLEDBack2;
    TimerControl tmrTime;
    // The cell a hint frames (a CellIndex), drawn over the cell's picture
    // until tmrHint fires; -1 for none.
    std::int16_t HintCell = -1;
    TimerControl tmrHint{false, kHintMilliseconds};
};

// The main window's menu items ("&Game", "&Help", "&Extras"): what each shows,
// checked and enabled. The facts behind the check marks are the game's.
struct MainMenu {
    MenuItem New, mnuRestart, Beginner, Intermediate, Expert, Custom, Marks, BestTimes, Exit;
    MenuItem HelpTopics, AboutQuarnel;
    MenuItem mnuStatistics, Search3BV, Edit, LoadBoard, SaveBoard;
    MenuItem Win98Skin, Win95Skin, BlackWhite, Skins;
    MenuItem AllowContinues, DebugCheat, mnuShowNumbers, Zeros;
    MenuItem mnuNoGuess, mnuHint;
    // "&History...": the games played, kept by the history.
    MenuItem mnuHistory;
    // "&Pause" in "&Game"; the "Z&oom" submenu of "&Extras": 1x to 4x, then
    // one step in and out.
    MenuItem mnuPause;
    MenuItem Zoom1, Zoom2, Zoom3, Zoom4, ZoomIn, ZoomOut;

    // The item of a zoom from kMinZoom to kMaxZoom.
    MenuItem& zoomItem(int zoom) {
        static_assert(kMinZoom == 1 && kMaxZoom == 4, "one item for each zoom");
        return zoom <= 1 ? Zoom1 : zoom == 2 ? Zoom2 : zoom == 3 ? Zoom3 : Zoom4;
    }
};

}  // namespace quarnel

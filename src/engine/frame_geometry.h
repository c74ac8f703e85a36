#pragma once

// Where the board lies in the main window's client area, in pixels. The
// frame puts a column at each side of the board, bands and the counter panel
// above it and a band below it; every cell is a square of the same side.

namespace quarnel {

constexpr int kFrameSide = 12;  // each side column, and the band below the board
constexpr int kFrameTop = 55;   // the bands and the counter panel above the board
constexpr int kCellPixels = 16;

// The cell handlers take the pointer's position within a cell in units of a
// fifteenth of a pixel, so one cell is 240 units wide.
constexpr int kUnitsPerPixel = 15;
constexpr int kCellUnits = kCellPixels * kUnitsPerPixel;

// The client area around a board shown `columns` wide and `rows` high.
constexpr int clientWidthFor(int columns) { return kFrameSide + kCellPixels * columns + kFrameSide; }
constexpr int clientHeightFor(int rows) { return kFrameTop + kCellPixels * rows + kFrameSide; }

}  // namespace quarnel

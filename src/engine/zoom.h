#pragma once

namespace quarnel {

// The whole multiples the main window's game area may be drawn at, on top of
// the screen's own scale. Beyond four an Expert board outgrows every common
// screen, and a cell is already as large as a fingertip.
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;

}  // namespace quarnel

#pragma once

// The mouse button codes the cell, face and window handlers receive: one bit
// a button. A press or a release names one button; a move names every button
// held, as their sum.

namespace quarnel {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;
constexpr int kLeftAndRightButtons = kLeftButton | kRightButton;

}  // namespace quarnel

#pragma once

#include "engine/controls.h"

#include <string>

namespace quarnel {

class Game;

// The statistics window: live figures for the game in progress. It keeps no
// figures of its own beyond the texts of its labels; the elapsed time it works
// with is the text of its own time label, read back as a number.
class frmStatistics {
public:
    // Creating the window runs its load steps.
    explicit frmStatistics(Game& main);

    void RefreshStats();
    void mnuHide3BV_Click();
    void mnuCountUseful_Click();

    // Value labels (the title labels never change).
    std::string lblTime = "0";
    std::string lblLeftClicks = "0";
    std::string lblMiddleClicks = "0";
    std::string lblRightClicks = "0";
    std::string lbl3BV = "0";
    std::string lblSolved = "0";
    std::string lbl3BVSpeed = "0";
    std::string lblEst = "0";

    // They show the main window's Show3BV (negated) and ClickUseful, which
    // hold the two options.
    MenuItem mnuHide3BV;
    MenuItem mnuCountUseful;

    // Outer width in pixels: 160 shows every figure, 80 only the left half.
    int outerWidth = 160;
    // Position of the window's top-left corner on the screen, in pixels.
    int left = 0;
    int top = 0;

private:
    void ApplyHide3BV();
    void ShowCheckMarks();
    double labelNumber(const std::string& text) const;
    std::string format(double value) const;

    Game& main_;
};

}  // namespace quarnel

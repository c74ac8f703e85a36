#pragma once

#include "engine/controls.h"
#include "engine/game_listener.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quarnel {

class Game;

// The statistics window: live figures for the game in progress. Its figures
// are the texts of its labels; the elapsed time it works with is the number
// its own time label shows, kept beside the text as it is written.
class frmStatistics {
public:
    // Creating the window runs its load steps.
    explicit frmStatistics(Game& main);

    // Counts the board's 3BV again and rewrites the figures.
    void RefreshStats();
    // The main window's time display: writes `tenths` into lblTime as
    // seconds and refreshes. The clock's tick changes nothing but the time,
    // and every step that changes the board or the 3BV figures refreshes
    // them, so a tick takes the board's figures from the last count while
    // the board's size and the counts it left stand; any other step counts
    // again.
    void ShowTime(int tenths, TimeShownBy by);
    void mnuHide3BV_Click();
    void mnuCountUseful_Click();

    // How many times the board's 3BV was counted, for the tests of what a
    // tick leaves alone.
    int boardCounts() const { return boardCounts_; }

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
    // What the last count left and the board it counted.
    struct Count {
        bool done = false;
        std::int16_t width = 0;
        std::int16_t height = 0;
        std::int16_t mines = 0;
        std::int16_t threeBV = 0;
        std::int16_t solved = 0;
    };
    // The four texts of the 3BV figures and what they were made from: the
    // same time and counts make the same texts, so a refresh in which
    // neither changed (three ticks in four) formats nothing.
    struct Figures {
        bool made = false;
        double time = 0.0;
        std::int16_t solvedBefore = 0;  // the count the speed divides
        std::int16_t threeBV = 0;
        std::int16_t solved = 0;
        std::string speed;
        std::string threeBVText;
        std::string solvedText;
        std::string estimate;
    };

    void refresh(bool countAgain);
    bool countStands() const;
    void makeFigures(double time, std::int16_t solvedBefore);
    void takeSeparator(const std::string& separator);
    double shownTime();
    void ApplyHide3BV();
    void ShowCheckMarks();

    Game& main_;
    Count count_;
    int boardCounts_ = 0;
    Figures figures_;
    // The separator every text here was written with.
    std::string separator_;
    // The number lblTime shows and the text it stands for: a text written
    // there by anything but ShowTime is read once. When ShowTime wrote it,
    // the tenths it wrote.
    double time_ = 0.0;
    std::string timeText_;
    std::optional<int> timeTenths_;
};

}  // namespace quarnel

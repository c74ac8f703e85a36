#pragma once

namespace quarnel {

// What showed the time: the clock's tick, 40 times a second in play, or a
// step that may have changed the board too (a new game, the first click, a
// loaded board, a skin).
enum class TimeShownBy { tick, step };

// Hears from the engine at the points of a game's steps where what sits above
// the rules must follow: the window's layout, the statistics window's
// figures, the skin's picture of a blank cell. Each call comes in the middle
// of its step, where the step needs what it does, so the listener must do its
// work there and then (a refresh counts the board's 3BV, a layout may fall
// back to another size). Unlike ControlListener, which only reports pictures
// that changed on screen, this one is called for effects the step relies on.
class GameListener {
public:
    // NewBoard is about to deal a board of the size in BWidth, BHeight and
    // NumMines: the window is laid out for it. The layout may fall back to a
    // size the screen can show, and re-creates the cell arrays for the size
    // that stays.
    virtual void boardSizeChosen() = 0;
    // A new board, a lost or a won game: the statistics figures are counted
    // again.
    virtual void figuresChanged() = 0;
    // ShowTime has shown TimeTenths on the counter: the statistics window's
    // time follows, and its figures with it. `by` says whether the clock's
    // tick showed it, which changes nothing but the time.
    virtual void timeShown(TimeShownBy by) = 0;
    // The three click counters are back at 0.
    virtual void clickCountersReset() = 0;
    // RedrawBoard is about to draw every cell from the game's state: the
    // picture of a blank uncovered cell is chosen first.
    virtual void boardRedrawing() = 0;
    // NewBoard or Restart is about to set up a fresh board; the game on the
    // old one, with its figures, is still there.
    virtual void boardStarting() = 0;
    // GameWon or GameLost has shown the end: the game's figures are final.
    virtual void gameEnded() = 0;
    // A tick of the clock in play, before it reads the clock.
    virtual void clockTicking() = 0;

protected:
    ~GameListener() = default;
};

}  // namespace quarnel

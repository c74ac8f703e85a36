#pragma once

namespace quarnel {

class Game;

// A run of the 3BV search's boards in a row on the main window: each step
// places new random mines and counts the board's 3BV, as SetMines and then
// Calc3BV do, but from the masks the deal leaves, without writing the
// board's counts on every board. Those are written once, for the last board
// tried, when the run finishes: at the latest when it goes, so Board is
// never seen out of step with the mine list.
// The run is the only way to take such a step; keep one alive only while
// nothing else looks at the board (no events run, no figures are shown).
class SearchRun {
public:
    explicit SearchRun(Game& game) : game_(game) {}
    ~SearchRun() { finish(); }
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    // One board, reseeded from `clockReading`, which the caller has just read
    // from the platform. Returns its 3BV; int3BV and intSolved3BV hold what
    // Calc3BV would leave.
    // (calc3bv.cpp, beside the calculation it shortens)
    int step(double clockReading);

    // Writes Board for the last board tried, if a step came
    // since the last finish.
    void finish();

private:
    Game& game_;
    bool unwritten_ = false;
};

}  // namespace quarnel

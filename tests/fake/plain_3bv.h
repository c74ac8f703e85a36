#pragma once

// The 3BV calculation exactly as the game describes it: an openings pass and
// a single cells pass, cell by cell in column-major order, each opening
// marked by nested calls over the eight neighbours. It is the oracle the
// game's own calculation is tested and checked against on random boards and
// the yardstick it is timed against, so it stays as literal as the
// description, slow as that is.

#include "analysis/instruction_sets.h"
#include "input/main_form.h"

#include <vector>

namespace quarnel::testing {

class Plain3BV {
public:
    int total = 0;
    int solved = 0;

    void calculate(const frmQuarnel& main) {
        begin(main);
        total = 0;
        solved = 0;
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) {
                openingRevealed_ = true;
                if (!marked(x, y) && board(x, y) == 0) {
                    markOpening(x, y);
                    ++total;
                    if (openingRevealed_) ++solved;
                }
            }
        }
        for (int x = 0; x < width_; ++x) {
            for (int y = 0; y < height_; ++y) {
                if (!marked(x, y) && board(x, y) != kMine) {
                    marked(x, y) = 1;
                    ++total;
                    if (revealed(x, y)) ++solved;
                }
            }
        }
    }

    // Columns -1 .. width, rows -1 .. height, as the game's Marked3BV.
    bool isMarked(int x, int y) const {
        return marked_[static_cast<std::size_t>((x + 1) * (height_ + 2) + (y + 1))] != 0;
    }

private:
    // Takes the board and clears the marks: the state before the first fill.
    void begin(const frmQuarnel& main) {
        board_ = &main.grids.Board;
        revealed_ = &main.grids.Revealed;
        width_ = main.BWidth;
        height_ = main.BHeight;
        marked_.assign(static_cast<std::size_t>((width_ + 2) * (height_ + 2)), 0);
    }

    // One fill from (x, y), on the marks so far; clears openingRevealed_ when
    // it reaches a covered cell.
    void markOpening(int x, int y) {
        if (x < 0 || x > width_ - 1 || y < 0 || y > height_ - 1) return;
        if (marked(x, y) || board(x, y) != 0) {
            if (!revealed(x, y)) openingRevealed_ = false;
            marked(x, y) = 1;
            return;
        }
        if (!revealed(x, y)) openingRevealed_ = false;
        marked(x, y) = 1;
        markOpening(x, y + 1);
        markOpening(x + 1, y + 1);
        markOpening(x + 1, y);
        markOpening(x + 1, y - 1);
        markOpening(x, y - 1);
        markOpening(x - 1, y - 1);
        markOpening(x - 1, y);
        markOpening(x - 1, y + 1);
    }

    std::int16_t board(int x, int y) const { return (*board_)(x, y); }
    bool revealed(int x, int y) const { return (*revealed_)(x, y); }
    unsigned char& marked(int x, int y) {
        return marked_[static_cast<std::size_t>((x + 1) * (height_ + 2) + (y + 1))];
    }

    const decltype(BoardGrids::Board)* board_ = nullptr;
    const decltype(BoardGrids::Revealed)* revealed_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> marked_;
    bool openingRevealed_ = true;
};

// The game's 3BV comes in copies for plain words, for the x86-64 baseline's
// vector registers and for wider instructions, chosen by the processor; all
// must agree with the plain calculation. Calls `check(name)` with every
// instruction set the processor has, then with the baseline alone, then with
// plain words, as long as it returns true.
template <class Check>
void onEveryInstructionSet(Check check) {
    using instruction_sets::Level;
    const struct {
        Level level;
        const char* name;
    } levels[] = {{Level::widest, "widest instructions"},
                  {Level::baseline, "baseline instructions"},
                  {Level::words, "plain words"}};
    for (const auto& level : levels) {
        instruction_sets::limitTo(level.level);
        const bool goOn = check(level.name);
        instruction_sets::limitTo(Level::widest);
        if (!goOn) return;
    }
}

}  // namespace quarnel::testing

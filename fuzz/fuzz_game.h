#pragma once

// A game on the fake platform for the fuzz targets: every skin picture
// distinct and a beginner board dealt, so each input starts from the same
// state. The checks abort with a message, which libFuzzer reports as a crash.

#include "fake/fake_platform.h"
#include "input/main_form.h"

#include <string>

namespace quarnel::fuzz {

// One game for the whole run, set back before each input: a beginner board,
// the Win 98 skin, no option on, no message, the random source reseeded.
// Building a window for every input would cost more than the input itself.
struct FuzzGame {
    testing::FakePlatform platform;
    frmQuarnel game{platform};
};
FuzzGame& freshGame();

[[noreturn]] void fail(const std::string& what);
inline void check(bool holds, const char* what) {
    if (!holds) fail(what);
}

// The engine's own limits: the size, the mine count within 95 % of the
// cells, cell values 0 to 8 or a mine, the mines on the board equal to the
// count, and the time within the clock's range.
void checkBoardInvariants(const frmQuarnel& game);
// Every safe cell's value is the number of its neighbouring mines (a dealt
// board; a reader board's numbers are only what the file showed).
void checkNeighbourCounts(const frmQuarnel& game);

}  // namespace quarnel::fuzz

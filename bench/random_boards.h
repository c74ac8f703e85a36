#pragma once

// Boards written straight into the main window's arrays, without the deal
// or the string pictures of the tests: the equivalence check needs a million
// of them, the 3BV benchmark hundreds of different ones.


#include "input/main_form.h"

#include <cstdint>
#include <random>
#include <vector>

namespace quarnel::bench {

// Board values from a mine mask (column-major, width x height): 10 for a
// mine, the number of neighbouring mines elsewhere. The ring is left as the
// caller filled it.
inline void writeCounts(frmQuarnel& main, const std::vector<char>& mine) {
    const int width = main.BWidth;
    const int height = main.BHeight;
    auto isMine = [&](int c, int r) {
        return c >= 0 && c < width && r >= 0 && r < height &&
               mine[static_cast<std::size_t>(c * height + r)] != 0;
    };
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r) {
            if (isMine(c, r)) {
                main.grids.Board(c, r) = kMine;
                continue;
            }
            int count = 0;
            for (const Offset& o : kNeighbourOrder) count += isMine(c + o.dc, r + o.dr) ? 1 : 0;
            main.grids.Board(c, r) = static_cast<std::int16_t>(count);  // eight neighbours at most
        }
}

// A new board of the given size in `main`, every cell covered.
inline void startBoard(frmQuarnel& main, int width, int height) {
    main.BWidth = static_cast<std::int16_t>(width);
    main.BHeight = static_cast<std::int16_t>(height);
    main.grids.Board.recreate(width, height);
    main.grids.Revealed.recreate(width, height);
}

// Exactly `mines` mines on distinct cells, uniformly, nothing revealed: the
// boards the 3BV search tries.
inline void dealCovered(frmQuarnel& main, int width, int height, int mines, std::mt19937_64& rng) {
    startBoard(main, width, height);
    std::vector<char> mine(static_cast<std::size_t>(width * height), 0);
    for (int placed = 0; placed < mines;) {
        const auto cell = static_cast<std::size_t>(rng() % static_cast<std::uint64_t>(width * height));
        if (mine[cell] != 0) continue;
        mine[cell] = 1;
        ++placed;
    }
    writeCounts(main, mine);
}

// Any board the calculation can meet: sizes 1 to 40 each way, mine densities
// from 0 to 95 %, nothing, some or all cells revealed, openings opened the
// way play opens them, and now and then a lost reader board file's covered
// cells read as blank beside their mines. The ring holds junk, which the
// calculation must never read as part of the board.
class AnyBoards {
public:
    explicit AnyBoards(std::uint64_t seed) : rng_(seed) {}

    void deal(frmQuarnel& main) {
        const int width = side();
        const int height = side();
        startBoard(main, width, height);
        const double density = uniform(0.0, 0.95) * (chance(0.05) ? 0.0 : 1.0);
        std::vector<char> mine(static_cast<std::size_t>(width * height), 0);
        for (char& m : mine) m = chance(density) ? 1 : 0;
        writeCounts(main, mine);
        for (int c = -1; c <= width; ++c)
            for (int r = -1; r <= height; ++r)
                if (c < 0 || c == width || r < 0 || r == height) {
                    main.grids.Revealed(c, r) = chance(0.5);
                    main.grids.Board(c, r) = static_cast<std::int16_t>(rng_() % 11);
                }
        reveal(main);
        if (chance(0.1)) {
            for (int c = 0; c < width; ++c)
                for (int r = 0; r < height; ++r)
                    if (!main.grids.Revealed(c, r) && main.grids.Board(c, r) != kMine) main.grids.Board(c, r) = 0;
        }
    }

private:
    int side() {
        if (chance(0.1)) return kMaxBoardSide;
        return std::uniform_int_distribution<int>(1, chance(0.4) ? 6 : kMaxBoardSide)(rng_);
    }
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }

    void reveal(frmQuarnel& main) {
        const int width = main.BWidth;
        const int height = main.BHeight;
        const double kind = uniform(0.0, 1.0);
        if (kind < 0.4) return;  // as in the search: nothing revealed
        if (kind < 0.6) {
            const double p = uniform(0.0, 1.0);
            for (int c = 0; c < width; ++c)
                for (int r = 0; r < height; ++r) main.grids.Revealed(c, r) = chance(p);
            return;
        }
        if (kind < 0.65) {
            for (int c = 0; c < width; ++c)
                for (int r = 0; r < height; ++r) main.grids.Revealed(c, r) = main.grids.Board(c, r) != kMine;
            return;
        }
        const int clicks = std::uniform_int_distribution<int>(0, width * height / 4 + 1)(rng_);
        for (int k = 0; k < clicks; ++k) {
            const int c = std::uniform_int_distribution<int>(0, width - 1)(rng_);
            const int r = std::uniform_int_distribution<int>(0, height - 1)(rng_);
            if (main.grids.Board(c, r) != kMine) open(main, c, r);
        }
    }

    // Opens a cell as a click does: a blank cell opens its neighbours too.
    static void open(frmQuarnel& main, int column, int row) {
        work_.clear();
        work_.push_back({column, row});
        while (!work_.empty()) {
            const Cell cell = work_.back();
            work_.pop_back();
            if (cell.c < 0 || cell.c >= main.BWidth || cell.r < 0 || cell.r >= main.BHeight) continue;
            if (main.grids.Revealed(cell.c, cell.r)) continue;
            main.grids.Revealed(cell.c, cell.r) = true;
            if (main.grids.Board(cell.c, cell.r) != 0) continue;
            for (const Offset& o : kNeighbourOrder) work_.push_back({cell.c + o.dc, cell.r + o.dr});
        }
    }

    struct Cell {
        int c;
        int r;
    };
    static inline std::vector<Cell> work_;
    std::mt19937_64 rng_;
};

}  // namespace quarnel::bench

#pragma once

#include "engine/game_record.h"
#include "input/game_recorder.h"
#include "input/main_form.h"

namespace quarnel::bench {

// A won 40 x 40 game with 300 mines, recorded: every safe cell the pointer
// reaches (with a move inside it and a move over it) and clicks, the clock
// ticking between the clicks; some 4,500 events. The platform's clock is
// its `now`, which the game steps. The game is left won.
template <class PlatformType>
GameRecord recordLongGame(PlatformType& platform, frmQuarnel& game) {
    class KeepLast final : public GameRecordSink {
    public:
        void gameRecorded(const GameRecord& record) override { last = record; }
        GameRecord last;
    };
    KeepLast sink;
    game.recorder.setSink(&sink);
    game.BWidth = game.BHeight = 40;
    game.NumMines = 300;
    game.NewBoard(MineSource::random);
    constexpr float kCentre = 120.0f;  // mouse units
    for (int column = 0; column < 40 && !game.WinGame; ++column) {
        for (int row = 0; row < 40 && !game.WinGame; ++row) {
            const int cell = cellIndex(column, row);
            if (game.grids.Board(column, row) == kMine || game.grids.Revealed(column, row)) continue;
            game.imgCell_MouseMove(cell, 0, 0, kCentre, kCentre);
            game.imgCell_MouseMove(cell, 0, 0, 30.0f, 30.0f);
            game.imgCell_MouseDown(cell, 1, 0, kCentre, kCentre);
            game.imgCell_MouseUp(cell, 1, 0, kCentre, kCentre);
            for (int tick = 0; tick < 4; ++tick) {
                platform.now += 0.025;
                game.tmrTime_Timer();
            }
        }
    }
    game.recorder.setSink(nullptr);
    return sink.last;
}

}  // namespace quarnel::bench

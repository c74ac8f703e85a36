/*
 * Collects the input handlers' events and the clock's ticks while a board is in play, and turns
 * them into a GameRecord for the sink. Events wait in pending_ with raw clock readings, because
 * the zero of the record's time is known only at firstClick, which also copies the board and
 * settings. The calls run boardStarting, input, firstClick, then gameEnded, closing or the next
 * boardStarting; these last three finish a game only while open_ is set.
 */
#include "input/game_recorder.h"

#include "engine/board.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace quarnel {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The platform clock counts from midnight: a game played across it reads a
// small number after a large one.
double secondsBetween(double from, double to) {
    // From 86390 to 5 the difference is -86385, below minus half a day, so a day is added and the
    // result is 15. From 5 to 86390 it comes out as -15, which an event before the first click
    // needs.
    double difference = to - from;
    if (difference < -kSecondsPerDay / 2) difference += kSecondsPerDay;
    if (difference > kSecondsPerDay / 2) difference -= kSecondsPerDay;
    return difference;
}

}  // namespace

InputScope::~InputScope() {
    // A scope made with null never raised depth_, so it must not lower it.
    if (recorder_) --recorder_->depth_;
}

GameRecorder::GameRecorder(const Game& game)
    : wallClock([] {
          return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
      }),
      game_(game) {}

InputScope GameRecorder::input(double reading, InputKind kind, InputControl control, int cell, int button, int shift,
                               float x, float y, std::uint64_t moveKey) {
    if (!sink_ || depth_ > 0) return InputScope(nullptr);
    ++depth_;
    if (kind == InputKind::move) {
        // Cleared before the key test: a skipped move leaves an earlier handler's event last in
        // pending_, and boardStarting must not remove that one.
        handlerPushed_ = false;
        if (moveKey == lastMoveKey_) return InputScope(this);
        lastMoveKey_ = moveKey;
    } else {
        // Forgetting the last move's key here lets the next move be kept even at the same place,
        // since a press or release may have changed what it does.
        lastMoveKey_ = ~std::uint64_t{0};
    }
    RecordedEvent event;
    event.kind = kind;
    event.control = control;
    event.cell = static_cast<std::int16_t>(cell);
    event.button = static_cast<std::uint8_t>(button);
    event.shift = static_cast<std::uint8_t>(shift);
    event.x = x;
    event.y = y;
    // The state the board's setup left, which the first event starts from.
    if (pending_.empty()) startInput_ = game_.input;
    handlerPushed_ = push(reading, event);
    return InputScope(this);
}

void GameRecorder::tick(double reading) {
    if (!sink_ || !open_) return;
    RecordedEvent event;
    event.kind = InputKind::tick;
    event.control = InputControl::timer;
    push(reading, event);
}

bool GameRecorder::push(double reading, const RecordedEvent& event) {
    // Once full, the rest of the board's events are dropped, and finish then delivers the figures
    // with an empty event list, not a game cut short.
    if (pending_.size() >= kMaxRecordedEvents) {
        overflow_ = true;
        return false;
    }
    pending_.push_back({reading, event});
    return true;
}

void GameRecorder::boardStarting(const Game& game) {
    if (open_) {
        // The event whose handler gives the game up belongs to the next board.
        if (depth_ > 0 && handlerPushed_) pending_.pop_back();
        finish(game, GameOutcome::abandoned);
    }
    pending_.clear();
    overflow_ = false;
    lastMoveKey_ = ~std::uint64_t{0};
}

void GameRecorder::firstClick(const Game& game, double reading) {
    if (!sink_) return;
    // pending_ is left alone: it holds the moves and the press that led to this click, which get
    // times of zero or less.
    open_ = true;
    record_ = GameRecord{};
    record_.startSeconds = wallClock();
    record_.firstClickClock = reading;
    record_.width = game.BWidth;
    record_.height = game.BHeight;
    record_.mines = game.NumMines;
    record_.level = game.options.level;
    // The deal has just run: the engine knows whether it found its board.
    record_.kind = game.NoGuessGame ? GameKind::noGuess : GameKind::ordinary;
    record_.marks = game.options.marks;
    record_.allowContinues = game.options.allowContinues;
    record_.showMines = game.ShowMines;
    record_.showNumbers = game.options.showNumbers;
    record_.usefulClicksOnly = game.ClickUseful;
    record_.startInput = startInput_;
    for (int column = 0; column < game.BWidth; ++column) {
        for (int row = 0; row < game.BHeight; ++row) {
            if (game.grids.Board(column, row) != kMine) continue;
            record_.mineColumns.push_back(static_cast<std::uint8_t>(column));
            record_.mineRows.push_back(static_cast<std::uint8_t>(row));
        }
    }
}

void GameRecorder::gameEnded(const Game& game, GameOutcome outcome) {
    if (open_) finish(game, outcome);
}

void GameRecorder::closing(const Game& game) {
    if (open_) finish(game, GameOutcome::abandoned);
}

void GameRecorder::finish(const Game& game, GameOutcome outcome) {
    // Cleared before the sink is called, so a game is delivered once even if another ending is
    // reported meanwhile. The event that ended the game is already in pending_, because input
    // stores it when its handler starts.
    open_ = false;
    if (!sink_) return;
    record_.outcome = outcome;
    record_.timeTenths = game.gameClock.TimeTenths;
    record_.threeBV = game.counters.int3BV;
    record_.solved3BV = game.counters.intSolved3BV;
    record_.leftClicks = game.counters.intLeftClicks;
    record_.rightClicks = game.counters.intRightClicks;
    record_.middleClicks = game.counters.intMiddleClicks;
    record_.allClicks = game.counters.allClicks;
    record_.usefulClicks = game.counters.usefulClicks;
    record_.eligible = !game.Cheated;
    record_.eventsComplete = !overflow_;
    record_.events.clear();
    if (!overflow_) {
        record_.events.reserve(pending_.size());
        // A system clock set back during the game would make time run
        // backwards; the record's time stands still instead, so a replay
        // always moves forward.
        std::int32_t last = std::numeric_limits<std::int32_t>::min();
        for (const Pending& pending : pending_) {
            RecordedEvent event = pending.event;
            // With the first click at 100.0, a reading of 99.25 becomes -750 ms.
            const long ms = std::lround(secondsBetween(record_.firstClickClock, pending.reading) * 1000.0);
            event.ms = std::max(last, static_cast<std::int32_t>(ms));
            last = event.ms;
            record_.events.push_back(event);
        }
    }
    pending_.clear();
    // The sink gets a reference to the recorder's own record, which the next firstClick
    // overwrites; a sink that keeps the game has to copy it.
    sink_->gameRecorded(record_);
}

}  // namespace quarnel

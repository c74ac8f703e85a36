#pragma once

#include "analysis/history_figures.h"
#include "engine/game_record.h"
#include "input/game_recorder.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace quarnel {

class Platform;

// The figures of one stored game, as a page of the history lists them.
struct HistoryRow : GameFigures {
    std::int64_t id = 0;
};

// The columns a page can be sorted by.
enum class HistoryColumn { start, size, mines, level, outcome, time, threeBV, solved3BV, leftClicks,
                           rightClicks, middleClicks, eligible, threeBVPerSecond, efficiency, correctness, throughput,
                           kind };

struct HistoryFilter {
    std::optional<LevelChoice> level;
    std::optional<GameOutcome> outcome;
    std::optional<GameKind> kind = std::nullopt;  // none: games of both kinds
};

struct HistoryOrder {
    HistoryColumn column = HistoryColumn::start;
    bool descending = true;  // newest first
};

// The history of played games in an SQLite file: the recorder's sink, so
// that each game is written, in a transaction of its own, as it ends, and
// the read access the history's window pages through. The record itself is
// kept whole as replay-file bytes, beside the figures the pages show and
// sort by, so a game read back by id replays as it was played.
class HistoryStore final : public GameRecordSink {
public:
    // The file in `folder` (see openHistoryDatabase); a damaged one is
    // moved aside with a message through `platform`.
    HistoryStore(Platform& platform, const QString& folder);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // False when no file could be opened: every call then does nothing.
    bool isOpen() const;

    void gameRecorded(const GameRecord& record) override;
    // The new game's id, or none when it could not be written.
    std::optional<std::int64_t> add(const GameRecord& record);
    // All in one transaction (an import of many games; the tests' large histories).
    bool addAll(std::span<const GameRecord> records);

    int count(const HistoryFilter& filter = {}) const;
    std::vector<HistoryRow> page(const HistoryFilter& filter, const HistoryOrder& order, int first,
                                 int rows) const;
    std::optional<GameRecord> game(std::int64_t id) const;

    bool remove(std::int64_t id);
    // The number of games removed, or -1 when the file refused.
    int removeLevel(LevelChoice level);

    // The figures of the level's games of one kind, from one pass over them
    // in the order they were played: no-guess games never mix with the
    // others in a best, an average or a streak.
    LevelFigures levelFigures(LevelChoice level, GameKind kind = GameKind::ordinary) const;
    // The level's won games of one kind, oldest first: the chart's points.
    std::vector<GameFigures> wins(LevelChoice level, GameKind kind = GameKind::ordinary) const;

    // Called after each game written or removed through this store (the
    // history's window listens while it is open).
    std::function<void()> changed;

private:
    void notifyChanged() const;

    QString connection_;
};

}  // namespace quarnel

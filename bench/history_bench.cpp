// The history's first page with 100,000 games in the file, as the history
// window asks for it when it opens (the count and the newest 50 rows), and
// sorted or filtered; the history window's model with its first page ready,
// and the whole window opened (the model, the four levels' figures, the
// charts); against plain SQLite reads of the same file in the same run: the
// count alone, and 50 rows in the table's own order. Target: the first page
// under 100 ms.

#include "analysis/qt/history_model.h"
#include "analysis/qt/history_window.h"
#include "offscreen_main.h"
#include "platform/qt/qt_platform.h"
#include "storage/qt/history_database.h"
#include "storage/qt/history_store.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace quarnel {
namespace {

constexpr int kGames = 100000;
constexpr int kPageRows = 50;

GameRecord benchRecord(int game) {
    static const LevelChoice levels[] = {LevelChoice::beginner, LevelChoice::intermediate, LevelChoice::expert,
                                         LevelChoice::custom};
    static const GameOutcome outcomes[] = {GameOutcome::won, GameOutcome::lost, GameOutcome::abandoned};
    GameRecord record;
    record.startSeconds = 1600000000 + (game * 7919) % kGames;
    record.width = 30;
    record.height = 16;
    record.level = levels[game % 4];
    record.outcome = outcomes[game % 3];
    record.timeTenths = static_cast<std::int16_t>((game * 31) % 9999);
    record.threeBV = static_cast<std::int16_t>(100 + game % 150);
    record.solved3BV = record.threeBV;
    record.leftClicks = static_cast<std::int16_t>(game % 400);
    record.allClicks = record.leftClicks + 3;
    record.usefulClicks = record.leftClicks;
    record.eligible = game % 5 != 0;
    for (int mine = 0; mine < 99; ++mine) {
        record.mineColumns.push_back(static_cast<std::uint8_t>(mine % 30));
        record.mineRows.push_back(static_cast<std::uint8_t>(mine / 30 * 4));
    }
    record.mines = static_cast<std::int16_t>(record.mineColumns.size());
    for (int event = 0; event < 300; ++event)
        record.events.push_back({event * 40, InputKind::press, InputControl::cell,
                                 static_cast<std::int16_t>(100 * (event % 30) + event % 16), 1, 0, 8.0f, 8.0f});
    return record;
}

// One history of 100,000 games for every benchmark of the run.
struct History {
    QTemporaryDir folder;
    QtPlatform platform;
    std::unique_ptr<HistoryStore> store;

    History() {
        store = std::make_unique<HistoryStore>(platform, folder.path());
        std::vector<GameRecord> records;
        records.reserve(kGames);
        for (int game = 0; game < kGames; ++game) records.push_back(benchRecord(game));
        store->addAll(records);
    }
};

History& history() {
    static History shared;
    return shared;
}

void BM_HistoryFirstPage(benchmark::State& state) {
    HistoryStore& store = *history().store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.count());
        benchmark::DoNotOptimize(store.page({}, {}, 0, kPageRows));
    }
}
BENCHMARK(BM_HistoryFirstPage)->Unit(benchmark::kMillisecond);

void BM_HistoryFirstPageByTime(benchmark::State& state) {
    HistoryStore& store = *history().store;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.count());
        benchmark::DoNotOptimize(store.page({}, {HistoryColumn::time, false}, 0, kPageRows));
    }
}
BENCHMARK(BM_HistoryFirstPageByTime)->Unit(benchmark::kMillisecond);

void BM_HistoryFirstPageOfWonExpert(benchmark::State& state) {
    HistoryStore& store = *history().store;
    const HistoryFilter filter{LevelChoice::expert, GameOutcome::won};
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.count(filter));
        benchmark::DoNotOptimize(store.page(filter, {}, 0, kPageRows));
    }
}
BENCHMARK(BM_HistoryFirstPageOfWonExpert)->Unit(benchmark::kMillisecond);

// What the window shows first: the model over the store, its first page read.
void BM_HistoryModelFirstPage(benchmark::State& state) {
    HistoryStore& store = *history().store;
    for (auto _ : state) {
        HistoryModel model(store, ".");
        benchmark::DoNotOptimize(model.index(0, 0).data());
    }
}
BENCHMARK(BM_HistoryModelFirstPage)->Unit(benchmark::kMillisecond);

// One level's figures: a pass over its 25,000 games.
void BM_HistoryLevelFigures(benchmark::State& state) {
    HistoryStore& store = *history().store;
    for (auto _ : state) benchmark::DoNotOptimize(store.levelFigures(LevelChoice::expert));
}
BENCHMARK(BM_HistoryLevelFigures)->Unit(benchmark::kMillisecond);

// The window made as "History..." makes it, with every level's figures.
void BM_HistoryWindowOpens(benchmark::State& state) {
    HistoryStore& store = *history().store;
    for (auto _ : state) {
        HistoryWindow window(store, ".", nullptr);
        benchmark::DoNotOptimize(window.model()->rowCount());
    }
}
BENCHMARK(BM_HistoryWindowOpens)->Unit(benchmark::kMillisecond);

// The yardsticks: SQLite's own reads of the same file on a plain connection.
void plainRead(benchmark::State& state, const char* sql) {
    const QString path = QDir(history().folder.path()).filePath(kHistoryFileName);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "yardstick");
        db.setDatabaseName(path);
        db.open();
        for (auto _ : state) {
            QSqlQuery query(db);
            query.setForwardOnly(true);
            query.exec(sql);
            int rows = 0;
            while (query.next()) ++rows;
            benchmark::DoNotOptimize(rows);
        }
    }
    QSqlDatabase::removeDatabase("yardstick");
}

void BM_PlainCount(benchmark::State& state) { plainRead(state, "SELECT count(*) FROM games"); }
BENCHMARK(BM_PlainCount)->Unit(benchmark::kMillisecond);

void BM_PlainFiftyRows(benchmark::State& state) {
    plainRead(state, "SELECT id, start, width, height, mines, level, outcome, time_tenths FROM games LIMIT 50");
}
BENCHMARK(BM_PlainFiftyRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quarnel

int main(int argc, char** argv) {
    return quarnel::bench::runWindowBenchmarks<QApplication>(argc, argv, "quarnel_history_bench");
}

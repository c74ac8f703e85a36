// The history's database on real SQLite files: the schema and its
// migrations, damaged files moved aside, two writers at once, a large
// history's pages, no-guess games' figures apart, games read back whole, and
// a real game recorded.

#include "dialog_driver.h"
#include "qt_suites.h"
#include "running_game.h"
#include "storage/qt/history_database.h"
#include "storage/qt/history_store.h"
#include "storage/replay_file.h"
#include "test_platform.h"
#include "window_test_case.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <thread>
#include <vector>

using quarnel::testing::DialogDriver;

namespace quarnel {
namespace {

// A game of every kind of event, on a board of `level`'s size, started
// `startSeconds` after 1970.
GameRecord sampleRecord(std::int64_t startSeconds, LevelChoice level = LevelChoice::beginner,
                        GameOutcome outcome = GameOutcome::won, std::int16_t timeTenths = 123) {
    // The board stays 9 by 9 with ten mines whatever level is passed, so level acts as a label for
    // filters and figures. Tests vary the level, outcome and time through the arguments and can
    // rely on the rest being constant.
    GameRecord record;
    record.startSeconds = startSeconds;
    // The fraction .25 has an exact binary form, so writing the clock and reading it back cannot
    // introduce a rounding difference.
    record.firstClickClock = 40000.25;
    record.width = 9;
    record.height = 9;
    record.level = level;
    record.outcome = outcome;
    record.timeTenths = timeTenths;
    record.threeBV = 17;
    // A win has solved the whole 3BV, so it repeats the 17 above. Other outcomes stop at 5, the
    // value the read-back test expects of a lost game.
    record.solved3BV = outcome == GameOutcome::won ? 17 : 5;
    record.leftClicks = 20;
    // The negative count is deliberate test data: it has to keep its sign through the database
    // column and the replay bytes, and it enters the useful-clicks sum 20 - 3 + 2 = 19.
    record.rightClicks = -3;
    record.middleClicks = 2;
    record.usefulClicksOnly = true;
    record.eligible = outcome == GameOutcome::won;
    record.marks = true;
    record.allowContinues = true;
    record.startInput.PressedCell = -1;
    // Ten distinct cells: mines 0 to 8 fill columns 0 to 8 of row 0, and mine 9 wraps to column 0
    // with row 9 / 9 * 4 = 4. The two lists are parallel, so entry i of each describes the same
    // mine.
    for (int mine = 0; mine < 10; ++mine) {
        record.mineColumns.push_back(static_cast<std::uint8_t>(mine % 9));
        record.mineRows.push_back(static_cast<std::uint8_t>(mine / 9 * 4));
    }
    record.mines = static_cast<std::int16_t>(record.mineColumns.size());
    // The values cover a negative start, a zero and a mix of kinds and controls. The fractional
    // positions are halves, which floats hold exactly, so the events can be compared with plain
    // equality after a round trip.
    const RecordedEvent events[] = {
        {-40, InputKind::press, InputControl::cell, 304, 2, 0, 3.0f, 4.0f},
        {0, InputKind::release, InputControl::cell, 304, 1, 1, 3.5f, 4.5f},
        {25, InputKind::tick, InputControl::timer, 0, 0, 0, 0.0f, 0.0f},
        {410, InputKind::move, InputControl::cell, 405, 1, 0, 7.0f, 1.0f},
        {900, InputKind::doubleClick, InputControl::face, 0, 1, 0, 12.0f, 11.0f},
        {1200, InputKind::press, InputControl::counter, 0, 4, 2, 2.0f, 2.0f},
    };
    record.events.assign(std::begin(events), std::end(events));
    return record;
}

int userVersion(const QString& path) {
    // Stays -1 if the file can't be opened or queried, which tells a failure apart from the 0 that
    // SQLite reports for a database whose version was not set.
    int version = -1;
    {
        // The inner block makes the query and the connection handle go out of scope before
        // removeDatabase below. Qt warns and invalidates queries if a connection is removed while
        // a handle to it is still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec("PRAGMA user_version") && query.next()) version = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase("probe");
    return version;
}

// One SQL statement's first value on a connection of the test's own.
QVariant probe(const QString& path, const QString& sql) {
    // An invalid QVariant is the answer when opening, running or fetching fails. It converts to 0
    // or an empty string, so callers expecting 4 or "wal" see a failed comparison and not a false
    // success.
    QVariant value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "probe");
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(sql) && query.next()) value = query.value(0);
        }
    }
    // The name "probe" is shared with userVersion, so each helper has to give it up before
    // returning. Both are meant for use one after the other on a single thread.
    QSqlDatabase::removeDatabase("probe");
    return value;
}

QString historyPath(const QString& folder) { return QDir(folder).filePath(kHistoryFileName); }

// The file names in `folder` that begin "history-damaged-" and end ".sqlite".
QStringList damagedFiles(const QString& folder) {
    // Folders are listed along with files because one kind of damage is a folder standing where
    // the database belongs, and it is moved aside under the same naming pattern.
    return QDir(folder).entryList({"history-damaged-*.sqlite"}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

// Every test declares its QTemporaryDir first, so the directory is destroyed last, after the
// stores have closed their files in it. Keep that order when adding tests: an open database can
// keep the folder from being removed on some systems.
class HistoryStoreTest : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void aFreshFolderGetsTheWholeSchema() {
        QTemporaryDir temp;
        // None of the three nested folders exists yet, so the store has to make the whole path
        // before SQLite can create its file there.
        const QString folder = temp.filePath("not/yet/made");
        testing::TestPlatform platform;
        {
            DialogDriver noDialogs;
            HistoryStore store(platform, folder);
            QVERIFY(store.isOpen());
            QCOMPARE(store.count(), 0);
            // The empty braces ask for the default filter and the default order. The two numbers
            // are the first row wanted and the most rows to return.
            QVERIFY(store.page({}, {}, 0, 50).empty());
            // The log is on while a connection is open: the writer's own file beside the database.
            QCOMPARE(probe(historyPath(folder), "PRAGMA journal_mode").toString(), QString("wal"));
        }
        // Read once the store's block has ended, so this is what was left in the file and not
        // merely what an open connection sees.
        QCOMPARE(userVersion(historyPath(folder)), kHistorySchemaVersion);
        QCOMPARE(probe(historyPath(folder), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name LIKE "
                                            "'games_by_%'")
                     .toInt(),
                 4);
    }

    // A file as the first version of the schema left it, with a game in it.
    void aVersionOneFileIsMigratedWithItsGames() {
        QTemporaryDir temp;
        const GameRecord old = sampleRecord(1700000000);
        {
            // The old file is built with plain SQL on a connection of its own, so its layout does
            // not depend on the current schema code and stays fixed when that code moves on.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "version1");
            db.setDatabaseName(historyPath(temp.path()));
            QVERIFY(db.open());
            QSqlQuery query(db);
            // In this layout the replay bytes sit in the games table itself, and there are no
            // columns for the two click tallies. Migration has to supply both differences and keep
            // the row's id.
            QVERIFY(query.exec(
                "CREATE TABLE games (id INTEGER PRIMARY KEY, start INTEGER NOT NULL, width INTEGER NOT NULL,"
                " height INTEGER NOT NULL, mines INTEGER NOT NULL, level INTEGER NOT NULL, outcome INTEGER NOT NULL,"
                " time_tenths INTEGER NOT NULL, three_bv INTEGER NOT NULL, solved_3bv INTEGER NOT NULL,"
                " left_clicks INTEGER NOT NULL, right_clicks INTEGER NOT NULL, middle_clicks INTEGER NOT NULL,"
                " useful_clicks_only INTEGER NOT NULL, eligible INTEGER NOT NULL, record BLOB NOT NULL)"));
            // SQLite starts a new file at user_version 0, so the number must be set by hand for
            // the store to meet this as a version 1 file.
            QVERIFY(query.exec("PRAGMA user_version = 1"));
            // The values go by column position and repeat what sampleRecord gives by default: ten
            // mines, 12.3 seconds, 3BV of 17 and clicks of 20, -3 and 2. The id 7 is arbitrary but
            // not 1, so a migration that renumbered the games would show.
            QVERIFY(query.prepare("INSERT INTO games VALUES (7, 1700000000, 9, 9, 10, 1, 0, 123, 17, 17, 20, -3, 2, "
                                  "1, 1, ?)"));
            const std::vector<std::uint8_t> bytes = writeReplayFile(old);
            query.addBindValue(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
            QVERIFY(query.exec());
        }
        // Runs after the block has released the handle and the query, so the test's own connection
        // is closed before the store opens and migrates the file.
        QSqlDatabase::removeDatabase("version1");

        testing::TestPlatform platform;
        {
            DialogDriver noDialogs;
            HistoryStore store(platform, temp.path());
            QVERIFY(store.isOpen());
            QCOMPARE(store.count(), 1);
            const std::optional<GameRecord> back = store.game(7);
            QVERIFY(back);
            // Comparing the two serialized forms checks everything the replay format carries in
            // one step, without listing the fields.
            QCOMPARE(writeReplayFile(*back), writeReplayFile(old));
            const std::vector<HistoryRow> rows = store.page({}, {}, 0, 10);
            QCOMPARE(int(rows.size()), 1);
            QCOMPARE(rows[0].id, std::int64_t{7});
            QCOMPARE(int(rows[0].rightClicks), -3);
            // Counted in useful clicks only, its counters are that tally;
            // the other was never kept.
            QCOMPARE(rows[0].usefulClicks, std::optional<std::int32_t>(20 - 3 + 2));
            QCOMPARE(rows[0].allClicks, std::optional<std::int32_t>());
            // Adding a game shows that the migrated tables accept new rows as well as giving back
            // old ones.
            QVERIFY(store.add(sampleRecord(1700000100)));
            QCOMPARE(store.count(), 2);
        }
        QCOMPARE(userVersion(historyPath(temp.path())), kHistorySchemaVersion);
        QCOMPARE(probe(historyPath(temp.path()), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                 "name LIKE 'games_by_%'")
                     .toInt(),
                 4);
    }

    // A file as version 3 left it: its games were all dealt ordinary boards,
    // and they stay the level's figures once no-guess games join them.
    void aVersionThreeFileIsMigratedAndItsGamesAreOrdinary() {
        QTemporaryDir temp;
        const GameRecord old = sampleRecord(1700000000, LevelChoice::expert, GameOutcome::won, 500);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "version3");
            db.setDatabaseName(historyPath(temp.path()));
            QVERIFY(db.open());
            QSqlQuery query(db);
            // The statements run in order: tables before their indexes, and the row last. The row
            // has NULL for all_clicks and 19 for useful_clicks, and no column records the kind of
            // game.
            for (const char* statement : {
                     "CREATE TABLE games (id INTEGER PRIMARY KEY, start INTEGER NOT NULL, width INTEGER NOT NULL,"
                     " height INTEGER NOT NULL, mines INTEGER NOT NULL, level INTEGER NOT NULL,"
                     " outcome INTEGER NOT NULL, time_tenths INTEGER NOT NULL, three_bv INTEGER NOT NULL,"
                     " solved_3bv INTEGER NOT NULL, left_clicks INTEGER NOT NULL, right_clicks INTEGER NOT NULL,"
                     " middle_clicks INTEGER NOT NULL, useful_clicks_only INTEGER NOT NULL,"
                     " eligible INTEGER NOT NULL, all_clicks INTEGER, useful_clicks INTEGER)",
                     "CREATE TABLE records (game INTEGER PRIMARY KEY, bytes BLOB NOT NULL)",
                     "CREATE INDEX games_by_start ON games (start, id)",
                     "CREATE INDEX games_by_level ON games (level, start, id)",
                     "CREATE INDEX games_by_level_outcome ON games (level, outcome, start, id)",
                     "CREATE INDEX games_by_level_figures ON games (level, start, id, outcome, eligible,"
                     " time_tenths, solved_3bv)",
                     "PRAGMA user_version = 3",
                     "INSERT INTO games VALUES (7, 1700000000, 9, 9, 10, 3, 0, 500, 17, 17, 20, -3, 2, 1, 1, NULL, 19)",
                 })
                QVERIFY2(query.exec(statement), statement);
            // Here the bytes have a table of their own, tied to the games row only by the shared
            // id 7.
            QVERIFY(query.prepare("INSERT INTO records VALUES (7, ?)"));
            const std::vector<std::uint8_t> bytes = writeReplayFile(old);
            query.addBindValue(QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
            QVERIFY(query.exec());
        }
        QSqlDatabase::removeDatabase("version3");

        testing::TestPlatform platform;
        {
            DialogDriver noDialogs;
            HistoryStore store(platform, temp.path());
            QVERIFY(store.isOpen());
            const std::vector<HistoryRow> rows = store.page({}, {}, 0, 10);
            QCOMPARE(int(rows.size()), 1);
            QCOMPARE(rows[0].kind, GameKind::ordinary);
            QCOMPARE(rows[0].usefulClicks, std::optional<std::int32_t>(19));
            // The kind is checked twice, in the listed row above and in the record decoded from
            // its stored bytes, since the two come from different tables in the old file.
            QCOMPARE(store.game(7)->kind, GameKind::ordinary);

            // At 30.0 s this game beats the migrated 50.0 s one. If the kinds were mixed, the
            // level's ordinary best below would drop from 500 to 300.
            GameRecord noGuess = sampleRecord(1700000100, LevelChoice::expert, GameOutcome::won, 300);
            noGuess.kind = GameKind::noGuess;
            QVERIFY(store.add(noGuess));
            // No kind is passed, and the expected 500 shows that the figures then cover ordinary
            // games.
            QCOMPARE(store.levelFigures(LevelChoice::expert).bestTimeTenths, std::optional<std::int16_t>(500));
            QCOMPARE(store.levelFigures(LevelChoice::expert, GameKind::noGuess).bestTimeTenths,
                     std::optional<std::int16_t>(300));
            QCOMPARE(store.count({std::nullopt, std::nullopt, GameKind::ordinary}), 1);
        }
        QCOMPARE(userVersion(historyPath(temp.path())), kHistorySchemaVersion);
        // The old file already had four such indexes, so finding four again means that any index
        // added by the migration has taken the place of an old one and not joined it.
        QCOMPARE(probe(historyPath(temp.path()), "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND "
                                                 "name LIKE 'games_by_%'")
                     .toInt(),
                 4);
    }

    // The games of a level's two kinds, played in turn: each kind's figures,
    // wins and pages are its own. Mixed, the ordinary games' streak would
    // be 3 and their best 30.0 s.
    void noGuessGamesKeepFiguresOfTheirOwn() {
        QTemporaryDir temp;
        testing::TestPlatform platform;
        HistoryStore store(platform, temp.path());
        const struct {
            GameKind kind;
            GameOutcome outcome;
            std::int16_t tenths;
        } games[] = {
            {GameKind::ordinary, GameOutcome::won, 500}, {GameKind::noGuess, GameOutcome::won, 300},
            {GameKind::ordinary, GameOutcome::lost, 90},  {GameKind::noGuess, GameOutcome::won, 350},
            {GameKind::ordinary, GameOutcome::won, 450},  {GameKind::noGuess, GameOutcome::won, 320},
        };
        std::int64_t start = 1700000000;
        for (const auto& g : games) {
            // Each game starts one second after the one before, so order of play and order of
            // start agree. A winning streak only makes sense in that order.
            GameRecord record = sampleRecord(start++, LevelChoice::expert, g.outcome, g.tenths);
            record.kind = g.kind;
            QVERIFY(store.add(record));
        }
        // A beginner win at 10.0 s is faster than any expert game here, so it would show up as the
        // best time if the figures ignored the level.
        QVERIFY(store.add(sampleRecord(start++, LevelChoice::beginner, GameOutcome::won, 100)));

        const LevelFigures ordinary = store.levelFigures(LevelChoice::expert, GameKind::ordinary);
        QCOMPARE(ordinary.played, 3);
        QCOMPARE(ordinary.won, 2);
        QCOMPARE(ordinary.bestTimeTenths, std::optional<std::int16_t>(450));
        // The ordinary games go won, lost, won, so the longest run is 1. The no-guess wins played
        // around the loss must not bridge it.
        QCOMPARE(ordinary.longestWinningStreak, 1);
        const LevelFigures noGuess = store.levelFigures(LevelChoice::expert, GameKind::noGuess);
        QCOMPARE(noGuess.played, 3);
        QCOMPARE(noGuess.won, 3);
        QCOMPARE(noGuess.bestTimeTenths, std::optional<std::int16_t>(300));
        QCOMPARE(noGuess.longestWinningStreak, 3);
        QCOMPARE(store.levelFigures(LevelChoice::beginner, GameKind::noGuess).played, 0);

        const auto times = [](const std::vector<GameFigures>& wins) {
            std::vector<int> tenths;
            for (const GameFigures& win : wins) tenths.push_back(win.timeTenths);
            return tenths;
        };
        // The wins come in order of play and not by time: 300, 350, 320 is neither rising nor
        // falling.
        QCOMPARE(times(store.wins(LevelChoice::expert, GameKind::ordinary)), (std::vector<int>{500, 450}));
        QCOMPARE(times(store.wins(LevelChoice::expert, GameKind::noGuess)), (std::vector<int>{300, 350, 320}));

        const HistoryFilter expertNoGuess{LevelChoice::expert, std::nullopt, GameKind::noGuess};
        QCOMPARE(store.count(expertNoGuess), 3);
        // The three are the expert wins at 500 and 450 and the beginner win at 100, as this filter
        // names no level.
        QCOMPARE(store.count({std::nullopt, GameOutcome::won, GameKind::ordinary}), 3);
        for (const HistoryRow& row : store.page(expertNoGuess, {}, 0, 10)) QCOMPARE(row.kind, GameKind::noGuess);
        // With the flag set, the three no-guess games take rows 0 to 2 and the four ordinary ones
        // follow from row 3. The checks below look at both sides of that boundary.
        const std::vector<HistoryRow> byKind = store.page({}, {HistoryColumn::kind, true}, 0, 10);
        QCOMPARE(int(byKind.size()), 7);
        QCOMPARE(byKind[2].kind, GameKind::noGuess);
        QCOMPARE(byKind[3].kind, GameKind::ordinary);
    }

    void aDamagedFileIsMovedAsideAndAFreshOneStarted_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("garbage bytes") << "garbage";
        QTest::newRow("a real database cut short") << "truncated";
        QTest::newRow("a folder in the file's place") << "folder";
    }
    void aDamagedFileIsMovedAsideAndAFreshOneStarted() {
        QFETCH(QString, damage);
        QTemporaryDir temp;
        const QString path = historyPath(temp.path());
        testing::TestPlatform platform;
        // Holds the damaged file's bytes for comparison after the move. It stays empty in the
        // folder case, which is checked by the file inside instead.
        QByteArray before;
        if (damage == "garbage") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            before = QByteArray(5000, '\x5a');
            file.write(before);
        } else if (damage == "truncated") {
            {
                // The store is closed before the file is measured and cut. With a write-ahead log,
                // games may still be in the log beside the database until the last connection
                // closes and folds them in.
                HistoryStore store(platform, temp.path());
                std::vector<GameRecord> records;
                for (int game = 0; game < 400; ++game) records.push_back(sampleRecord(1700000000 + game));
                QVERIFY(store.addAll(records));
            }
            QFile file(path);
            // Makes sure the cut leaves something worth testing: a third of 40000 bytes is over
            // 13000, so the file keeps its SQLite header but loses most of its pages.
            QVERIFY(file.size() > 40000);
            QVERIFY(file.resize(file.size() / 3));
            QVERIFY(file.open(QIODevice::ReadOnly));
            before = file.readAll();
        } else {
            // The folder has a file in it, so the test can tell a folder moved with its contents
            // from one replaced by an empty folder.
            QVERIFY(QDir().mkpath(path));
            QFile inside(QDir(path).filePath("kept"));
            QVERIFY(inside.open(QIODevice::WriteOnly));
        }

        {
            DialogDriver dialogs;
            // The answer is lined up before the store is made, because the message appears while
            // the constructor runs.
            dialogs.messageBox(QMessageBox::Ok);
            HistoryStore store(platform, temp.path());
            QVERIFY2(dialogs.finished(), dialogs.report());
            QVERIFY(store.isOpen());

            const QStringList aside = damagedFiles(temp.path());
            QCOMPARE(aside.size(), 1);
            const QString asidePath = QDir(temp.path()).filePath(aside[0]);
            const QString message = dialogs.shown().at(0).text;
            // The message has to name both the original path and the new one, so the player can
            // find the old history.
            QVERIFY2(message.contains(path), qPrintable(message));
            QVERIFY2(message.contains(asidePath), qPrintable(message));
            if (damage == "folder") {
                QVERIFY(QFileInfo::exists(QDir(asidePath).filePath("kept")));
            } else {
                QFile moved(asidePath);
                QVERIFY(moved.open(QIODevice::ReadOnly));
                QCOMPARE(moved.readAll(), before);
            }

            QCOMPARE(store.count(), 0);
            QVERIFY(store.add(sampleRecord(1700000000)));
            QCOMPARE(store.count(), 1);
        }
        // The fresh file is sound: opened again, it says nothing and keeps its game.
        DialogDriver noDialogs;
        HistoryStore again(platform, temp.path());
        QCOMPARE(again.count(), 1);
        QCOMPARE(damagedFiles(temp.path()).size(), 1);
    }

    // Two copies of the game, each with its own connection, write at the
    // same time from the start, the first opening included.
    void twoWritersAtOnceLoseNoGame() {
        QTemporaryDir temp;
        testing::TestPlatform platform;
        constexpr int kGamesEach = 150;
        // Each thread writes only its own element and the totals are read after both joins, so no
        // lock or atomic is needed.
        int written[2] = {0, 0};
        const auto writer = [&](int copy) {
            // Each thread makes its own store, as a Qt database connection may be used only in the
            // thread that created it. It also puts the creation of the file and its schema into
            // the race.
            HistoryStore store(platform, temp.path());
            for (int game = 0; game < kGamesEach; ++game)
                if (store.add(sampleRecord(1700000000 + 2 * game + copy))) ++written[copy];
        };
        {
            DialogDriver noDialogs;
            std::thread first(writer, 0);
            std::thread second(writer, 1);
            first.join();
            second.join();
        }
        QCOMPARE(written[0], kGamesEach);
        QCOMPARE(written[1], kGamesEach);
        HistoryStore store(platform, temp.path());
        QCOMPARE(store.count(), 2 * kGamesEach);

        // Interleaved on one thread, as two windows of one session would.
        HistoryStore other(platform, temp.path());
        std::vector<std::int64_t> ids;
        for (int game = 0; game < 20; ++game) {
            // Odd games go through one connection and even games through the other, so each must
            // pick an id that takes the other's last insert into account.
            const std::optional<std::int64_t> id = (game % 2 ? store : other).add(sampleRecord(1800000000 + game));
            QVERIFY(id);
            ids.push_back(*id);
        }
        std::sort(ids.begin(), ids.end());
        // Once sorted, equal ids would be neighbours, so finding no adjacent pair proves that the
        // twenty ids are distinct.
        QVERIFY(std::adjacent_find(ids.begin(), ids.end()) == ids.end());
        QCOMPARE(other.count(), 2 * kGamesEach + 20);
    }

    void pagesOfALargeHistoryAreSortedAndFiltered() {
        QTemporaryDir temp;
        testing::TestPlatform platform;
        HistoryStore store(platform, temp.path());
        constexpr int kGames = 100000;
        const LevelChoice levels[] = {LevelChoice::beginner, LevelChoice::intermediate, LevelChoice::expert,
                                      LevelChoice::custom};
        const GameOutcome outcomes[] = {GameOutcome::won, GameOutcome::lost, GameOutcome::abandoned};
        // 7919 shares no factor with 100000, so the start offsets are a permutation of 0 to 99999:
        // game 1 gets 7919 and game 13 gets 2947. The largest product, about 792 million, still
        // fits in an int, and times stay below 9999, within 16 bits.
        std::vector<GameRecord> records;
        records.reserve(kGames);
        // Starts out of order, so that newest first is not the order of insertion.
        for (int game = 0; game < kGames; ++game)
            records.push_back(sampleRecord(1600000000 + (game * 7919) % kGames, levels[game % 4],
                                           outcomes[game % 3], std::int16_t((game * 31) % 9999)));
        QVERIFY(store.addAll(records));
        QCOMPARE(store.count(), kGames);
        QCOMPARE(store.count({LevelChoice::expert, std::nullopt}), kGames / 4);
        // Levels repeat every 4 games and outcomes every 3, so each pair comes round every 12.
        // Lost expert games are numbers 10, 22, 34 and so on, 8333 in all, which is plenty for the
        // two pages read below.
        QCOMPARE(store.count({LevelChoice::expert, GameOutcome::lost}),
                 int(std::count_if(records.begin(), records.end(), [](const GameRecord& r) {
                     return r.level == LevelChoice::expert && r.outcome == GameOutcome::lost;
                 })));

        const std::vector<HistoryRow> newest = store.page({}, {}, 0, 50);
        QCOMPARE(int(newest.size()), 50);
        // Since each offset occurs once, the newest game starts exactly 99999 seconds after the
        // base, and the order below can be strict.
        QCOMPARE(newest.front().startSeconds, std::int64_t{1600000000 + kGames - 1});
        for (std::size_t row = 1; row < newest.size(); ++row)
            QVERIFY(newest[row - 1].startSeconds > newest[row].startSeconds);

        const HistoryFilter lostExpert{LevelChoice::expert, GameOutcome::lost};
        const std::vector<HistoryRow> fastest = store.page(lostExpert, {HistoryColumn::time, false}, 0, 50);
        QCOMPARE(int(fastest.size()), 50);
        for (std::size_t row = 0; row < fastest.size(); ++row) {
            QCOMPARE(fastest[row].level, LevelChoice::expert);
            QCOMPARE(fastest[row].outcome, GameOutcome::lost);
            if (row > 0) QVERIFY(fastest[row - 1].timeTenths <= fastest[row].timeTenths);
        }
        // The next page goes on where the first stopped.
        const std::vector<HistoryRow> next = store.page(lostExpert, {HistoryColumn::time, false}, 50, 50);
        // Times may repeat across games, so the page boundary allows equal times, and the ids are
        // compared as well to show that the last row is not served twice.
        QVERIFY(fastest.back().timeTenths <= next.front().timeTenths);
        QVERIFY(fastest.back().id != next.front().id);
    }

    void aGameReadBackByIdIsTheRecordAndCanBeDeleted() {
        QTemporaryDir temp;
        testing::TestPlatform platform;
        HistoryStore store(platform, temp.path());
        const GameRecord played = sampleRecord(1700000000, LevelChoice::intermediate, GameOutcome::lost, 456);
        const std::optional<std::int64_t> id = store.add(played);
        QVERIFY(id);
        const std::optional<GameRecord> back = store.game(*id);
        QVERIFY(back);
        QVERIFY(back->events == played.events);
        QCOMPARE(back->mineColumns, played.mineColumns);
        QCOMPARE(back->mineRows, played.mineRows);
        QCOMPARE(back->firstClickClock, played.firstClickClock);
        QCOMPARE(writeReplayFile(*back), writeReplayFile(played));

        const std::vector<HistoryRow> rows = store.page({}, {}, 0, 10);
        QCOMPARE(int(rows.size()), 1);
        const HistoryRow& row = rows[0];
        QCOMPARE(row.id, *id);
        QCOMPARE(row.startSeconds, played.startSeconds);
        QCOMPARE(row.level, LevelChoice::intermediate);
        QCOMPARE(row.outcome, GameOutcome::lost);
        QCOMPARE(int(row.timeTenths), 456);
        QCOMPARE(int(row.solved3BV), 5);
        QCOMPARE(int(row.mines), 10);
        QCOMPARE(row.eligible, false);
        QCOMPARE(row.usefulClicksOnly, true);
        // This is the only game so far, so the next id has no record and gives an empty optional.
        QVERIFY(!store.game(*id + 1));

        QVERIFY(store.add(sampleRecord(1700000001, LevelChoice::expert)));
        QVERIFY(store.add(sampleRecord(1700000002, LevelChoice::expert)));
        QVERIFY(store.remove(*id));
        // Removing the same id again reports false, so the result tells whether a game was
        // actually deleted.
        QVERIFY(!store.remove(*id));
        QVERIFY(!store.game(*id));
        // The result is the number of games deleted, and a level without games gives 0. The expert
        // call then takes out exactly the two added above.
        QCOMPARE(store.removeLevel(LevelChoice::beginner), 0);
        QCOMPARE(store.removeLevel(LevelChoice::expert), 2);
        QCOMPARE(store.count(), 0);
    }

    // The game in the window ends; the recorder hands it to the store.
    void aGamePlayedInTheWindowIsWrittenAsItEnds() {
        QTemporaryDir temp;
        testing::RunningGame running;
        HistoryStore store(running.platform, temp.path());
        running.game.recorder.setSink(&store);
        // The cell (0, 1) clicked first touches both mines, so it shows a number and opens nothing
        // else. The game is still running after that click, which is why the store must still be
        // empty.
        running.deal({{0, 0}, {1, 1}});
        QTest::mouseClick(&running.window.board(), Qt::LeftButton, {}, running.cellCentre(0, 1));
        QCOMPARE(store.count(), 0);
        QTest::mouseClick(&running.window.board(), Qt::LeftButton, {}, running.cellCentre(0, 0));
        QVERIFY(running.game.GameOver);
        // The store is declared after the running game and so is destroyed first. Unhooking it
        // keeps the recorder from holding a pointer to a store that no longer exists.
        running.game.recorder.setSink(nullptr);

        QCOMPARE(store.count(), 1);
        const HistoryRow row = store.page({}, {}, 0, 1).at(0);
        QCOMPARE(row.outcome, GameOutcome::lost);
        QCOMPARE(row.leftClicks, running.game.counters.intLeftClicks);
        QCOMPARE(row.width, running.game.BWidth);
        QCOMPARE(int(row.mines), 2);
        const std::optional<GameRecord> record = store.game(row.id);
        QVERIFY(record);
        QCOMPARE(record->mineColumns.size(), std::size_t{2});
        QVERIFY(!record->events.empty());
    }
};

}  // namespace quarnel

int runHistoryStoreTests(int argc, char** argv) {
    quarnel::HistoryStoreTest suite;
    // The result is the number of failed tests, so 0 means that the suite passed.
    return QTest::qExec(&suite, argc, argv);
}

#include "history_store_tests.moc"

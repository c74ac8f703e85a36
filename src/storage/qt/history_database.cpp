#include "storage/qt/history_database.h"

#include "platform/platform.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <iterator>
#include <span>

namespace quarnel {
namespace {

// Another copy of the game writing a game holds the file for milliseconds;
// ten seconds is far beyond that, and still ends a wait on a copy that hangs.
constexpr char kConnectOptions[] = "QSQLITE_BUSY_TIMEOUT=10000";

// Each step takes the schema from the version of its place to the next, so
// a file of any earlier version is brought up to date by the steps after it.
// A step that is written never changes: files of its version exist.
constexpr const char* kToVersion1[] = {
    "CREATE TABLE games (id INTEGER PRIMARY KEY, start INTEGER NOT NULL, width INTEGER NOT NULL,"
    " height INTEGER NOT NULL, mines INTEGER NOT NULL, level INTEGER NOT NULL, outcome INTEGER NOT NULL,"
    " time_tenths INTEGER NOT NULL, three_bv INTEGER NOT NULL, solved_3bv INTEGER NOT NULL,"
    " left_clicks INTEGER NOT NULL, right_clicks INTEGER NOT NULL, middle_clicks INTEGER NOT NULL,"
    " useful_clicks_only INTEGER NOT NULL, eligible INTEGER NOT NULL, record BLOB NOT NULL)",
};
// The record's bytes move to a table of their own: beside the figures they
// filled a page of the file each, so a page sorted by a figure read the
// whole file. The history's pages are read newest first, of all games, of
// one level, or of one level's games of one outcome.
constexpr const char* kToVersion2[] = {
    "CREATE TABLE records (game INTEGER PRIMARY KEY, bytes BLOB NOT NULL)",
    "INSERT INTO records (game, bytes) SELECT id, record FROM games",
    "ALTER TABLE games DROP COLUMN record",
    "CREATE INDEX games_by_start ON games (start, id)",
    "CREATE INDEX games_by_level ON games (level, start, id)",
    "CREATE INDEX games_by_level_outcome ON games (level, outcome, start, id)",
};
// The click tallies of both counting modes. A game kept before them had
// only the counters of the mode it was played in: their sum is the one
// tally they are, and the other stays unknown.
constexpr const char* kToVersion3[] = {
    "ALTER TABLE games ADD COLUMN all_clicks INTEGER",
    "ALTER TABLE games ADD COLUMN useful_clicks INTEGER",
    "UPDATE games SET all_clicks = left_clicks + right_clicks + middle_clicks WHERE useful_clicks_only = 0",
    "UPDATE games SET useful_clicks = left_clicks + right_clicks + middle_clicks WHERE useful_clicks_only <> 0",
    // A level's figures read all its games in the order played: from the
    // index alone, not row by row from the table.
    "CREATE INDEX games_by_level_figures ON games (level, start, id, outcome, eligible, time_tenths, solved_3bv)",
};
// Games on no-guess boards are a kind of their own, with figures of their
// own. Every game kept before was dealt an ordinary board (its record's
// bytes say so too). A level's figures are now those of one kind: the index
// they read from leads with both.
constexpr const char* kToVersion4[] = {
    "ALTER TABLE games ADD COLUMN no_guess INTEGER NOT NULL DEFAULT 0",
    "DROP INDEX IF EXISTS games_by_level_figures",
    "CREATE INDEX games_by_level_kind_figures ON games (level, no_guess, start, id, outcome, eligible, time_tenths,"
    " solved_3bv)",
};
constexpr std::span<const char* const> kMigrations[] = {kToVersion1, kToVersion2, kToVersion3, kToVersion4};
static_assert(std::size(kMigrations) == kHistorySchemaVersion);

// `busy`: another connection holds the file for the moment; `unavailable`:
// it cannot be opened or created (no room, no permission).
enum class Opened { ok, damaged, busy, unavailable };

// How long a copy waits for another that holds the file, as SQLite's own
// busy timeout waits for a lock.
constexpr int kBusyWaitMilliseconds = 10000;

// SQLite's codes for a file another connection holds: such a file is in use,
// not damaged.
bool busy(const QSqlError& error) {
    const QString code = error.nativeErrorCode();
    return code == "5" || code == "6";
}

Opened failure(const QSqlQuery& query) { return busy(query.lastError()) ? Opened::busy : Opened::damaged; }

// A file of an older version takes the missing steps in one transaction,
// taken at once for writing, so that two copies starting together do not
// both run them. A file of a newer version is used as it is: later
// versions only add to the schema.
Opened migrate(QSqlDatabase& db) {
    QSqlQuery query(db);
    if (!query.exec("BEGIN IMMEDIATE")) return failure(query);
    if (!query.exec("PRAGMA user_version") || !query.next()) return failure(query);
    const int version = query.value(0).toInt();
    query.finish();
    for (int step = version; step < kHistorySchemaVersion; ++step) {
        for (const char* statement : kMigrations[step]) {
            if (!query.exec(statement)) {
                const Opened result = failure(query);
                db.rollback();
                return result;
            }
        }
    }
    if (version < kHistorySchemaVersion &&
        !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(kHistorySchemaVersion))) {
        const Opened result = failure(query);
        db.rollback();
        return result;
    }
    if (!query.exec("COMMIT")) {
        const Opened result = failure(query);
        db.rollback();
        return result;
    }
    return Opened::ok;
}

Opened tryOpen(QSqlDatabase& db, const QString& path) {
    const QFileInfo file(path);
    if (file.exists() && !file.isFile()) return Opened::damaged;
    db.setDatabaseName(path);
    db.setConnectOptions(kConnectOptions);
    if (!db.open()) return file.exists() ? Opened::damaged : Opened::unavailable;
    QSqlQuery query(db);
    // SQLite opens any file; the first read finds out whether it is a database.
    if (!query.exec("PRAGMA quick_check")) return failure(query);
    if (!query.next() || query.value(0).toString() != "ok") return Opened::damaged;
    query.finish();
    // With the log a crash loses at most the transaction being written, and
    // a reader (the history window) never waits for the writer.
    if (!query.exec("PRAGMA journal_mode = WAL")) return failure(query);
    query.finish();
    if (!query.exec("PRAGMA synchronous = FULL")) return failure(query);
    return migrate(db);
}

// Another copy starting at the same moment holds the file while it creates
// it, switches it to the log or migrates it, and some of those steps do not
// wait for a lock themselves: wait for that copy, then open again.
Opened openWaiting(QSqlDatabase& db, const QString& path) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const Opened opened = tryOpen(db, path);
        if (opened != Opened::busy || waited.elapsed() >= kBusyWaitMilliseconds) return opened;
        db.close();
        QThread::msleep(10);
    }
}

QString damagedPath(const QString& folder) {
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString path = QDir(folder).filePath(QStringLiteral("history-damaged-%1.sqlite").arg(stamp));
    for (int copy = 2; QFileInfo::exists(path); ++copy)
        path = QDir(folder).filePath(QStringLiteral("history-damaged-%1-%2.sqlite").arg(stamp).arg(copy));
    return path;
}

// The file with its write-ahead log and shared-memory index, which belong to it.
bool moveAside(const QString& path, const QString& aside) {
    QDir folder;
    if (!folder.rename(path, aside)) return false;
    for (const char* suffix : {"-wal", "-shm"})
        if (QFileInfo::exists(path + suffix)) folder.rename(path + suffix, aside + suffix);
    return true;
}

}  // namespace

QSqlDatabase openHistoryDatabase(Platform& platform, const QString& folder, const QString& connection) {
    // Without the driver every file would look unreadable; the history is
    // then off, and no file is moved.
    if (!QSqlDatabase::isDriverAvailable("QSQLITE")) return {};
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(kHistoryFileName);
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
    Opened opened = openWaiting(db, path);
    if (opened == Opened::damaged) {
        db.close();
        const QString aside = damagedPath(folder);
        if (moveAside(path, aside)) {
            platform.messageBox(QStringLiteral("The history file %1 is damaged or cannot be opened. It has been "
                                               "moved to %2, and a new history has been started.")
                                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside))
                                    .toStdString(),
                                MessageButtons::OK);
            opened = openWaiting(db, path);
        } else {
            platform.messageBox(QStringLiteral("The history file %1 is damaged or cannot be opened, and it could "
                                               "not be moved to %2. Games are not recorded in this session.")
                                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(aside))
                                    .toStdString(),
                                MessageButtons::OK);
        }
    }
    if (opened != Opened::ok) {
        db.close();
        return {};
    }
    return db;
}

QString userHistoryFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

}  // namespace quarnel

/*
 * Writes finished games to the history's SQLite database and answers questions about them: how
 * many match a filter, one sorted page of them, one game's full record, a level's figures and its
 * wins. A game is a row of figures in `games` and a row of bytes in `records` under the same id,
 * so each write touches both tables inside one transaction. The store keeps a connection name, not
 * a handle, and every method looks the connection up by that name. A write that took effect calls
 * `changed` after the commit. Reads on a closed database, or whose query fails, give the empty
 * answer: zero, no rows or none.
 */
#include "storage/qt/history_store.h"

#include "storage/qt/history_database.h"
#include "storage/replay_file.h"

#include <QByteArray>
#include <QMetaType>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>

namespace quarnel {
namespace {

// The SQL of each sortable column.
const char* orderTerm(HistoryColumn column) {
    // The term is spliced into the statement's text, since SQL cannot bind a column name or an
    // expression. Every term comes from the fixed literals here, so no outside text reaches the
    // ORDER BY.
    switch (column) {
        case HistoryColumn::start: return "start";
        // Boards sort by area: 16 x 16 and 8 x 32 both give 256, tie, and fall back to the id.
        case HistoryColumn::size: return "width * height";
        case HistoryColumn::mines: return "mines";
        case HistoryColumn::level: return "level";
        case HistoryColumn::outcome: return "outcome";
        case HistoryColumn::time: return "time_tenths";
        case HistoryColumn::threeBV: return "three_bv";
        case HistoryColumn::solved3BV: return "solved_3bv";
        case HistoryColumn::leftClicks: return "left_clicks";
        case HistoryColumn::rightClicks: return "right_clicks";
        case HistoryColumn::middleClicks: return "middle_clicks";
        case HistoryColumn::eligible: return "eligible";
        case HistoryColumn::kind: return "no_guess";
        // The derived figures as analysis/history_figures.h defines them, a
        // missing divisor giving NULL, which sorts below every number.
        case HistoryColumn::threeBVPerSecond: return "solved_3bv * 10.0 / NULLIF(time_tenths, 0)";
        // The factor 1.0 makes SQLite divide as real numbers; two integers would be cut, so that
        // 40 over 50 gave 0 in place of 0.8. NULL tallies of older games give NULL here too.
        case HistoryColumn::efficiency: return "three_bv * 1.0 / NULLIF(all_clicks, 0)";
        case HistoryColumn::correctness: return "useful_clicks * 1.0 / NULLIF(all_clicks, 0)";
        case HistoryColumn::throughput: return "solved_3bv * 1.0 / NULLIF(useful_clicks, 0)";
    }
    // Reached only by a value outside the enumerators; the statement then still has a valid term.
    return "start";
}

// `page` reads these columns by position, from id at 0 to no_guess at 17, so a column added or
// moved here must be added or moved there as well.
constexpr char kRowColumns[] =
    "id, start, width, height, mines, level, outcome, time_tenths, three_bv, solved_3bv, left_clicks,"
    " right_clicks, middle_clicks, useful_clicks_only, eligible, all_clicks, useful_clicks, no_guess";

// Rows are stored and searched through this same mapping, so a comparison by equality finds what
// `insert` wrote.
int noGuessValue(GameKind kind) { return kind == GameKind::noGuess ? 1 : 0; }

GameKind kindOf(const QVariant& noGuess) { return noGuess.toInt() != 0 ? GameKind::noGuess : GameKind::ordinary; }

// Only the fields that are set add a term. With level and kind set the result is " WHERE level =
// :level AND no_guess = :no_guess"; the leading space lets callers append it straight to the
// table's name.
QString whereClause(const HistoryFilter& filter) {
    QStringList terms;
    if (filter.level) terms << "level = :level";
    if (filter.outcome) terms << "outcome = :outcome";
    if (filter.kind) terms << "no_guess = :no_guess";
    return terms.isEmpty() ? QString() : " WHERE " + terms.join(" AND ");
}

// Must test the same fields as `whereClause`, so that each placeholder in the text gets its value,
// and must run after `prepare`, which starts a new set of bindings.
void bindFilter(QSqlQuery& query, const HistoryFilter& filter) {
    if (filter.level) query.bindValue(":level", static_cast<int>(*filter.level));
    if (filter.outcome) query.bindValue(":outcome", static_cast<int>(*filter.outcome));
    if (filter.kind) query.bindValue(":no_guess", noGuessValue(*filter.kind));
}

std::int16_t small(const QVariant& value) { return static_cast<std::int16_t>(value.toInt()); }

// A null QVariant is stored as SQL NULL, which keeps an unknown tally apart from a tally of 0.
QVariant optionalValue(std::optional<std::int32_t> value) {
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Int));
}

// The null test has to come first: `toInt` on a null value gives 0, which would turn an unknown
// tally into a counted one.
std::optional<std::int32_t> optionalCount(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toInt();
}

// The game's figures, then its record under the same id.
bool insert(QSqlQuery& query, QSqlQuery& bytesQuery, const GameRecord& record) {
    // The values are bound by position: the 17 calls below follow the column order of `kInsert`,
    // and swapping two would store figures under the wrong column without an error. After `exec`
    // the positions start again at the first, so the caller can reuse both prepared queries for
    // the next record.
    const std::vector<std::uint8_t> bytes = writeReplayFile(record);
    query.addBindValue(static_cast<qint64>(record.startSeconds));
    query.addBindValue(record.width);
    query.addBindValue(record.height);
    query.addBindValue(record.mines);
    query.addBindValue(static_cast<int>(record.level));
    query.addBindValue(static_cast<int>(record.outcome));
    query.addBindValue(record.timeTenths);
    query.addBindValue(record.threeBV);
    query.addBindValue(record.solved3BV);
    query.addBindValue(record.leftClicks);
    query.addBindValue(record.rightClicks);
    query.addBindValue(record.middleClicks);
    query.addBindValue(record.usefulClicksOnly);
    query.addBindValue(record.eligible);
    query.addBindValue(optionalValue(record.allClicks));
    query.addBindValue(optionalValue(record.usefulClicks));
    query.addBindValue(noGuessValue(record.kind));
    if (!query.exec()) return false;
    // The new id exists only once the row in `games` is written, so the figures go first. The
    // schema declares no foreign key; this number alone ties the two rows together.
    bytesQuery.addBindValue(query.lastInsertId());
    bytesQuery.addBindValue(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
    return bytesQuery.exec();
}

// The id column is left out, so SQLite assigns it as the integer primary key.
constexpr char kInsert[] =
    "INSERT INTO games (start, width, height, mines, level, outcome, time_tenths, three_bv, solved_3bv,"
    " left_clicks, right_clicks, middle_clicks, useful_clicks_only, eligible, all_clicks, useful_clicks, no_guess)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char kInsertBytes[] = "INSERT INTO records (game, bytes) VALUES (?, ?)";

// Several statements as one change, or none of them.
bool inTransaction(QSqlDatabase& db, const std::function<bool()>& change) {
    // A closed database, or a transaction that cannot begin, returns before `change` runs, so
    // there is nothing to roll back.
    if (!db.isOpen() || !db.transaction()) return false;
    // The commit is tried only when `change` returned true. A refused commit falls through to the
    // rollback as well, so the connection is not left inside a transaction.
    if (change() && db.commit()) return true;
    db.rollback();
    return false;
}

// Qt keeps connections in one table for the whole process, and adding a name twice replaces the
// earlier connection. The atomic counter gives each store a name of its own, even when stores are
// made on different threads.
QString newConnectionName() {
    static std::atomic<int> next{0};
    return QStringLiteral("quarnel-history-%1").arg(next++);
}

// The `false` tells Qt not to open the connection by itself; otherwise a history that was closed
// after a failure would be opened again by a mere lookup.
QSqlDatabase database(const QString& connection) { return QSqlDatabase::database(connection, false); }

}  // namespace

// The returned handle can be dropped because Qt keeps the connection under its name. When opening
// fails the store still exists, with `isOpen` false and its methods giving their empty or failed
// results.
HistoryStore::HistoryStore(Platform& platform, const QString& folder) : connection_(newConnectionName()) {
    openHistoryDatabase(platform, folder, connection_);
}

// Qt wants no handle or query left on a connection when it is removed. The temporary handle of the
// first statement is gone by the second, which is one reason the store holds only the name.
HistoryStore::~HistoryStore() {
    database(connection_).close();
    QSqlDatabase::removeDatabase(connection_);
}

bool HistoryStore::isOpen() const { return database(connection_).isOpen(); }

// The result is dropped, so a game that could not be stored passes without a report.
void HistoryStore::gameRecorded(const GameRecord& record) { add(record); }

std::optional<std::int64_t> HistoryStore::add(const GameRecord& record) {
    QSqlDatabase db = database(connection_);
    std::int64_t id = 0;
    const bool written = inTransaction(db, [&] {
        QSqlQuery query(db);
        QSqlQuery bytesQuery(db);
        if (!query.prepare(kInsert) || !bytesQuery.prepare(kInsertBytes) || !insert(query, bytesQuery, record))
            return false;
        // SQLite reports the connection's latest insert, by now the one into `records`. Its key is
        // the game's id, so the number is the right one either way.
        id = query.lastInsertId().toLongLong();
        return true;
    });
    if (!written) return std::nullopt;
    // Called only after the commit, so a listener that reads the history at once finds the new
    // game.
    notifyChanged();
    return id;
}

// The statements are prepared once and run for each record. One failure undoes the records before
// it, so a batch is never half stored. An empty span commits nothing, returns true and still
// notifies.
bool HistoryStore::addAll(std::span<const GameRecord> records) {
    QSqlDatabase db = database(connection_);
    const bool written = inTransaction(db, [&] {
        QSqlQuery query(db);
        QSqlQuery bytesQuery(db);
        if (!query.prepare(kInsert) || !bytesQuery.prepare(kInsertBytes)) return false;
        for (const GameRecord& record : records)
            if (!insert(query, bytesQuery, record)) return false;
        return true;
    });
    if (written) notifyChanged();
    return written;
}

// Runs synchronously: the listener has finished before the writing method returns to its caller.
void HistoryStore::notifyChanged() const {
    if (changed) changed();
}

// Uses the same filter clause as `page`, so the total agrees with the rows that can be paged
// through. A failed query also gives 0.
int HistoryStore::count(const HistoryFilter& filter) const {
    QSqlDatabase db = database(connection_);
    if (!db.isOpen()) return 0;
    QSqlQuery query(db);
    query.prepare("SELECT count(*) FROM games" + whereClause(filter));
    bindFilter(query, filter);
    if (!query.exec() || !query.next()) return 0;
    return query.value(0).toInt();
}

std::vector<HistoryRow> HistoryStore::page(const HistoryFilter& filter, const HistoryOrder& order, int first,
                                           int rows) const {
    std::vector<HistoryRow> page;
    QSqlDatabase db = database(connection_);
    if (!db.isOpen()) return page;
    QSqlQuery query(db);
    // Rows are read once from first to last, so Qt need not cache them. It has to be set before
    // the query runs.
    query.setForwardOnly(true);
    // Games of equal figures keep the order they were played in.
    const char* direction = order.descending ? " DESC" : " ASC";
    // A level filter sorted by time, descending, ends in "WHERE level = :level ORDER BY
    // time_tenths DESC, id DESC LIMIT :rows OFFSET :first". The unique id makes the order total,
    // so neighbouring pages of an unchanged table neither repeat nor skip a game. With `first` 100
    // and `rows` 50 the page holds the 101st to the 150th match.
    query.prepare(QStringLiteral("SELECT %1 FROM games%2 ORDER BY %3%4, id%4 LIMIT :rows OFFSET :first")
                      .arg(kRowColumns, whereClause(filter), orderTerm(order.column), direction));
    bindFilter(query, filter);
    query.bindValue(":rows", rows);
    query.bindValue(":first", first);
    if (!query.exec()) return page;
    // SQLite takes a negative limit as no limit, but cast to an unsigned size it would be a huge
    // reservation, hence the 0.
    page.reserve(static_cast<std::size_t>(rows > 0 ? rows : 0));
    while (query.next()) {
        HistoryRow row;
        row.id = query.value(0).toLongLong();
        row.startSeconds = query.value(1).toLongLong();
        row.width = small(query.value(2));
        row.height = small(query.value(3));
        row.mines = small(query.value(4));
        row.level = static_cast<LevelChoice>(query.value(5).toInt());
        row.outcome = static_cast<GameOutcome>(query.value(6).toInt());
        row.timeTenths = small(query.value(7));
        row.threeBV = small(query.value(8));
        row.solved3BV = small(query.value(9));
        row.leftClicks = small(query.value(10));
        row.rightClicks = small(query.value(11));
        row.middleClicks = small(query.value(12));
        row.usefulClicksOnly = query.value(13).toBool();
        row.eligible = query.value(14).toBool();
        row.allClicks = optionalCount(query.value(15));
        row.usefulClicks = optionalCount(query.value(16));
        row.kind = kindOf(query.value(17));
        page.push_back(row);
    }
    return page;
}

std::optional<GameRecord> HistoryStore::game(std::int64_t id) const {
    QSqlDatabase db = database(connection_);
    if (!db.isOpen()) return std::nullopt;
    QSqlQuery query(db);
    query.prepare("SELECT bytes FROM records WHERE game = ?");
    query.addBindValue(static_cast<qint64>(id));
    if (!query.exec() || !query.next()) return std::nullopt;
    // Has to outlive the parse below, which is given a view into these bytes, not a copy.
    const QByteArray bytes = query.value(0).toByteArray();
    // The bytes passed the same checks as an imported file: a row changed
    // by hand cannot hand the replay cells outside its board.
    return parseReplayFile({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size())})
        .record;
}

// The delete from `games` decides the result: an id without a row there affects 0 rows, returns
// false and rolls back the delete from `records` too.
bool HistoryStore::remove(std::int64_t id) {
    QSqlDatabase db = database(connection_);
    const bool removed = inTransaction(db, [&] {
        QSqlQuery query(db);
        query.prepare("DELETE FROM records WHERE game = ?");
        query.addBindValue(static_cast<qint64>(id));
        if (!query.exec()) return false;
        query.prepare("DELETE FROM games WHERE id = ?");
        query.addBindValue(static_cast<qint64>(id));
        return query.exec() && query.numRowsAffected() == 1;
    });
    if (removed) notifyChanged();
    return removed;
}

int HistoryStore::removeLevel(LevelChoice level) {
    QSqlDatabase db = database(connection_);
    int removed = -1;
    const bool done = inTransaction(db, [&] {
        QSqlQuery query(db);
        // The records have to go first: their ids are found through the level in `games`, and once
        // those rows were gone the subquery would match nothing and leave the bytes behind.
        query.prepare("DELETE FROM records WHERE game IN (SELECT id FROM games WHERE level = ?)");
        query.addBindValue(static_cast<int>(level));
        if (!query.exec()) return false;
        query.prepare("DELETE FROM games WHERE level = ?");
        query.addBindValue(static_cast<int>(level));
        if (!query.exec()) return false;
        removed = query.numRowsAffected();
        return true;
    });
    // `removed` is already set when the commit runs, so a refused commit must be caught here.
    // Callers get -1 for a failure and 0 for a level without games, which changes nothing and
    // notifies no one.
    if (!done) return -1;
    if (removed > 0) notifyChanged();
    return removed;
}

namespace {

// What the chart reads of a level's wins, in the order played.
constexpr char kLevelWins[] =
    "SELECT start, eligible, time_tenths, solved_3bv FROM games WHERE level = ? AND no_guess = ? AND outcome = ?"
    " ORDER BY start, id";

// Reads by position in the column order of `kLevelWins`. The outcome is not fetched, since the
// query selects wins only.
GameFigures levelWin(const QSqlQuery& query, LevelChoice level, GameKind kind) {
    GameFigures game;
    game.level = level;
    game.kind = kind;
    game.outcome = GameOutcome::won;
    game.startSeconds = query.value(0).toLongLong();
    game.eligible = query.value(1).toBool();
    game.timeTenths = small(query.value(2));
    game.solved3BV = small(query.value(3));
    return game;
}

// The four figures a level's tally reads of each game, packed by SQLite into
// one number: Qt SQL hands each value over as a QVariant, and with five of
// them a row that cost four times the pass itself. The time keeps 15 bits (a
// 16-bit count of tenths, never negative) and the solved 3BV the rest.
constexpr int kEligibleShift = 2;
// The time starts above two bits of outcome and one of eligibility; the solved 3BV starts at 3 +
// 15 = 18.
constexpr int kTimeShift = 3;
constexpr int kSolvedShift = 18;
// Two bits hold outcomes 0 to 3; a larger value would run into the eligible bit when packed.
constexpr std::int64_t kOutcomeMask = 0x3;
constexpr std::int64_t kTimeMask = 0x7FFF;

// The shifts are filled in from the constants that `levelFigures` unpacks with, so both sides
// agree. Outcome 1, eligible, 250 tenths and a solved 3BV of 50 pack to 1 + 4 + 2000 + 13107200 =
// 13109205.
QString levelTallyQuery() {
    return QStringLiteral("SELECT outcome | (eligible << %1) | (time_tenths << %2) | (solved_3bv << %3)"
                          " FROM games WHERE level = ? AND no_guess = ? ORDER BY start, id")
        .arg(kEligibleShift)
        .arg(kTimeShift)
        .arg(kSolvedShift);
}

}  // namespace

LevelFigures HistoryStore::levelFigures(LevelChoice level, GameKind kind) const {
    LevelTally tally;
    QSqlDatabase db = database(connection_);
    if (!db.isOpen()) return tally.figures();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(levelTallyQuery());
    query.addBindValue(static_cast<int>(level));
    query.addBindValue(noGuessValue(kind));
    if (!query.exec()) return tally.figures();
    // One object serves all rows: level and kind stay fixed by the query, and the loop overwrites
    // the other four fields each time, so nothing carries over from the row before.
    GameFigures game;
    game.level = level;
    game.kind = kind;
    while (query.next()) {
        const std::int64_t packed = query.value(0).toLongLong();
        game.outcome = static_cast<GameOutcome>(packed & kOutcomeMask);
        game.eligible = ((packed >> kEligibleShift) & 1) != 0;
        game.timeTenths = static_cast<std::int16_t>((packed >> kTimeShift) & kTimeMask);
        // No mask is needed, as nothing is packed above the solved 3BV: 13109205 >> 18 gives 50.
        game.solved3BV = static_cast<std::int16_t>(packed >> kSolvedShift);
        tally.add(game);
    }
    return tally.figures();
}

// An empty result stands for no wins, a closed database and a failed query alike.
std::vector<GameFigures> HistoryStore::wins(LevelChoice level, GameKind kind) const {
    std::vector<GameFigures> wins;
    QSqlDatabase db = database(connection_);
    if (!db.isOpen()) return wins;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(kLevelWins);
    // Bound in the order of the question marks in `kLevelWins`: level, kind, outcome.
    query.addBindValue(static_cast<int>(level));
    query.addBindValue(noGuessValue(kind));
    query.addBindValue(static_cast<int>(GameOutcome::won));
    if (!query.exec()) return wins;
    while (query.next()) wins.push_back(levelWin(query, level, kind));
    return wins;
}

}  // namespace quarnel

// The history window on a real SQLite file: a game played in the main window
// listed with its figures, the menu item, sorting, filtering and paging, each
// level's figures and its chart, no-guess games kept apart, and deleting
// after a question.

#include "analysis/game_position.h"
#include "analysis/history_figures.h"
#include "analysis/qt/history_model.h"
#include "analysis/qt/history_window.h"
#include "analysis/qt/progress_chart.h"
#include "analysis/solver.h"
#include "dialog_driver.h"
#include "platform/text_format.h"
#include "qt_suites.h"
#include "running_game.h"
#include "storage/qt/history_store.h"
#include "storage/replay_file.h"
#include "test_platform.h"
#include "view/qt/replay_viewer.h"
#include "window_test_case.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QHeaderView>
#include <QLineSeries>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <optional>
#include <vector>

using quarnel::testing::DialogDriver;

namespace quarnel {
namespace {

// A stored game with only the figures the window shows; `start` orders it.
GameRecord game(std::int64_t start, LevelChoice level, GameOutcome outcome, std::int16_t timeTenths,
                std::int16_t threeBV, bool eligible = true) {
    // The board is always 8 x 8 with one mine in the corner, whatever level is passed, so an
    // Expert or Custom record from here has the right level and figures but not that level's real
    // size.
    GameRecord record;
    // The fixed base gives plausible dates, and the tests subtract it again to name games by their
    // small `start` numbers.
    record.startSeconds = 1700000000 + start;
    record.width = record.height = 8;
    record.mines = 1;
    record.mineColumns = {0};
    record.mineRows = {0};
    record.level = level;
    record.outcome = outcome;
    record.timeTenths = timeTenths;
    record.threeBV = threeBV;
    // A game that was not won counts as half solved, in whole numbers: a lost game with 3BV 100
    // gets 50, and with 3BV 75 it would get 37.
    record.solved3BV = outcome == GameOutcome::won ? threeBV : static_cast<std::int16_t>(threeBV / 2);
    record.leftClicks = threeBV;
    record.allClicks = threeBV + 2;
    record.usefulClicks = threeBV;
    // Only a win can be eligible. Passing false makes a win that must not set a best, and for
    // other outcomes the argument changes nothing.
    record.eligible = eligible && outcome == GameOutcome::won;
    return record;
}

// The store on a file of the test's own, made before the game and the
// windows, so it outlives the window that listens to it.
struct History {
    // Members are destroyed in reverse order: first the running game with its windows, then the
    // store, then its platform, and the folder last, so the database is closed before its
    // directory is removed. Keep this order when adding members.
    QTemporaryDir folder;
    testing::TestPlatform storePlatform;
    HistoryStore store{storePlatform, folder.path()};
    testing::RunningGame running;

    History() {
        running.window.setHistory(&store);
        // No win here sets a best time, so no record dialog opens.
        for (BestTime& best : running.game.bestTimes) best.time = 0;
    }

    // Opens the history through the real menu item and waits until it is on screen. The result is
    // null if no window was found or it was never exposed, so callers check it before use. Calling
    // it again while the window is open gives the same window.
    HistoryWindow* open() {
        running.choose(running.game.menu.mnuHistory);
        auto* window = running.windowOf<HistoryWindow>(WindowId::History);
        if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }
};

// Finds a column by its heading, so the tests don't depend on the column order. The result is -1
// if no heading matches.
int column(const HistoryWindow& window, const char* title) {
    QAbstractItemModel* model = window.table()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == title) return c;
    return -1;
}

QString cell(const HistoryWindow& window, int row, const char* title) {
    const int c = column(window, title);
    // QVERIFY can't be used in a function that returns a value, so a missing column comes back as
    // text. The caller's QCOMPARE then fails and prints which heading was not found.
    if (c < 0) return "no column " + QString(title);
    return window.table()->model()->index(row, c).data().toString();
}

// The figure in the row titled `rowTitle` ("Expert", "Expert no-guess").
QString figure(const HistoryWindow& window, const QString& rowTitle, const char* title) {
    // Rows are found by title and not by level number, because a no-guess row may stand between
    // two levels and shift those below it.
    QTableWidget* figures = window.levelFigures();
    int row = -1;
    for (int r = 0; r < figures->rowCount(); ++r)
        if (figures->verticalHeaderItem(r)->text() == rowTitle) row = r;
    if (row < 0) return "no row " + rowTitle;
    // A cell without an item reads as an empty string, which differs from both the dash for a
    // figure that doesn't exist and the message for an unknown title.
    for (int c = 0; c < figures->columnCount(); ++c)
        if (figures->horizontalHeaderItem(c)->text() == title)
            return figures->item(row, c) ? figures->item(row, c)->text() : QString();
    return "no figure " + QString(title);
}

// Reads the level's ordinary row. A no-guess row has a longer title and needs the overload that
// takes the title.
QString figure(const HistoryWindow& window, LevelChoice level, const char* title) {
    return figure(window, levelName(level), title);
}

QStringList rowTitles(const HistoryWindow& window) {
    QStringList titles;
    for (int r = 0; r < window.levelFigures()->rowCount(); ++r)
        titles << window.levelFigures()->verticalHeaderItem(r)->text();
    return titles;
}

void choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    // A failed check returns from this helper only. The test is marked as failed, but the caller
    // goes on with the old choice unless it asks currentTestFailed().
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}

void selectRow(HistoryWindow& window, int row) { window.table()->selectRow(row); }

// A short game won in the real window, recorded in the store: a flag, a
// click on an open cell that does nothing, and the three clicks that win.
// The time moves on with the clock's own ticks reading the held clock, half
// a second at a time (a longer gap counts as a pause).
void winShortGame(History& h) {
    testing::RunningGame& r = h.running;
    // The sink stays set when this helper returns, so later games in the same window are recorded
    // too until the caller clears it.
    r.game.recorder.setSink(&h.store);
    if (!r.game.menu.Beginner.checked) r.choose(r.game.menu.Beginner);
    // The clock is held before the first click, so the game's length comes from the steps below
    // and not from how fast the test machine runs.
    r.platform.holdClock(36000.0);
    // Two 2s that no opening reaches, and one opening: 3BV 3.
    r.deal({{0, 0}, {1, 1}});
    BoardWidget& board = r.window.board();
    // Advances the held clock in half-second steps and lets the event loop run after each, until
    // the game has seen the step. It gives false if the game's time doesn't follow before the wait
    // runs out.
    auto wait = [&r](int halfSeconds) {
        for (int step = 0; step < halfSeconds; ++step) {
            const int before = r.game.gameClock.TimeTenths;
            r.platform.advanceClock(0.5);
            // Half a second is five tenths, but four are enough here, because the time is kept in
            // whole tenths and a step may be cut short by rounding.
            if (!QTest::qWaitFor([&] { return r.game.gameClock.TimeTenths >= before + 4; })) return false;
        }
        return true;
    };
    // This click opens everything except the two mines and the two 2s beside them. It scores one
    // of the three 3BV, and each 2 scores one more.
    QTest::mouseClick(&board, Qt::LeftButton, {}, r.cellCentre(5, 5));
    // The waits are 3, 3 and 2 half seconds, four seconds in all, which is why a caller can expect
    // about 40 tenths.
    QVERIFY(wait(3));
    // The cell is already open, so this click is counted but does nothing. It is what makes the
    // click figures differ from one another: five clicks in all, four of them left and four
    // useful.
    QTest::mouseClick(&board, Qt::LeftButton, {}, r.cellCentre(5, 5));
    QTest::mouseClick(&board, Qt::RightButton, {}, r.cellCentre(0, 0));
    QVERIFY(wait(3));
    QTest::mouseClick(&board, Qt::LeftButton, {}, r.cellCentre(1, 0));
    QVERIFY(wait(2));
    QTest::mouseClick(&board, Qt::LeftButton, {}, r.cellCentre(0, 1));
    // A failed check leaves only this helper, so each test that calls it asks currentTestFailed()
    // before it relies on the won game.
    QVERIFY(r.game.WinGame);
    QCOMPARE(int(r.game.counters.int3BV), 3);
}

}  // namespace

// Each test builds its own History, with a fresh folder, store and main window, so no game carries
// over from one test to the next. Qt Test runs the private slots and, for a slot with a matching
// `_data` slot, runs it once for each row added there.
class HistoryWindowTest : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    // The short game won in the real window is listed with its figures. The
    // window, open meanwhile, shows the next game as soon as it ends.
    void aGamePlayedInTheMainWindowIsListedWithItsFigures() {
        History h;
        testing::RunningGame& r = h.running;
        winShortGame(h);
        if (QTest::currentTestFailed()) return;
        BoardWidget& board = r.window.board();

        HistoryWindow* window = h.open();
        QVERIFY(window);
        QVERIFY2(r.window.isEnabled(), "the history disables nothing");
        QCOMPARE(window->table()->model()->rowCount(), 1);
        // Expected figures are formatted with the platform's own decimal separator, so the
        // comparisons hold under any regional setting.
        const std::string dot = r.platform.decimalSeparator();
        const int tenths = r.game.gameClock.TimeTenths;
        // The eight half-second steps make 40 tenths, with one tenth of leeway for rounding. The
        // figures below use the time actually reached, not 40.
        QVERIFY2(tenths >= 39 && tenths <= 41, qPrintable(QString::number(tenths)));
        QCOMPARE(cell(*window, 0, "Level"), QString("Beginner"));
        QCOMPARE(cell(*window, 0, "Outcome"), QString("Won"));
        QCOMPARE(cell(*window, 0, "Size"), QString("8 \u00d7 8"));
        QCOMPARE(cell(*window, 0, "Mines"), QString("2"));
        QCOMPARE(cell(*window, 0, "Time"), QString::fromStdString(formatFixed(tenths / 10.0, 1, dot)));
        QCOMPARE(cell(*window, 0, "3BV"), QString("3"));
        QCOMPARE(cell(*window, 0, "Left"), QString("4"));
        QCOMPARE(cell(*window, 0, "Right"), QString("1"));
        // Speed is 3BV over seconds, 3 / (tenths / 10), which is 30 / tenths: at 40 tenths it is
        // 0.75.
        QCOMPARE(cell(*window, 0, "3BV/s"), QString::fromStdString(formatFixed(30.0 / tenths, 2, dot)));
        // Five clicks, four of them useful (not the click on the open cell).
        QCOMPARE(cell(*window, 0, "IOE"), QString::fromStdString(formatFixed(0.6, 2, dot)));
        QCOMPARE(cell(*window, 0, "Correctness"), QString::fromStdString(formatFixed(0.8, 2, dot)));
        QCOMPARE(cell(*window, 0, "Throughput"), QString::fromStdString(formatFixed(0.75, 2, dot)));
        QCOMPARE(cell(*window, 0, "Best times"), QString("yes"));
        QCOMPARE(figure(*window, LevelChoice::beginner, "Played"), QString("1"));
        QCOMPARE(figure(*window, LevelChoice::beginner, "Win %"), QString::fromStdString(formatFixed(100, 1, dot)));
        QCOMPARE(figure(*window, LevelChoice::beginner, "Best time"),
                 QString::fromStdString(formatFixed(tenths / 10.0, 1, dot)));

        // The next game, lost, arrives on top.
        r.choose(r.game.menu.New);
        // The same two mines are dealt again, so the second click below, on column 1 and row 1,
        // hits one of them and loses the game.
        r.deal({{0, 0}, {1, 1}});
        QTest::mouseClick(&board, Qt::LeftButton, {}, r.cellCentre(5, 5));
        QTest::mouseClick(&board, Qt::LeftButton, {}, r.cellCentre(1, 1));
        QVERIFY(r.game.GameOver);
        r.game.recorder.setSink(nullptr);
        // The window was not reopened and nothing is waited for here, so the model must have taken
        // in the new game by the time the losing click returns.
        QCOMPARE(window->table()->model()->rowCount(), 2);
        QCOMPARE(cell(*window, 0, "Outcome"), QString("Lost"));
        QCOMPARE(cell(*window, 1, "Outcome"), QString("Won"));
        QCOMPARE(figure(*window, LevelChoice::beginner, "Played"), QString("2"));
        QCOMPARE(figure(*window, LevelChoice::beginner, "Win %"), QString::fromStdString(formatFixed(50, 1, dot)));
    }

    void theMenuItemBringsTheOpenWindowForward() {
        History h;
        HistoryWindow* first = h.open();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(!first->isModal());
        QVERIFY(first->isWindow());
        // Choosing the item again must give the very same window, not a second one.
        QCOMPARE(h.open(), first);
        first->close();
        // A deletion queued by close() runs only when the event loop handles it. It is delivered
        // by hand here, so the next open() doesn't meet a window that is about to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HistoryWindow* second = h.open();
        QVERIFY(second);
        QVERIFY(second->isVisible());
    }

    void columnsSortAndFiltersNarrow() {
        History h;
        const GameRecord games[] = {
            game(1, LevelChoice::beginner, GameOutcome::won, 50, 10),   // 2.0 3BV/s
            game(2, LevelChoice::expert, GameOutcome::won, 900, 180),   // 2.0, after the first
            game(3, LevelChoice::expert, GameOutcome::lost, 300, 100),  // 50 solved: 1.67
            game(4, LevelChoice::beginner, GameOutcome::abandoned, 0, 8),
            game(5, LevelChoice::expert, GameOutcome::won, 600, 150),  // 2.5
        };
        QVERIFY(h.store.addAll(games));
        HistoryWindow* window = h.open();
        QVERIFY(window);
        // Lists the loaded rows from top to bottom by their small `start` numbers, which makes the
        // order easy to compare. It asks the model, so it sees both the sorting and the filters.
        auto starts = [window] {
            QList<qint64> ids;
            for (int r = 0; r < window->model()->rowCount(); ++r)
                ids << window->model()->row(r)->startSeconds - 1700000000;
            return ids;
        };
        // Before any heading is chosen, the newest game comes first.
        QCOMPARE(starts(), (QList<qint64>{5, 4, 3, 2, 1}));

        QHeaderView* header = window->table()->horizontalHeader();
        // Changing the indicator is what a click on the heading does. The times are 0, 50, 300,
        // 600 and 900 tenths for games 4, 1, 3, 5 and 2.
        header->setSortIndicator(column(*window, "Time"), Qt::AscendingOrder);
        QCOMPARE(starts(), (QList<qint64>{4, 1, 3, 5, 2}));
        // The store sorts a derived figure as the core defines it; a game
        // with none (no time) sorts below every figure.
        header->setSortIndicator(column(*window, "3BV/s"), Qt::DescendingOrder);
        // The speeds are 2.5 for game 5, 2.0 for games 2 and 1, and 1.67 for game 3, whose 50
        // solved 3BV are divided by 30 seconds. Games 2 and 1 are equal, and the newer one comes
        // first.
        QCOMPARE(starts(), (QList<qint64>{5, 2, 1, 3, 4}));
        for (int r = 1; r < window->model()->rowCount(); ++r) {
            const std::optional<double> above = threeBVPerSecond(*window->model()->row(r - 1));
            const std::optional<double> below = threeBVPerSecond(*window->model()->row(r));
            // An empty optional compares as less than any number, so the check also holds for the
            // last row, where game 4 has no speed.
            QVERIFY(above >= below);
        }
        QCOMPARE(cell(*window, 4, "3BV/s"), QString::fromUtf8(kNoFigure));

        choose(window->levelChoice(), "Expert");
        // The filter keeps the sorting chosen before it: the Expert games are still in order of
        // speed, not of date.
        QCOMPARE(starts(), (QList<qint64>{5, 2, 3}));
        choose(window->outcomeChoice(), "Won");
        QCOMPARE(starts(), (QList<qint64>{5, 2}));
        choose(window->levelChoice(), "Beginner");
        // The outcome stays on Won while the level changes, so both filters apply together and
        // only game 1 is left.
        QCOMPARE(starts(), (QList<qint64>{1}));
        choose(window->outcomeChoice(), "Lost");
        // The other Beginner game was abandoned, which doesn't count as lost, so the list is
        // empty.
        QCOMPARE(starts(), QList<qint64>{});
        choose(window->levelChoice(), "All levels");
        choose(window->outcomeChoice(), "All outcomes");
        QCOMPARE(window->model()->rowCount(), 5);
    }

    // Rows come from the store a page at a time, as the view asks for them.
    void aLongHistoryIsReadAPageAtATime() {
        History h;
        std::vector<GameRecord> games;
        // Two full pages and a short third one, so the test covers both a join between full pages
        // and a last page that isn't filled.
        const int count = HistoryModel::kPageRows * 2 + 17;
        // The games start one second apart without a break, which lets the last loop spot a
        // missing or repeated row from the difference alone.
        for (int g = 0; g < count; ++g) games.push_back(game(g, LevelChoice::expert, GameOutcome::lost, 100, 100));
        QVERIFY(h.store.addAll(games));
        HistoryWindow* window = h.open();
        QVERIFY(window);
        HistoryModel* model = window->model();
        // The total is known at once, although only part of the rows has been read.
        QCOMPARE(model->total(), count);
        QVERIFY(model->rowCount() < count);
        QCOMPARE(model->row(0)->startSeconds, games.back().startSeconds);
        // Scrolling may already make the view fetch rows, so the loop below takes over from
        // wherever that ended.
        window->table()->scrollToBottom();
        while (model->canFetchMore({})) {
            const int before = model->rowCount();
            model->fetchMore({});
            // Each fetch must add rows. Without this check, a model that kept promising more but
            // added none would hang the test.
            QVERIFY(model->rowCount() > before);
        }
        QCOMPARE(model->rowCount(), count);
        QCOMPARE(model->row(count - 1)->startSeconds, games.front().startSeconds);
        // Every game once: the pages join without a gap or an overlap.
        for (int r = 1; r < count; ++r) QCOMPARE(model->row(r)->startSeconds, model->row(r - 1)->startSeconds - 1);
    }

    void eachLevelsFiguresAndTheChosenLevelsChart() {
        History h;
        const GameRecord games[] = {
            game(1, LevelChoice::intermediate, GameOutcome::won, 400, 80),         // 2.00
            game(2, LevelChoice::intermediate, GameOutcome::won, 200, 80, false),  // cheated: no best
            game(3, LevelChoice::intermediate, GameOutcome::won, 300, 90),         // 3.00
            game(4, LevelChoice::intermediate, GameOutcome::lost, 100, 80),
            game(5, LevelChoice::intermediate, GameOutcome::won, 350, 70),  // 2.00
            game(6, LevelChoice::expert, GameOutcome::lost, 100, 150),
            // The largest figures a game can have: the clock's ceiling, the
            // 3BV of a 40 x 40 board.
            game(7, LevelChoice::custom, GameOutcome::won, 9999, 1600),
            game(8, LevelChoice::intermediate, GameOutcome::abandoned, 50, 80),
        };
        QVERIFY(h.store.addAll(games));
        HistoryWindow* window = h.open();
        QVERIFY(window);
        const std::string dot = h.running.platform.decimalSeparator();
        auto fixed = [&dot](double value, int decimals) {
            return QString::fromStdString(formatFixed(value, decimals, dot));
        };
        const QString dash = QString::fromUtf8(kNoFigure);
        // Intermediate has six games, the abandoned one included, and four wins: 400 / 6 = 66.7 %.
        // The win that isn't eligible counts as a win and in the streak of games 1 to 3, but its
        // 20 s and 4.00 are no bests, so these are 30.0 s and 3.00. Four wins are too few for the
        // figure over ten. Expert has played and won nothing, so it shows 0.0 %, while Beginner
        // has no games and shows a dash.
        const struct {
            LevelChoice level;
            const char* title;
            QString text;
        } expected[] = {
            {LevelChoice::intermediate, "Played", "6"},
            {LevelChoice::intermediate, "Won", "4"},
            {LevelChoice::intermediate, "Win %", fixed(400.0 / 6, 1)},
            {LevelChoice::intermediate, "Best time", fixed(30, 1)},
            {LevelChoice::intermediate, "Best 3BV/s", fixed(3, 2)},
            {LevelChoice::intermediate, "Last 10 wins", dash},
            {LevelChoice::intermediate, "Longest streak", "3"},
            {LevelChoice::expert, "Played", "1"},
            {LevelChoice::expert, "Win %", fixed(0, 1)},
            {LevelChoice::expert, "Best time", dash},
            {LevelChoice::expert, "Longest streak", "0"},
            {LevelChoice::custom, "Best time", fixed(999.9, 1)},
            {LevelChoice::custom, "Best 3BV/s", fixed(1600 / 999.9, 2)},
            {LevelChoice::beginner, "Played", "0"},
            {LevelChoice::beginner, "Win %", dash},
        };
        for (const auto& e : expected) {
            QCOMPARE(figure(*window, e.level, e.title), e.text);
        }

        // With all levels listed there is no single level to chart, so the charts are hidden.
        QVERIFY(!window->chartsShown());
        choose(window->levelChoice(), "Intermediate");
        QVERIFY(window->chartsShown());
        const QList<QPointF> times = window->timeChart()->games()->points();
        // Only the wins are charted: games 1, 2, 3 and 5, oldest first. The lost and the abandoned
        // game are left out.
        QCOMPARE(times.size(), 4);
        QCOMPARE(times[1].y(), 20.0);  // the cheated win is charted...
        // ...but the best line steps from 40 s to 30 s only.
        QList<qreal> bests;
        // Repeated heights are dropped, so the check doesn't depend on how many points draw each
        // step. Game 5's 35 s doesn't beat 30 s and adds no step.
        for (const QPointF& point : window->timeChart()->bestLine()->points())
            if (bests.isEmpty() || bests.back() != point.y()) bests << point.y();
        QCOMPARE(bests, (QList<qreal>{40.0, 30.0}));
        QList<qreal> speedBests;
        for (const QPointF& point : window->speedChart()->bestLine()->points())
            if (speedBests.isEmpty() || speedBests.back() != point.y()) speedBests << point.y();
        // The win that isn't eligible would be the fastest at 80 / 20 = 4.00, but the line goes
        // from 2.00 to 3.00 only.
        QCOMPARE(speedBests, (QList<qreal>{2.0, 3.0}));
        // Games seconds apart: the dates alone would label every tick alike.
        QCOMPARE(window->timeChart()->dateAxis()->format(), QString("MM-dd HH:mm"));
        choose(window->levelChoice(), "Expert");
        // The series must be emptied as well as hidden, or the Intermediate points would remain
        // under the Expert choice.
        QCOMPARE(window->timeChart()->games()->count(), 0);
        QVERIFY2(!window->chartsShown(), "no Expert game won");
    }

    // With "No-guess boards" on, a Beginner game is dealt at its first click
    // in the real window and won by logic alone, beside an ordinary Beginner
    // win: the history marks it, and its level's figures, its filter and its
    // chart keep the two kinds apart.
    void aNoGuessGameIsMarkedAndKeptApartFromItsLevelsOrdinaryGames() {
        History h;
        testing::RunningGame& r = h.running;
        winShortGame(h);  // an ordinary board: one the test dealt
        if (QTest::currentTestFailed()) return;
        const int ordinaryTenths = r.game.gameClock.TimeTenths;

        // Set before the option is switched on, so settings written from here on go to the test's
        // temporary folder.
        r.platform.setUserSettingsFolder(h.folder.path().toStdString());
        {
            DialogDriver told;
            // The answer is prepared before the menu item is chosen, because the message box
            // appears during that call. finished() then confirms that it did appear.
            told.messageBox(QMessageBox::Ok);
            r.choose(r.game.menu.mnuNoGuess);
            QVERIFY2(told.finished(), told.report());
        }
        // The option doesn't change the finished game on the board. A new one is needed, and it is
        // dealt by the click that follows.
        r.choose(r.game.menu.New);
        BoardWidget& board = r.window.board();
        QTest::mouseClick(&board, Qt::LeftButton, {}, r.cellCentre(4, 4));
        QVERIFY(r.game.NoGuessGame);
        // The clock is still held from the first game, so it moves on only when the test says so.
        r.platform.advanceClock(1.0);
        while (!r.game.WinGame && !r.game.GameOver) {
            // The solver is asked afresh after each batch, as the newly opened cells give it more
            // to work with. If it finds no safe cell the test fails here, where it would otherwise
            // loop for ever.
            const std::vector<BoardCell> safe = solve(visiblePosition(r.game)).cellsWith(CellVerdict::safe);
            QVERIFY2(!safe.empty(), "logic is stuck on a no-guess board");
            for (const BoardCell& cell : safe) {
                if (r.game.WinGame) break;
                // One click may open a whole area, including cells later in this batch, so those
                // already open are skipped. The check above does the same for the win, which may
                // come before the batch is used up.
                if (!r.game.grids.Revealed(cell.column, cell.row))
                    QTest::mouseClick(&board, Qt::LeftButton, {}, r.cellCentre(cell.column, cell.row));
            }
        }
        QVERIFY(r.game.WinGame);
        r.game.recorder.setSink(nullptr);
        const int noGuessTenths = r.game.gameClock.TimeTenths;
        // If both games took the same time, the best times and chart points below could not show
        // which game they came from.
        QVERIFY(noGuessTenths != ordinaryTenths);

        HistoryWindow* window = h.open();
        QVERIFY(window);
        const std::string dot = r.platform.decimalSeparator();
        auto seconds = [&dot](int tenths) { return QString::fromStdString(formatFixed(tenths / 10.0, 1, dot)); };
        QCOMPARE(window->model()->rowCount(), 2);
        QCOMPARE(cell(*window, 0, "No guess"), QString("yes"));
        QCOMPARE(cell(*window, 1, "No guess"), QString("no"));

        // A row of its own under its level's, and only where there are such games.
        QCOMPARE(rowTitles(*window),
                 (QStringList{"Beginner", "Beginner no-guess", "Intermediate", "Expert", "Custom"}));
        // Both games are wins and were played one after the other, so a streak of 1 in each row
        // shows that the kinds are counted apart. Together they would make 2.
        const struct {
            const char* row;
            const char* title;
            QString text;
        } expected[] = {
            {"Beginner", "Played", "1"},
            {"Beginner", "Best time", seconds(ordinaryTenths)},
            {"Beginner", "Longest streak", "1"},
            {"Beginner no-guess", "Played", "1"},
            {"Beginner no-guess", "Won", "1"},
            {"Beginner no-guess", "Best time", seconds(noGuessTenths)},
            {"Beginner no-guess", "Longest streak", "1"},
        };
        for (const auto& e : expected) QCOMPARE(figure(*window, e.row, e.title), e.text);

        const struct {
            const char* kind;
            QStringList marks;   // the table's "No guess" column, newest first
            qreal chartedTime;   // the chosen level's chart, for the chosen kind
        } kinds[] = {
            {"No guess", {"yes"}, noGuessTenths / 10.0},
            {"Ordinary", {"no"}, ordinaryTenths / 10.0},
            {"All games", {"yes", "no"}, ordinaryTenths / 10.0},  // the chart never mixes: ordinary games
        };
        choose(window->levelChoice(), "Beginner");
        for (const auto& k : kinds) {
            choose(window->kindChoice(), k.kind);
            QStringList marks;
            for (int row = 0; row < window->model()->rowCount(); ++row) marks << cell(*window, row, "No guess");
            QCOMPARE(marks, k.marks);
            QVERIFY(window->chartsShown());
            const QList<QPointF> times = window->timeChart()->games()->points();
            // There is one point for each kind, even under "All games", where the table lists
            // both.
            QCOMPARE(times.size(), 1);
            QCOMPARE(times[0].y(), k.chartedTime);
        }
        choose(window->levelChoice(), "Intermediate");
        choose(window->kindChoice(), "No guess");
        QCOMPARE(window->model()->rowCount(), 0);
        // The level has no games of this kind, so the charts, shown a moment ago for Beginner,
        // must go away.
        QVERIFY(!window->chartsShown());
    }

    // Watch plays the selected game in a viewer to the main window's last
    // picture, pixel for pixel; Export writes it as a replay file, which
    // Import opens again; all three need the game to be in the history.
    void watchExportAndImportTakeTheSelectedGame() {
        History h;
        testing::RunningGame& r = h.running;
        winShortGame(h);
        if (QTest::currentTestFailed()) return;
        r.game.recorder.setSink(nullptr);
        // Taken while the won board is still on show, as the picture each replay must end with.
        // Both sides are converted to the same format, so the comparison is about colours and not
        // about how an image is stored.
        const QImage endShot = r.window.board().grab().toImage().convertToFormat(QImage::Format_RGB32);

        HistoryWindow* window = h.open();
        QVERIFY(window);
        // Nothing is selected yet, so there is no game to watch or export. Import takes its game
        // from a file and needs no selection.
        QVERIFY(!window->button("cmdWatch")->isEnabled());
        QVERIFY(!window->button("cmdExport")->isEnabled());
        QVERIFY(window->button("cmdImport")->isEnabled());
        selectRow(*window, 0);
        const qint64 id = window->model()->row(0)->id;
        QCOMPARE(window->selectedGame(), id);

        // Finds the viewers among the application's top-level windows, since the buttons don't
        // hand them back. The guarded pointers turn null if a viewer is deleted.
        const auto viewers = [] {
            std::vector<QPointer<ReplayViewer>> found;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* viewer = qobject_cast<ReplayViewer*>(widget)) found.emplace_back(viewer);
            return found;
        };
        // Plays a replay without waiting in real time: the viewer reads `now` as its clock, and
        // each frame moves it on by 40. The clock is replaced before play(), so the whole run uses
        // it. The frame limit ends a playback that never stops.
        const auto playToEnd = [&endShot](ReplayViewer& viewer) {
            std::int64_t now = 0;
            viewer.setClock([&now] { return now; });
            viewer.play();
            for (int frames = 0; viewer.playback().playing() && frames < 100000; ++frames) {
                now += 40;
                viewer.frame();
            }
            // A failed check leaves only this lambda, so the test asks currentTestFailed() after
            // each call.
            QVERIFY(viewer.board().grab().toImage().convertToFormat(QImage::Format_RGB32) == endShot);
            viewer.close();
        };
        QTest::mouseClick(window->button("cmdWatch"), Qt::LeftButton);
        auto watched = viewers();
        QCOMPARE(watched.size(), std::size_t{1});
        playToEnd(*watched.front());
        if (QTest::currentTestFailed()) return;
        // The closed viewer must be gone before the next search, or the import below would seem to
        // have opened two.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QTemporaryDir files;
        const QString path = files.filePath("won.qrv");
        {
            DialogDriver dialogs;
            dialogs.fileDialog(path);
            QTest::mouseClick(window->button("cmdExport"), Qt::LeftButton);
            QVERIFY2(dialogs.finished(), dialogs.report());
        }
        // The game is read back from the store by its id, so the file is compared with what was
        // saved and not with what the window shows.
        const std::optional<GameRecord> stored = h.store.game(id);
        QVERIFY(stored);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::vector<std::uint8_t> expected = writeReplayFile(*stored);
        // The exported file must match byte for byte what the replay writer makes of the stored
        // game.
        QVERIFY(std::vector<std::uint8_t>(bytes.begin(), bytes.end()) == expected);
        {
            DialogDriver dialogs;
            dialogs.fileDialog(path);
            QTest::mouseClick(window->button("cmdImport"), Qt::LeftButton);
            QVERIFY2(dialogs.finished(), dialogs.report());
        }
        auto imported = viewers();
        QCOMPARE(imported.size(), std::size_t{1});
        playToEnd(*imported.front());
        if (QTest::currentTestFailed()) return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Gone from the file meanwhile (another copy of the program deleted
        // it, so this window still lists it): said so.
        {
            // A second store on the same folder stands for the other copy. The window listens to
            // the first store and hears nothing of this removal.
            testing::TestPlatform otherPlatform;
            HistoryStore other{otherPlatform, h.folder.path()};
            QVERIFY(other.remove(id));
        }
        QCOMPARE(window->selectedGame(), id);
        {
            DialogDriver dialogs;
            dialogs.messageBox(QMessageBox::Ok);
            QTest::mouseClick(window->button("cmdWatch"), Qt::LeftButton);
            QVERIFY2(dialogs.finished(), dialogs.report());
            QCOMPARE(dialogs.shown().at(0).text, QString("This game is no longer in the history."));
        }
        // The message takes the place of the viewer: none may open for a game that could not be
        // read.
        QVERIFY(viewers().empty());
    }

    void deletingAGameAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes deletes it") << true;
        QTest::newRow("No keeps it") << false;
    }
    void deletingAGameAsksFirst() {
        QFETCH(bool, yes);
        History h;
        const GameRecord games[] = {game(1, LevelChoice::beginner, GameOutcome::won, 50, 10),
                                    game(2, LevelChoice::beginner, GameOutcome::lost, 70, 12)};
        QVERIFY(h.store.addAll(games));
        HistoryWindow* window = h.open();
        QVERIFY(window);
        selectRow(*window, 1);  // the older, won game
        // The id is kept now, because after a Yes the row no longer exists and the game can be
        // looked up only by its id.
        const qint64 chosen = window->model()->row(1)->id;
        const QString when = cell(*window, 1, "Date");
        {
            DialogDriver driver;
            driver.messageBox(yes ? QMessageBox::Yes : QMessageBox::No);
            QTest::mouseClick(window->button("cmdDeleteGame"), Qt::LeftButton);
            QVERIFY2(driver.finished(), driver.report());
            const DialogDriver::Shown& asked = driver.shown().at(0);
            QCOMPARE(asked.title, QString("History"));
            QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(asked.parent, window);
            // The question must name the game by its date as the table shows it, so the user can
            // tell which one would go.
            QVERIFY2(asked.text.contains(when), qPrintable(asked.text));
        }
        QCOMPARE(h.store.count(), yes ? 1 : 2);
        QCOMPARE(window->model()->rowCount(), yes ? 1 : 2);
        QCOMPARE(bool(h.store.game(chosen)), !yes);
        // The figures must follow the deletion too: the chosen game was the only win, so Won falls
        // from 1 to 0 after a Yes.
        QCOMPARE(figure(*window, LevelChoice::beginner, "Won"), QString(yes ? "0" : "1"));
    }

    void deletingALevelAsksFirst_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes deletes the level's games") << true;
        QTest::newRow("No keeps them") << false;
    }
    void deletingALevelAsksFirst() {
        QFETCH(bool, yes);
        History h;
        const GameRecord games[] = {game(1, LevelChoice::expert, GameOutcome::won, 900, 180),
                                    game(2, LevelChoice::beginner, GameOutcome::won, 50, 10),
                                    game(3, LevelChoice::expert, GameOutcome::lost, 90, 150)};
        QVERIFY(h.store.addAll(games));
        HistoryWindow* window = h.open();
        QVERIFY(window);
        QVERIFY2(!window->button("cmdDeleteLevel")->isEnabled(), "no level chosen");
        choose(window->levelChoice(), "Expert");
        // This narrows the table to one of the two Expert games, so the list and the set to be
        // deleted differ on purpose.
        choose(window->outcomeChoice(), "Lost");
        QVERIFY(window->button("cmdDeleteLevel")->isEnabled());
        {
            DialogDriver driver;
            driver.messageBox(yes ? QMessageBox::Yes : QMessageBox::No);
            QTest::mouseClick(window->button("cmdDeleteLevel"), Qt::LeftButton);
            QVERIFY2(driver.finished(), driver.report());
            const DialogDriver::Shown& asked = driver.shown().at(0);
            QCOMPARE(asked.title, QString("History"));
            QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
            // Every game of the level goes, whatever the outcome shown.
            QVERIFY2(asked.text.contains("all 2 Expert games"), qPrintable(asked.text));
        }
        // An empty outcome in the filter means any outcome, so both the won and the lost Expert
        // game are counted.
        QCOMPARE(h.store.count({LevelChoice::expert, std::nullopt}), yes ? 0 : 2);
        QCOMPARE(h.store.count({LevelChoice::beginner, std::nullopt}), 1);
        // After a No the table still shows 1 row and not 2, because the outcome filter is still on
        // Lost.
        QCOMPARE(window->model()->rowCount(), yes ? 0 : 1);
        QCOMPARE(figure(*window, LevelChoice::expert, "Played"), QString(yes ? "0" : "2"));
    }
};

}  // namespace quarnel

// Runs the suite and passes on the result of qExec, which is 0 when every test passed. The
// function stands outside the namespace, and the suite lives only as long as the call.
int runHistoryWindowTests(int argc, char** argv) {
    quarnel::HistoryWindowTest suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "history_window_tests.moc"

// The board as an assistive technology reads it through QAccessible: the
// table follows the board's size, each cell's name follows its picture, the
// keyboard cursor is the focus, the counters and the face follow the game,
// and the statistics window's labels are in the same tree.

#include "analysis/qt/statistics_window.h"
#include "engine/board.h"
#include "qt_suites.h"
#include "running_game.h"
#include "view/qt/board_accessible.h"
#include "view/qt/board_widget.h"
#include "window_test_case.h"

#include <QAccessible>
#include <QLabel>
#include <QtTest>

#include <vector>

namespace quarnel {
namespace {

// One event the tree told, with what its element said at that moment.
struct ToldEvent {
    QAccessible::Event type;
    // Used only to compare identities. The element may be deleted after the event, as cells are
    // when the board changes size, so it must not be called through this pointer later.
    QAccessibleInterface* element;
    QString name;
    QString description;
};

// recordEvent is a free function with no object to write into, so the events go to one list shared
// by the whole program; the recorder empties it at both ends of its life.
std::vector<ToldEvent>& told() {
    static std::vector<ToldEvent> events;
    return events;
}

// The texts are read here, during the event, because that is when a screen reader would ask. An
// event sent before its change took effect is thus recorded with the old text and fails the test.
void recordEvent(QAccessibleEvent* event) {
    QAccessibleInterface* element = event->accessibleInterface();
    told().push_back({event->type(), element, element ? element->text(QAccessible::Name) : QString(),
                      element ? element->text(QAccessible::Description) : QString()});
}

// Takes the board's events for as long as it lives, as an assistive
// technology's bridge would (the offscreen platform has none).
struct EventRecorder {
    EventRecorder() {
        told().clear();
        setBoardAccessibleEventSink(recordEvent);
    }
    // Detaches the sink first, so nothing is added after the list is cleared. It sets null, not
    // the sink that was there before, so only one recorder may live at a time.
    ~EventRecorder() {
        setBoardAccessibleEventSink(nullptr);
        told().clear();
    }
    // A copy would detach the sink when destroyed, while the first recorder still counted on it.
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Matches the element and ignores its text, while sentNamed() matches the text told at that
    // moment and ignores which element told it.
    static bool sent(QAccessible::Event type, QAccessibleInterface* element) {
        for (const ToldEvent& event : told())
            if (event.type == type && event.element == element) return true;
        return false;
    }
    static bool sentNamed(QAccessible::Event type, const QString& name) {
        for (const ToldEvent& event : told())
            if (event.type == type && event.name == name) return true;
        return false;
    }
};

// The wall of mines of the key tests: row 3 full, and (1,0).
const std::initializer_list<std::pair<int, int>> kWall = {{1, 0}, {0, 3}, {1, 3}, {2, 3}, {3, 3},
                                                          {4, 3}, {5, 3}, {6, 3}, {7, 3}};

struct ReadGame : testing::RunningGame {
    // As a member it is built after the running game and destroyed before it, so no event is
    // recorded while the window is being torn down.
    EventRecorder events;

    ReadGame() {
        // No time can be below 0, so a win in these tests opens no new-record dialog, which would
        // disable the window and take the keys.
        game.bestTimes[0].time = game.bestTimes[1].time = game.bestTimes[2].time = 0;
        // Choosing a checkable item toggles it, so each one is chosen only when it is on. This
        // gives every test the same start, whatever the options were.
        if (game.menu.Marks.checked) choose(game.menu.Marks);
        if (game.menu.DebugCheat.checked) choose(game.menu.DebugCheat);
        if (game.menu.AllowContinues.checked) choose(game.menu.AllowContinues);
        if (!game.menu.Beginner.checked) choose(game.menu.Beginner);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QAccessibleInterface* root() { return QAccessible::queryAccessibleInterface(&window.board()); }
    // Finds a child by its role. The countdown sits behind the &&, so it runs only for matching
    // children: with skip = 1 the first match lowers it to 0 and the second is returned. Gives
    // null when there are too few.
    QAccessibleInterface* part(QAccessible::Role role, int skip = 0) {
        for (int i = 0; i < root()->childCount(); ++i)
            if (root()->child(i)->role() == role && skip-- == 0) return root()->child(i);
        return nullptr;
    }
    QAccessibleInterface* table() { return part(QAccessible::Table); }
    QAccessibleInterface* minesLeft() { return part(QAccessible::StaticText, 0); }
    QAccessibleInterface* clock() { return part(QAccessible::StaticText, 1); }
    QAccessibleInterface* face() { return part(QAccessible::Button); }
    // Takes the column first, as the game does, and swaps the two for cellAt(), which wants the
    // row first. The cell is looked up anew each time, because a change of size replaces the
    // cells.
    QAccessibleInterface* cell(int column, int row) { return table()->tableInterface()->cellAt(row, column); }
    QString cellName(int column, int row) { return cell(column, row)->text(QAccessible::Name); }

    // Keys go to the native window and not to a widget, so they take the usual way through focus
    // and shortcuts, as F2 needs.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window.windowHandle(), k, modifiers); }
    // With the cursor hidden, the first key only shows it. Ctrl+Home then puts it on the top left
    // cell, from where the steps are counted: (4, 6) takes four keys to the right and six down.
    void cursorTo(int column, int row) {
        if (!game.keyCursor.visible) key(Qt::Key_Home);
        key(Qt::Key_Home, Qt::ControlModifier);
        for (int c = 0; c < column; ++c) key(Qt::Key_Right);
        for (int r = 0; r < row; ++r) key(Qt::Key_Down);
    }
};

// Every name in the accessible tree below `element`.
void collectNames(QAccessibleInterface* element, QStringList& names) {
    if (!element) return;
    names << element->text(QAccessible::Name);
    for (int i = 0; i < element->childCount(); ++i) collectNames(element->child(i), names);
}

class BoardAccessibilityTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void theTableFollowsTheBoardsSize() {
        ReadGame g;
        // The board is found from the window down, as a reader walks.
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&g.window);
        bool found = false;
        for (int i = 0; i < window->childCount(); ++i) found = found || window->child(i) == g.root();
        QVERIFY(found);
        // The four are the two counters, the face and the table; the cells are children of the
        // table and not of the board.
        QCOMPARE(g.root()->childCount(), 4);
        QAccessibleTableInterface* table = g.table()->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(table->columnCount(), 8);
        QCOMPARE(g.table()->childCount(), 64);
        QCOMPARE(g.table()->text(QAccessible::Description), QString("8 by 8 cells, 10 mines"));

        // Indexes count from 0 but the spoken names from 1, so cellAt(2, 4) is row 3, column 5.
        // Its place among the children runs row by row: 2 * 8 + 4 = 20.
        QAccessibleInterface* cell = table->cellAt(2, 4);
        QCOMPARE(cell->text(QAccessible::Name), QString("row 3, column 5: covered"));
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 4);
        QCOMPARE(g.table()->indexOfChild(cell), 2 * 8 + 4);
        QCOMPARE(g.table()->child(2 * 8 + 4), cell);
        QCOMPARE(cell->parent(), g.table());
        // Accessible rectangles are in screen coordinates, so the cell's centre has to be mapped
        // out of the board widget before it is compared.
        const QRect onScreen(g.window.board().mapToGlobal(g.cellCentre(4, 2)), QSize(1, 1));
        QVERIFY(cell->rect().contains(onScreen.topLeft()));
        QCOMPARE(g.root()->childAt(onScreen.x(), onScreen.y()), cell);
        // The id is kept instead of the pointer: after the change of size the old cell no longer
        // exists, and looking up its id gives null without touching it.
        const QAccessible::Id oldCell = QAccessible::uniqueId(cell);

        g.choose(g.game.menu.Expert);
        QCOMPARE(table->rowCount(), 16);
        QCOMPARE(table->columnCount(), 30);
        QCOMPARE(g.table()->childCount(), 480);
        QVERIFY(EventRecorder::sent(QAccessible::TableModelChanged, g.table()));
        QVERIFY2(!QAccessible::accessibleInterface(oldCell), "the cells of the old size are gone");
        QCOMPARE(g.cellName(29, 15), QString("row 16, column 30: covered"));
        // The first row and the first column past the end, as the valid indexes stop at 15 and 29.
        // Both must give null and not a neighbouring cell.
        QVERIFY(!table->cellAt(16, 0));
        QVERIFY(!table->cellAt(0, 30));
    }

    void aCellsNameFollowsItsPicture() {
        ReadGame g;
        g.deal(kWall);
        g.cursorTo(4, 6);
        // Drops the events of moving the cursor, so that those found below come from the Space key
        // alone.
        told().clear();
        g.key(Qt::Key_Space);
        QCOMPARE(g.cellName(4, 6), QString("row 7, column 5: blank"));
        // The cell lies just under the full row of mines and touches (3, 3), (4, 3) and (5, 3),
        // hence the 3. The wall also stops the opening, so (4, 2) above it stays covered.
        QCOMPARE(g.cellName(4, 4), QString("row 5, column 5: 3"));
        QCOMPARE(g.cellName(4, 2), QString("row 3, column 5: covered"));
        QVERIFY(EventRecorder::sentNamed(QAccessible::NameChanged, "row 5, column 5: 3"));
        QVERIFY2(!EventRecorder::sent(QAccessible::NameChanged, g.cell(4, 2)), "only cells that changed are told");

        g.cursorTo(1, 0);
        g.key(Qt::Key_F);
        QCOMPARE(g.cellName(1, 0), QString("row 1, column 2: flagged"));
        QVERIFY(EventRecorder::sentNamed(QAccessible::NameChanged, "row 1, column 2: flagged"));

        // Pressed, the blank-looking picture is still a covered cell.
        g.cursorTo(0, 0);
        QTest::keyPress(g.window.windowHandle(), Qt::Key_Space);
        QVERIFY(g.game.controls.imgCell[cellIndex(0, 0)].shows(g.game.pictures.bmpButtonPress()));
        QCOMPARE(g.cellName(0, 0), QString("row 1, column 1: covered"));
        QTest::keyRelease(g.window.windowHandle(), Qt::Key_Space);
        // Letting the key go opens the cell; its one mine is at (1, 0).
        QCOMPARE(g.cellName(0, 0), QString("row 1, column 1: 1"));

        g.cursorTo(2, 3);
        g.key(Qt::Key_Space);
        QVERIFY(g.game.GameOver);
        QCOMPARE(g.cellName(2, 3), QString("row 4, column 3: exploded mine"));
        QCOMPARE(g.cellName(3, 3), QString("row 4, column 4: mine"));
        // A correctly flagged mine keeps its flag when the game is lost and is not renamed to a
        // plain mine.
        QCOMPARE(g.cellName(1, 0), QString("row 1, column 2: flagged"));
    }

    void theFocusFollowsTheCursor() {
        ReadGame g;
        g.deal(kWall);
        QVERIFY(!g.root()->focusChild());
        g.key(Qt::Key_Right);  // shows the cursor on (0,0)
        QCOMPARE(g.root()->focusChild(), g.cell(0, 0));
        QVERIFY(EventRecorder::sent(QAccessible::Focus, g.cell(0, 0)));
        QVERIFY(g.cell(0, 0)->state().focused);
        QVERIFY(g.cell(0, 0)->state().focusable);

        told().clear();
        // With Shift the cursor jumps five rows, from row 0 to row 5, which is spoken as row 6.
        // The focus has to move in one step, and the old cell must lose its state.
        g.key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(g.root()->focusChild(), g.cell(0, 5));
        QVERIFY(EventRecorder::sentNamed(QAccessible::Focus, "row 6, column 1: covered"));
        QVERIFY(!g.cell(0, 0)->state().focused);
        QVERIFY(g.cell(0, 5)->state().focused);

        QTest::mouseClick(&g.window.board(), Qt::LeftButton, {}, g.cellCentre(6, 6));
        QVERIFY2(!g.root()->focusChild(), "a mouse press hides the cursor");
        QVERIFY(!g.cell(0, 5)->state().focused);
    }

    void theCountersAndTheFaceFollowTheGame() {
        ReadGame g;
        g.deal(kWall);
        // The wall has eight mines in row 3 and one at (1, 0). The counter shows mines less flags,
        // so the flag set below makes it 8.
        QCOMPARE(g.minesLeft()->text(QAccessible::Name), QString("9 mines left"));
        QCOMPARE(g.clock()->text(QAccessible::Name), QString("time 0"));
        QCOMPARE(g.face()->text(QAccessible::Name), QString("new game"));
        QCOMPARE(g.face()->text(QAccessible::Description), QString("ready"));

        // The clock is held before the first cell opens, so the game's time comes from the
        // half-second steps below and not from how fast the test runs.
        g.platform.holdClock(1000.0);
        g.cursorTo(4, 6);
        g.key(Qt::Key_Space);
        QCOMPARE(g.face()->text(QAccessible::Description), QString("playing"));
        g.cursorTo(1, 0);
        g.key(Qt::Key_F);
        QCOMPARE(g.minesLeft()->text(QAccessible::Name), QString("8 mines left"));
        QVERIFY(EventRecorder::sentNamed(QAccessible::NameChanged, "8 mines left"));

        // Half a second a tick: the clock takes a longer jump for a stop.
        for (int step = 1; step <= 23; ++step) {
            g.platform.advanceClock(0.5);
            // Each step waits until the game has taken it in; otherwise several could add up to
            // one long jump. After 23 steps that is 115 tenths, at which the counter reads 12 and
            // not 11.
            QTRY_VERIFY(g.game.gameClock.TimeTenths >= 5 * step);
        }
        QTRY_COMPARE(g.clock()->text(QAccessible::Name), QString("time 12"));
        QTRY_VERIFY(EventRecorder::sentNamed(QAccessible::NameChanged, "time 12"));

        // The end of the game is told through the face.
        g.cursorTo(0, 3);
        g.key(Qt::Key_Space);
        QCOMPARE(g.face()->text(QAccessible::Description), QString("game lost"));
        bool announced = false;
        // Searches by hand because neither helper looks at descriptions; the event must come from
        // the face and already carry the new text.
        for (const ToldEvent& event : told())
            announced = announced || (event.type == QAccessible::DescriptionChanged && event.element == g.face() &&
                                      event.description == "game lost");
        QVERIFY(announced);

        g.key(Qt::Key_F2);
        QCOMPARE(g.face()->text(QAccessible::Description), QString("ready"));
        QCOMPARE(g.clock()->text(QAccessible::Name), QString("time 0"));
        // Two mines in opposite corners leave all the other cells connected, so opening (4, 4),
        // which has no mine beside it, wins at once.
        g.deal({{0, 0}, {7, 7}});
        g.cursorTo(4, 4);
        g.key(Qt::Key_Space);
        QVERIFY(g.game.WinGame);
        QCOMPARE(g.face()->text(QAccessible::Description), QString("game won"));
        QVERIFY(EventRecorder::sent(QAccessible::DescriptionChanged, g.face()));
        // No flag was set in this game, so the win itself brings the counter from 2 to 0.
        QCOMPARE(g.minesLeft()->text(QAccessible::Name), QString("0 mines left"));
    }

    void theStatisticsWindowsLabelsAreInTheSameTree() {
        ReadGame g;
        if (!g.game.menu.mnuStatistics.checked) g.choose(g.game.menu.mnuStatistics);
        auto* statistics = g.windowOf<StatisticsWindow>(WindowId::Statistics);
        QVERIFY(statistics);
        QVERIFY(QTest::qWaitForWindowExposed(statistics));
        g.cursorTo(4, 6);
        g.key(Qt::Key_Space);  // some figures to read

        // From the application down, as a reader starts.
        QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
        QAccessibleInterface* found = nullptr;
        for (int i = 0; i < application->childCount(); ++i)
            if (application->child(i)->object() == statistics) found = application->child(i);
        QVERIFY(found);
        QStringList names;
        collectNames(found, names);
        const QList<QLabel*> labels = statistics->findChildren<QLabel*>();
        // Makes sure there is something to check: with no labels found, the loop below would pass
        // without testing anything.
        QVERIFY(labels.size() > 10);
        for (const QLabel* label : labels) {
            // Hidden or empty labels have nothing to read out, so they are not required to be in
            // the tree.
            if (!label->isVisible() || label->text().isEmpty()) continue;
            QVERIFY2(names.contains(label->text()), qPrintable("not in the tree: " + label->text()));
        }
        // A live figure must be there too, not just the fixed captions.
        QVERIFY(names.contains(QString::number(g.game.counters.intLeftClicks)));
    }
};

}  // namespace
}  // namespace quarnel

int runBoardAccessibilityTests(int argc, char** argv) {
    quarnel::BoardAccessibilityTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "board_accessibility_tests.moc"

// Playing on the real main window under the offscreen platform: the layout
// figures, the mouse paths through the board widget into the core (drags,
// chords, double clicks, the face), the menu commands, the clock's local
// repaints, and the game area compared with reference pictures in a won and
// a lost state for every built-in skin.
//
// Every test deals a known board: a random deal could let a first click win,
// and a won record would open its dialog in the middle of the test.

#include "analysis/qt/statistics_window.h"
#include "analysis/statistics.h"
#include "engine/board.h"
#include "fake/known_deal.h"
#include "platform/qt/picture_convert.h"
#include "qt_suites.h"
#include "running_game.h"
#include "view/qt/board_widget.h"
#include "window_test_case.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QtTest>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace quarnel {
namespace {

const QRgb kBackground = qRgb(192, 192, 192);

BoardControlId counterId(CounterImage image) { return {BoardControlKind::Counter, static_cast<int>(image)}; }

// The boards of these tests, one string a row, '*' a mine.
//
// A number 1 at (1, 1) whose only mine is (1, 0), and a row of mines that
// keeps every opening above it away from the blank region below.
const std::initializer_list<const char*> kChordBoard = {
    ".*......",  //
    "........",  //
    "........",  //
    "********",  //
    "........",  //
    "........",  //
    "........",  //
    "........",  //
};

// Two satisfied 1s once (1, 0) and (6, 0) are flagged: (0, 0) in the corner
// and (5, 0) on the top edge. A chord on (5, 0) opens (4, 0), whose blank
// region runs left to (2, 0); one on (0, 0) would open (0, 1) and (1, 1).
const std::initializer_list<const char*> kTwoOnesBoard = {
    ".*....*.",  //
    "........",  //
    "********",  //
    "........",  //
    "........",  //
    "........",  //
    "........",  //
    "........",  //
};

// Shows every number from 1 to 8 once its cells are opened (8 at (1, 1), 7 at
// (6, 1), 6 at (6, 2), 5 at (6, 3)), and a blank region from (0, 7).
const std::initializer_list<const char*> kPictureBoard = {
    "***..***",  //
    "*.*..*.*",  //
    "***..*.*",  //
    ".....*.*",  //
    "......*.",  //
    "........",  //
    "..*.....",  //
    ".....**.",  //
};

// Collects the region of every paint event of a widget.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintWatcher() override { widget_.removeEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& widget_;
};

// The running game with the options these tests assume, and the mouse as a
// player uses it: presses and releases through QTest, moves sent with the
// buttons still held.
struct PlayWindow : testing::RunningGame {
    Qt::MouseButtons held;

    PlayWindow() {
        // No win here can set a best time, so no record dialog ever opens.
        game.bestTimes[0].time = game.bestTimes[1].time = game.bestTimes[2].time = 0;
        for (MenuItem* option : {&game.menu.Marks, &game.menu.AllowContinues, &game.menu.DebugCheat, &game.menu.mnuShowNumbers,
                                 &game.menu.Zeros}) {
            setOption(*option, false);
        }
        if (!game.menu.Win98Skin.checked) choose(game.menu.Win98Skin);
        if (!game.menu.Beginner.checked) choose(game.menu.Beginner);
    }

    // A test that failed with a button down leaves none down for the next.
    ~PlayWindow() {
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held.testFlag(button)) release(button, QPoint(1, 1));
    }

    BoardWidget& board() { return window.board(); }

    void setOption(MenuItem& item, bool on) {
        if (item.checked != on) choose(item);
    }

    // Replaces the random deal by the mines of `rows`, on the board's own size.
    void deal(std::initializer_list<const char*> rows) {
        QCOMPARE(int(rows.size()), int(game.BHeight));
        std::vector<std::pair<int, int>> mines;
        int row = 0;
        for (const char* text : rows) {
            QCOMPARE(int(std::strlen(text)), int(game.BWidth));
            for (int column = 0; text[column] != '\0'; ++column)
                if (text[column] == '*') mines.emplace_back(column, row);
            ++row;
        }
        window.run([&] { testing::dealKnownMines(game, mines); });
        for (const auto& [column, mineRow] : mines) QCOMPARE(int(game.grids.Board(column, mineRow)), int(kMine));
    }

    void press(Qt::MouseButton button, QPoint at) {
        held |= button;
        QTest::mousePress(&board(), button, {}, at);
    }
    void release(Qt::MouseButton button, QPoint at) {
        held &= ~Qt::MouseButtons(button);
        QTest::mouseRelease(&board(), button, {}, at);
    }
    void click(Qt::MouseButton button, QPoint at) {
        press(button, at);
        release(button, at);
    }
    // QTest moves the system cursor when no button is held, which the
    // offscreen platform does not turn into a move; the event is sent as the
    // window system would send it.
    void move(QPoint to) {
        QMouseEvent event(QEvent::MouseMove, QPointF(to), QPointF(board().mapToGlobal(to)), Qt::NoButton, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&board(), &event);
    }
    // The window system's order for a double click: press, release, the
    // second press as a double click, release.
    void doubleClick(Qt::MouseButton button, QPoint at) {
        click(button, at);
        held |= button;
        QTest::mouseDClick(&board(), button, {}, at);
        release(button, at);
    }

    void clickCell(int column, int row) { click(Qt::LeftButton, cellCentre(column, row)); }
    void flagCell(int column, int row) { click(Qt::RightButton, cellCentre(column, row)); }

    QImage shot() { return board().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // True when the core shows `picture` on the cell and the screen shows it
    // there pixel for pixel.
    bool cellShows(int column, int row, const PictureRef& picture) {
        return game.controls.imgCell[cellIndex(column, row)].shows(picture) &&
               onScreen(shot(), 12 + 16 * column, 55 + 16 * row, picture);
    }
    bool faceShows(const PictureRef& picture) {
        return game.controls.imgStart.shows(picture) && onScreen(shot(), game.controls.imgStart.left, 15, picture);
    }
    int revealedCells() const {
        int count = 0;
        for (int column = 0; column < game.BWidth; ++column)
            for (int row = 0; row < game.BHeight; ++row) count += game.grids.Revealed(column, row) ? 1 : 0;
        return count;
    }

    static bool onScreen(const QImage& shot, int x, int y, const PictureRef& picture) {
        if (!picture) return false;
        const QImage expected = toQImage(*picture).convertToFormat(QImage::Format_RGB32);
        for (int py = 0; py < expected.height(); ++py)
            for (int px = 0; px < expected.width(); ++px)
                if (shot.pixel(x + px, y + py) != expected.pixel(px, py)) return false;
        return true;
    }
    // True when `area` shows `picture` stretched over it without smoothing.
    static bool stretchedOver(const QImage& shot, const QRect& area, const PictureRef& picture) {
        const QImage source = toQImage(*picture).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                if (shot.pixel(area.left() + x, area.top() + y) !=
                    source.pixel(x * source.width() / area.width(), y * source.height() / area.height()))
                    return false;
        return true;
    }
};

// Where the reference pictures live: beside this file, in the source tree.
QString referenceFolder() { return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + "/reference"; }

}  // namespace

class WindowPlayTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    // ---- Layout --------------------------------------------------------

    void boardsAreLaidOutToTheirFigures_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("mines");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("timeBackX");
        QTest::addColumn<QList<int>>("timeDigitXs");  // hundreds, tens, units
        QTest::addColumn<int>("faceX");
        QTest::addColumn<int>("rightColumnX");
        QTest::addColumn<int>("bottomBandY");
        QTest::newRow("8 x 8") << 8 << 8 << 10 << QSize(152, 195) << 93 << QList<int>{95, 108, 121} << 63 << 140
                               << 183;
        QTest::newRow("30 x 16") << 30 << 16 << 99 << QSize(504, 323) << 445 << QList<int>{447, 460, 473} << 239
                                 << 492 << 311;
        // Fewer than 8 columns: laid out as 8 columns wide.
        QTest::newRow("3 x 8") << 3 << 8 << 5 << QSize(152, 195) << 93 << QList<int>{95, 108, 121} << 63 << 140
                               << 183;
    }
    void boardsAreLaidOutToTheirFigures() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, mines);
        QFETCH(QSize, client);
        QFETCH(int, timeBackX);
        QFETCH(QList<int>, timeDigitXs);
        QFETCH(int, faceX);
        QFETCH(int, rightColumnX);
        QFETCH(int, bottomBandY);

        PlayWindow p;
        p.window.run([&] {
            p.game.BWidth = static_cast<std::int16_t>(width);
            p.game.BHeight = static_cast<std::int16_t>(height);
            p.game.NumMines = static_cast<std::int16_t>(mines);
            p.game.NewBoard(MineSource::random);
        });
        QCOMPARE(p.board().size(), client);
        QCOMPARE(p.board().shownRect(counterId(CounterImage::TimeBack)), QRect(timeBackX, 15, 41, 25));
        QCOMPARE(p.board().shownRect(counterId(CounterImage::TimeDigit2)).topLeft(), QPoint(timeDigitXs[0], 17));
        QCOMPARE(p.board().shownRect(counterId(CounterImage::TimeDigit1)).topLeft(), QPoint(timeDigitXs[1], 17));
        QCOMPARE(p.board().shownRect(counterId(CounterImage::TimeDigit0)).topLeft(), QPoint(timeDigitXs[2], 17));
        QCOMPARE(p.board().shownRect({BoardControlKind::Face, 0}), QRect(faceX, 15, 26, 26));
        QCOMPARE(p.board().shownRect(counterId(CounterImage::MinesBack)), QRect(16, 15, 41, 25));

        const QImage shot = p.shot();
        const int boardBottom = 55 + 16 * height;
        QCOMPARE(bottomBandY, boardBottom);
        // The right frame column, from the top corner down to the bottom corner.
        QVERIFY(PlayWindow::onScreen(shot, rightColumnX, 0, p.game.pictures.bmpTopRightCorner()));
        QVERIFY(PlayWindow::stretchedOver(shot, QRect(rightColumnX, 11, 12, 33), p.game.pictures.bmpTopHeightRight()));
        QVERIFY(PlayWindow::onScreen(shot, rightColumnX, 44, p.game.pictures.bmpMiddleRightCorner()));
        QVERIFY(PlayWindow::stretchedOver(shot, QRect(rightColumnX, 55, 12, 16 * height), p.game.pictures.bmpBottomHeightRight()));
        QVERIFY(PlayWindow::onScreen(shot, rightColumnX, bottomBandY, p.game.pictures.bmpBottomRightCorner()));
        QCOMPARE(rightColumnX + 12, client.width());
        // The bottom band, corner to corner.
        QVERIFY(PlayWindow::onScreen(shot, 0, bottomBandY, p.game.pictures.bmpBottomLeftCorner()));
        QVERIFY(PlayWindow::stretchedOver(shot, QRect(12, bottomBandY, rightColumnX - 12, 12), p.game.pictures.bmpAcrossBottom()));
        QCOMPARE(bottomBandY + 12, client.height());

        // The cells of the board and nothing beyond them.
        for (int column = 0; column < 8; ++column) {
            const QPoint centre = p.cellCentre(column, 0);
            if (column < width) {
                QVERIFY(PlayWindow::onScreen(shot, 12 + 16 * column, 55, p.game.pictures.bmpButton()));
                QCOMPARE(p.board().controlAt(centre), (BoardControlId{BoardControlKind::Cell, cellIndex(column, 0)}));
            } else {
                // Columns right of a narrow board show the background colour and take no input.
                for (int y = 55; y < bottomBandY; ++y)
                    for (int x = 12 + 16 * column; x < 12 + 16 * column + 16; ++x)
                        QCOMPARE(shot.pixel(x, y), kBackground);
                QCOMPARE(p.board().controlAt(centre), BoardControlId{});
            }
        }
        QCOMPARE(p.game.menu.Custom.checked, width == 3);
    }

    // ---- The left button -------------------------------------------------

    void aDragFromOneCellToAnotherUncoversTheSecond() {
        PlayWindow p;
        p.deal(kChordBoard);
        p.press(Qt::LeftButton, p.cellCentre(4, 1));
        QVERIFY(p.cellShows(4, 1, p.game.pictures.bmpButtonPress()));
        QVERIFY(p.faceShows(p.game.pictures.bmpSmileyGuess()));

        p.move(p.cellCentre(5, 1));
        QVERIFY(p.cellShows(5, 1, p.game.pictures.bmpButtonPress()));
        QVERIFY(p.cellShows(4, 1, p.game.pictures.bmpButton()));
        p.move(p.cellCentre(5, 2));
        QVERIFY(p.cellShows(5, 2, p.game.pictures.bmpButtonPress()));
        QVERIFY(p.cellShows(5, 1, p.game.pictures.bmpButton()));

        p.release(Qt::LeftButton, p.cellCentre(5, 2));
        QVERIFY(p.game.grids.Revealed(5, 2));
        QVERIFY(!p.game.grids.Revealed(4, 1));
        QVERIFY(!p.game.grids.Revealed(5, 1));
        QCOMPARE(p.revealedCells(), 1);
        QVERIFY(p.cellShows(5, 2, p.game.pictures.bmpNum3()));
        QVERIFY(p.cellShows(4, 1, p.game.pictures.bmpButton()));
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
        QCOMPARE(int(p.game.counters.intLeftClicks), 1);
        QVERIFY(p.game.Playing);
    }

    void aReleaseOffTheBoardUncoversAndCountsNothing_data() {
        QTest::addColumn<QPoint>("off");
        QTest::newRow("left frame column") << QPoint(5, 100);
        QTest::newRow("band above the board") << QPoint(100, 48);
        QTest::newRow("counter panel") << QPoint(60, 30);
        QTest::newRow("bottom band") << QPoint(70, 188);
        QTest::newRow("right frame column") << QPoint(145, 60);
    }
    void aReleaseOffTheBoardUncoversAndCountsNothing() {
        QFETCH(QPoint, off);
        PlayWindow p;
        QVERIFY(!p.game.ClickUseful);
        p.deal(kChordBoard);
        p.press(Qt::LeftButton, p.cellCentre(7, 0));
        QVERIFY(p.cellShows(7, 0, p.game.pictures.bmpButtonPress()));
        p.move(off);
        QVERIFY(p.cellShows(7, 0, p.game.pictures.bmpButton()));
        QCOMPARE(int(p.game.input.PressedCell), -1);
        p.release(Qt::LeftButton, off);

        QCOMPARE(p.revealedCells(), 0);
        QCOMPARE(int(p.game.counters.intLeftClicks), 0);
        QVERIFY(!p.game.Playing);
        QVERIFY(!p.game.controls.tmrTime.enabled);
        QVERIFY(p.cellShows(7, 0, p.game.pictures.bmpButton()));
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
    }

    // The second press of a double click reaches the core only as the double
    // click, and finds the cell already uncovered.
    void aLeftDoubleClickUncoversOnce() {
        PlayWindow p;
        QVERIFY(!p.game.ClickUseful);
        p.deal(kChordBoard);
        p.doubleClick(Qt::LeftButton, p.cellCentre(1, 1));
        QVERIFY(p.game.grids.Revealed(1, 1));
        QCOMPARE(p.revealedCells(), 1);
        QCOMPARE(int(p.game.counters.intLeftClicks), 2);
        QVERIFY(p.cellShows(1, 1, p.game.pictures.bmpNum1()));
        // The first release left the pointer tracking on the cell under the
        // pointer, so the second press pressed no other cell.
        QVERIFY(p.cellShows(0, 0, p.game.pictures.bmpButton()));
        QVERIFY(p.game.Playing);
        QVERIFY(!p.game.GameOver);
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
    }

    // A two-button chord whose first button comes up last, then a quick click
    // of its second button on the same spot: the window system reports that
    // press as a double click of the second button, and it must act as that
    // button, leaving no button down for later clicks.
    void aQuickClickAfterAChordActsAsTheButtonClicked_data() {
        QTest::addColumn<int>("first");  // pressed first, released last; the quick click is the other
        QTest::newRow("left down, right down, right up, left up, quick right click") << int(Qt::LeftButton);
        QTest::newRow("right down, left down, left up, right up, quick left click") << int(Qt::RightButton);
    }
    void aQuickClickAfterAChordActsAsTheButtonClicked() {
        QFETCH(int, first);
        const auto firstButton = static_cast<Qt::MouseButton>(first);
        const Qt::MouseButton quick = firstButton == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
        PlayWindow p;
        p.deal(kChordBoard);
        const QPoint spot = p.cellCentre(4, 6);

        p.press(firstButton, spot);
        p.press(quick, spot);
        p.release(quick, spot);
        p.release(firstButton, spot);
        // Right first flagged the spot at its press; left first marked nothing.
        QCOMPARE(bool(p.game.grids.Flagged(4, 6)), firstButton == Qt::RightButton);
        p.held |= quick;
        QTest::mouseDClick(&p.board(), quick, {}, spot);
        p.release(quick, spot);

        // A quick right click flags the spot; a quick left one leaves its flag.
        QVERIFY(p.game.grids.Flagged(4, 6));
        QVERIFY(p.cellShows(4, 6, p.game.pictures.bmpFlag()));
        QCOMPARE(p.revealedCells(), 0);
        QVERIFY(!p.game.input.LeftDown && !p.game.input.RightDown && !p.game.input.MiddleDown);
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));

        // Each button acts alone again: a right click flags, a left click uncovers.
        p.flagCell(5, 6);
        QVERIFY(p.cellShows(5, 6, p.game.pictures.bmpFlag()));
        p.clickCell(1, 1);
        QVERIFY(p.cellShows(1, 1, p.game.pictures.bmpNum1()));
        QCOMPARE(p.revealedCells(), 1);
    }

    // ---- The right button ------------------------------------------------

    void rightPressesCycleTheMarks_data() {
        QTest::addColumn<bool>("marks");
        QTest::newRow("marks off") << false;
        QTest::newRow("marks on") << true;
    }
    void rightPressesCycleTheMarks() {
        QFETCH(bool, marks);
        PlayWindow p;
        p.setOption(p.game.menu.Marks, marks);
        p.deal(kChordBoard);
        const auto counterShows = [&p](const PictureRef& units) {
            return p.game.controls.imgMinesRemaining[0].shows(units) && p.game.controls.imgMinesRemaining[1].shows(p.game.pictures.bmpLED0());
        };
        QVERIFY(counterShows(p.game.pictures.bmpLED9()));

        p.flagCell(4, 6);
        QVERIFY(p.game.grids.Flagged(4, 6));
        QVERIFY(p.cellShows(4, 6, p.game.pictures.bmpFlag()));
        QVERIFY(counterShows(p.game.pictures.bmpLED8()));
        QVERIFY(!p.game.Playing);  // marking starts no clock

        p.flagCell(4, 6);
        if (marks) {
            QVERIFY(p.game.grids.Questioned(4, 6));
            QVERIFY(p.cellShows(4, 6, p.game.pictures.bmpQuestionMark()));
            QVERIFY(counterShows(p.game.pictures.bmpLED9()));
            // A left press on a question mark shows its own pressed picture.
            p.press(Qt::LeftButton, p.cellCentre(4, 6));
            QVERIFY(p.cellShows(4, 6, p.game.pictures.bmpQuestionPress()));
            p.move(QPoint(5, 100));
            p.release(Qt::LeftButton, QPoint(5, 100));
            QVERIFY(p.cellShows(4, 6, p.game.pictures.bmpQuestionMark()));
            p.flagCell(4, 6);
        }
        QVERIFY(!p.game.grids.Flagged(4, 6));
        QVERIFY(!p.game.grids.Questioned(4, 6));
        QVERIFY(p.cellShows(4, 6, p.game.pictures.bmpButton()));
        QVERIFY(counterShows(p.game.pictures.bmpLED9()));
    }

    // ---- Chords ----------------------------------------------------------

    void aChordOnASatisfiedNumberOpensItsNeighbours_data() {
        QTest::addColumn<int>("first");   // the button pressed first
        QTest::addColumn<int>("second");  // pressed while the first is held; released first
        QTest::addColumn<QPoint>("flag");
        QTest::addColumn<bool>("loses");
        const int left = Qt::LeftButton;
        const int right = Qt::RightButton;
        const int middle = Qt::MiddleButton;
        const int none = Qt::NoButton;
        QTest::newRow("left then right") << left << right << QPoint(1, 0) << false;
        QTest::newRow("right then left") << right << left << QPoint(1, 0) << false;
        QTest::newRow("middle") << middle << none << QPoint(1, 0) << false;
        QTest::newRow("left then right, wrong flag") << left << right << QPoint(0, 0) << true;
        QTest::newRow("right then left, wrong flag") << right << left << QPoint(2, 1) << true;
        QTest::newRow("middle, wrong flag") << middle << none << QPoint(0, 2) << true;
    }
    void aChordOnASatisfiedNumberOpensItsNeighbours() {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(QPoint, flag);
        QFETCH(bool, loses);
        PlayWindow p;
        QVERIFY(!p.game.ClickUseful);
        p.deal(kChordBoard);
        p.clickCell(1, 1);
        QCOMPARE(int(p.game.grids.Board(1, 1)), 1);
        p.flagCell(flag.x(), flag.y());

        const QPoint centre = p.cellCentre(1, 1);
        const auto firstButton = static_cast<Qt::MouseButton>(first);
        const auto secondButton = static_cast<Qt::MouseButton>(second);
        p.press(firstButton, centre);
        if (secondButton != Qt::NoButton) {
            p.press(secondButton, centre);
            QCOMPARE(int(p.held), first | second);
        }
        // The block shows pressed, all but the flag and the number.
        QVERIFY(p.faceShows(p.game.pictures.bmpSmileyGuess()));
        for (const Offset& o : kNeighbourOrder) {
            const int column = 1 + o.dc;
            const int row = 1 + o.dr;
            if (column < 0 || row < 0) continue;
            QVERIFY(p.cellShows(column, row, QPoint(column, row) == flag ? p.game.pictures.bmpFlag() : p.game.pictures.bmpButtonPress()));
        }
        QCOMPARE(p.revealedCells(), 1);

        p.release(secondButton != Qt::NoButton ? secondButton : firstButton, centre);
        if (secondButton != Qt::NoButton) p.release(firstButton, centre);

        QCOMPARE(int(p.game.counters.intMiddleClicks), 1);
        QCOMPARE(bool(p.game.GameOver), loses);
        if (loses) {
            QVERIFY(p.cellShows(1, 0, p.game.pictures.bmpBombed()));
            QVERIFY(p.cellShows(flag.x(), flag.y(), p.game.pictures.bmpMineWrong()));
            QVERIFY(p.faceShows(p.game.pictures.bmpSmileyDead()));
            QVERIFY(!p.game.Playing);
            return;
        }
        // The seven covered neighbours open; nothing else does.
        QCOMPARE(p.revealedCells(), 8);
        for (const auto& [column, row, picture] : {std::tuple{0, 0, p.game.pictures.bmpNum1()}, {2, 0, p.game.pictures.bmpNum1()},
                                                   {0, 1, p.game.pictures.bmpNum1()}, {2, 1, p.game.pictures.bmpNum1()},
                                                   {0, 2, p.game.pictures.bmpNum2()}, {1, 2, p.game.pictures.bmpNum3()},
                                                   {2, 2, p.game.pictures.bmpNum3()}}) {
            QVERIFY(p.game.grids.Revealed(column, row));
            QVERIFY(p.cellShows(column, row, picture));
        }
        QVERIFY(p.cellShows(1, 0, p.game.pictures.bmpFlag()));
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
        QVERIFY(p.game.Playing);
    }

    void aChordDraggedOffTheBoardRaisesItsBlockAndActsOnRelease() {
        PlayWindow p;
        QVERIFY(!p.game.ClickUseful);
        p.deal(kChordBoard);
        p.clickCell(0, 1);
        p.flagCell(1, 0);
        const QPoint number = p.cellCentre(0, 1);
        const QPoint off(5, number.y());  // the frame beside the number
        const std::pair<int, int> block[] = {{0, 0}, {1, 1}, {0, 2}, {1, 2}};

        p.press(Qt::LeftButton, number);
        p.press(Qt::RightButton, number);
        for (const auto& [column, row] : block) QVERIFY(p.cellShows(column, row, p.game.pictures.bmpButtonPress()));
        p.move(off);
        for (const auto& [column, row] : block) QVERIFY(p.cellShows(column, row, p.game.pictures.bmpButton()));
        QVERIFY(p.cellShows(1, 0, p.game.pictures.bmpFlag()));
        QCOMPARE(int(p.game.input.PressedCell), -1);
        QCOMPARE(p.revealedCells(), 1);

        p.release(Qt::RightButton, off);
        p.release(Qt::LeftButton, off);
        for (const auto& [column, row] : block) QVERIFY(p.game.grids.Revealed(column, row));
        QVERIFY(p.cellShows(0, 0, p.game.pictures.bmpNum1()));
        QVERIFY(p.cellShows(1, 2, p.game.pictures.bmpNum3()));
        QCOMPARE(p.revealedCells(), 5);
        QCOMPARE(int(p.game.counters.intMiddleClicks), 0);  // a release off the board is not counted
        QVERIFY(!p.game.GameOver);
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
    }

    // The left press writes 0 into the core's pointer cell and the first move
    // leaves the board at once: the chord still belongs to (5, 0), the cell
    // that took the press, five columns from the satisfied 1 at (0, 0).
    void aChordJustAboveTheBoardActsOnTheCellThatTookThePress() {
        PlayWindow p;
        QVERIFY(!p.game.ClickUseful);
        p.deal(kTwoOnesBoard);
        p.clickCell(0, 0);
        p.clickCell(5, 0);
        p.flagCell(1, 0);
        p.flagCell(6, 0);
        QCOMPARE(p.revealedCells(), 2);
        const QPoint edge = p.cellCentre(5, 0);
        const QPoint above(edge.x(), 55 - 2);  // two pixels above the board
        QCOMPARE(p.board().controlAt(above), BoardControlId{});

        p.press(Qt::LeftButton, edge);
        p.move(above);
        p.press(Qt::RightButton, above);
        p.release(Qt::RightButton, above);
        p.release(Qt::LeftButton, above);

        for (const auto& [column, row, picture] :
             {std::tuple{4, 0, p.game.pictures.bmpNum0()}, {4, 1, p.game.pictures.bmpNum3()}, {5, 1, p.game.pictures.bmpNum4()},
              {6, 1, p.game.pictures.bmpNum4()}, {3, 0, p.game.pictures.bmpNum0()}, {2, 0, p.game.pictures.bmpNum1()}}) {
            QVERIFY(p.game.grids.Revealed(column, row));
            QVERIFY(p.cellShows(column, row, picture));
        }
        QVERIFY(!p.game.grids.Revealed(0, 1));
        QVERIFY(!p.game.grids.Revealed(1, 1));
        QVERIFY(p.cellShows(0, 1, p.game.pictures.bmpButton()));
        QVERIFY(p.cellShows(1, 1, p.game.pictures.bmpButton()));
        QCOMPARE(p.revealedCells(), 10);
        QVERIFY(!p.game.GameOver);
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
    }

    // ---- The face --------------------------------------------------------

    void theFaceStartsAGameOnlyWhenReleasedOverIt_data() {
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<bool>("starts");
        // The face covers x 63 to 88 and y 15 to 40 on an 8 x 8 board.
        QTest::newRow("its last pixel row") << QPoint(76, 40) << true;
        QTest::newRow("the pixel row below") << QPoint(76, 41) << false;
        QTest::newRow("its last pixel column") << QPoint(88, 28) << true;
        QTest::newRow("the pixel column right of it") << QPoint(89, 28) << false;
        QTest::newRow("over the board") << QPoint(76, 100) << false;
    }
    void theFaceStartsAGameOnlyWhenReleasedOverIt() {
        QFETCH(QPoint, releaseAt);
        QFETCH(bool, starts);
        PlayWindow p;
        p.deal(kChordBoard);
        p.clickCell(1, 1);
        QVERIFY(p.game.Playing);
        QCOMPARE(p.board().shownRect({BoardControlKind::Face, 0}), QRect(63, 15, 26, 26));

        const QPoint face(76, 28);
        p.press(Qt::LeftButton, face);
        QVERIFY(p.faceShows(p.game.pictures.bmpSmileyDepressed()));
        p.move(QPoint(76, 120));
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
        p.move(face);
        QVERIFY(p.faceShows(p.game.pictures.bmpSmileyDepressed()));
        p.move(releaseAt);
        QVERIFY(p.faceShows(starts ? p.game.pictures.bmpSmileyDepressed() : p.game.pictures.bmpSmiley()));
        p.release(Qt::LeftButton, releaseAt);

        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
        QCOMPARE(bool(p.game.Playing), !starts);
        QCOMPARE(bool(p.game.grids.Revealed(1, 1)), !starts);
        QVERIFY(p.cellShows(1, 1, starts ? p.game.pictures.bmpButton() : p.game.pictures.bmpNum1()));
    }

    // ---- Menu commands ---------------------------------------------------

    void f2DealsANewGameAndF3ReplaysTheSameMines() {
        PlayWindow p;
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        p.deal(kChordBoard);
        p.clickCell(1, 1);
        p.flagCell(1, 0);
        QVERIFY(p.game.Playing);

        QTest::keyClick(&p.window, Qt::Key_F3);
        QVERIFY(!p.game.Playing);
        QCOMPARE(p.revealedCells(), 0);
        QVERIFY(!p.game.grids.Flagged(1, 0));
        QVERIFY(p.cellShows(1, 1, p.game.pictures.bmpButton()));
        QVERIFY(p.cellShows(1, 0, p.game.pictures.bmpButton()));
        int row = 0;
        for (const char* text : kChordBoard) {
            for (int column = 0; column < 8; ++column)
                QCOMPARE(p.game.grids.Board(column, row) == kMine, text[column] == '*');
            ++row;
        }
        // The replayed board plays like the first.
        p.clickCell(1, 1);
        QCOMPARE(int(p.game.grids.Board(1, 1)), 1);
        QVERIFY(p.game.Playing);

        QTest::keyClick(&p.window, Qt::Key_F2);
        QVERIFY(!p.game.Playing);
        QCOMPARE(p.revealedCells(), 0);
        QVERIFY(p.cellShows(1, 1, p.game.pictures.bmpButton()));
        QVERIFY(p.faceShows(p.game.pictures.bmpSmiley()));
        QVERIFY(p.game.controls.imgTime[0].shows(p.game.pictures.bmpLED0()));
        QCOMPARE(int(p.game.BWidth), 8);
        QCOMPARE(int(p.game.BHeight), 8);
    }

    void levelItemsResizeTheWindow_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("mines");
        QTest::newRow("intermediate") << "intermediate" << QSize(280, 323) << 40;
        QTest::newRow("expert") << "expert" << QSize(504, 323) << 99;
        QTest::newRow("beginner") << "beginner" << QSize(152, 195) << 10;
    }
    void levelItemsResizeTheWindow() {
        QFETCH(QString, level);
        QFETCH(QSize, client);
        QFETCH(int, mines);
        PlayWindow p;
        MenuItem* items[] = {&p.game.menu.Beginner, &p.game.menu.Intermediate, &p.game.menu.Expert, &p.game.menu.Custom};
        MenuItem& item = level == "beginner"       ? p.game.menu.Beginner
                         : level == "intermediate" ? p.game.menu.Intermediate
                                                   : p.game.menu.Expert;
        // From another level, so that every item changes the size.
        p.choose(&item == &p.game.menu.Expert ? p.game.menu.Intermediate : p.game.menu.Expert);
        p.choose(item);
        QCOMPARE(p.board().size(), client);
        QCOMPARE(int(p.game.NumMines), mines);
        for (MenuItem* other : items) {
            QCOMPARE(other->checked, other == &item);
            QCOMPARE(p.window.action(*other)->isChecked(), other == &item);
        }
        const QImage shot = p.shot();
        QVERIFY(PlayWindow::onScreen(shot, client.width() - 12, client.height() - 12, p.game.pictures.bmpBottomRightCorner()));
        QVERIFY(PlayWindow::onScreen(shot, 12 + 16 * (p.game.BWidth - 1), 55 + 16 * (p.game.BHeight - 1),
                                     p.game.pictures.bmpButton()));
        const PictureRef* led[] = {&p.game.pictures.bmpLED0(), &p.game.pictures.bmpLED1(), &p.game.pictures.bmpLED2(), &p.game.pictures.bmpLED3(),
                                   &p.game.pictures.bmpLED4(), &p.game.pictures.bmpLED5(), &p.game.pictures.bmpLED6(), &p.game.pictures.bmpLED7(),
                                   &p.game.pictures.bmpLED8(), &p.game.pictures.bmpLED9()};
        QVERIFY(p.game.controls.imgMinesRemaining[0].shows(*led[mines % 10]));
        QVERIFY(p.game.controls.imgMinesRemaining[1].shows(*led[mines / 10]));
    }

    // ---- The clock -------------------------------------------------------

    // A tick repaints the digits whose picture changed and nothing else.
    void aClockTickRepaintsOnlyTheDigitsThatChange_data() {
        QTest::addColumn<int>("shownBefore");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<QList<int>>("changedDigits");  // imgTime indices
        QTest::newRow("same second") << 1 << 0.95 << QList<int>{};
        QTest::newRow("1 to 2") << 1 << 1.15 << QList<int>{0};
        QTest::newRow("9 to 10") << 9 << 9.15 << QList<int>{0, 1};
        QTest::newRow("99 to 100") << 99 << 99.15 << QList<int>{0, 1, 2};
    }
    void aClockTickRepaintsOnlyTheDigitsThatChange() {
        QFETCH(int, shownBefore);
        QFETCH(double, elapsed);
        QFETCH(QList<int>, changedDigits);
        PlayWindow p;
        // The test holds the clock: the tick reads exactly the time set here.
        p.platform.holdClock(36000.0);
        p.deal(kChordBoard);
        p.clickCell(1, 1);
        // The test drives the ticks itself.
        p.game.controls.tmrTime.enabled = false;
        p.window.sync();
        p.window.run([&] {
            p.game.gameClock.TimeTenths = static_cast<std::int16_t>(shownBefore * 10);
            p.game.ShowTime();
        });
        QCOMPARE(int(p.game.gameClock.ShownSeconds), shownBefore);
        QCoreApplication::processEvents();

        PaintWatcher watcher(p.board());
        const int paintsBefore = p.board().paintCount();
        p.window.run([&] {
            p.game.gameClock.LastTickTime = static_cast<float>(shownBefore);
            p.game.gameClock.StartTime = static_cast<float>(p.platform.clock() - elapsed);
            p.game.tmrTime_Timer();
        });
        QCOMPARE(int(p.game.gameClock.ShownSeconds), changedDigits.isEmpty() ? shownBefore : shownBefore + 1);

        QRegion expected;
        for (const int digit : changedDigits) {
            const auto image = static_cast<CounterImage>(int(CounterImage::TimeDigit0) + digit);
            expected += p.board().shownRect(counterId(image));
        }
        QCOMPARE(int(p.board().lastRepaintRects().size()), int(changedDigits.size()));
        QRegion asked;
        for (const QRect& rect : p.board().lastRepaintRects()) asked += rect;
        QCOMPARE(asked, expected);

        QCoreApplication::processEvents();
        QCOMPARE(watcher.painted, expected);
        QCOMPARE(p.board().paintCount() - paintsBefore, changedDigits.isEmpty() ? 0 : 1);
    }

    // The window's own 25 ms timer, not a call made by the test: its ticks
    // take the reported path, which must still repaint the digit, keep the
    // timer running and put the new time in the statistics window.
    void theTimersOwnTickShowsTheNewSecondEverywhere() {
        PlayWindow p;
        p.platform.holdClock(36000.0);
        p.choose(p.game.menu.mnuStatistics);
        auto* statistics = p.windowOf<StatisticsWindow>(WindowId::Statistics);
        QVERIFY(statistics);
        p.deal(kChordBoard);
        p.clickCell(1, 1);
        QVERIFY(p.game.Playing);
        QTRY_COMPARE(statistics->valueLabel(0)->text(), QString("0.1"));
        // Ticks within the second rewrite the label and repaint nothing.
        p.platform.advanceClock(0.5);
        QTRY_COMPARE(statistics->valueLabel(0)->text(), QString("0.6"));
        QCoreApplication::processEvents();
        QCOMPARE(int(p.game.gameClock.ShownSeconds), 1);

        PaintWatcher watcher(p.board());
        const int paintsBefore = p.board().paintCount();
        // The next tick reads 1.2 s since the start, which shows 2.
        p.platform.advanceClock(0.6);
        QTRY_COMPARE(int(p.game.gameClock.ShownSeconds), 2);
        QTRY_COMPARE(statistics->valueLabel(0)->text(), QString("1.2"));
        // The figures that follow the time, too: the speed and the estimate
        // are rewritten by ticks alone once the click is over.
        const frmStatistics& figures = p.game.Statistics();
        QVERIFY(figures.lbl3BVSpeed != "0.0");
        QCOMPARE(statistics->valueLabel(6)->text(), QString::fromStdString(figures.lbl3BVSpeed));
        QCOMPARE(statistics->valueLabel(7)->text(), QString::fromStdString(figures.lblEst));
        QTRY_VERIFY(p.board().paintCount() > paintsBefore);
        QCoreApplication::processEvents();
        QCOMPARE(watcher.painted, QRegion(p.board().shownRect(counterId(CounterImage::TimeDigit0))));
        QVERIFY(p.game.controls.imgTime[0].shows(p.game.pictures.bmpLED2()));
        QVERIFY(p.game.controls.tmrTime.enabled);

        // A lost game stops the clock at its next tick: the timer with it.
        p.window.run([&] { p.game.Playing = false; });
        QTRY_VERIFY(!p.game.controls.tmrTime.enabled);
    }

    // ---- Pictures of whole games -----------------------------------------

    void gamesLookAsTheReferencePictures_data() {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<bool>("won");
        for (const char* skin : {"win98", "win95", "bw"}) {
            QTest::newRow(qPrintable(QString("%1 won").arg(skin))) << QString(skin) << true;
            QTest::newRow(qPrintable(QString("%1 lost").arg(skin))) << QString(skin) << false;
        }
    }
    void gamesLookAsTheReferencePictures() {
        QFETCH(QString, skin);
        QFETCH(bool, won);
        PlayWindow p;
        p.choose(skin == "win98" ? p.game.menu.Win98Skin : skin == "win95" ? p.game.menu.Win95Skin : p.game.menu.BlackWhite);
        p.setOption(p.game.menu.Marks, true);
        p.deal(kPictureBoard);

        // The numbers 8, 7, 6 and 5, and a blank region.
        for (const auto& [column, row] : {std::pair{1, 1}, {6, 1}, {6, 2}, {6, 3}, {0, 7}}) p.clickCell(column, row);
        if (won) {
            for (const auto& [column, row] : {std::pair{3, 0}, {4, 0}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {7, 4}, {6, 5},
                                              {7, 5}, {6, 6}, {7, 6}, {7, 7}, {2, 7}, {3, 7}, {4, 7}}) {
                QVERIFY(!p.game.WinGame);
                p.clickCell(column, row);
            }
            QVERIFY(p.game.WinGame);
        } else {
            p.flagCell(6, 4);   // a right flag
            p.flagCell(3, 7);   // a wrong one
            p.flagCell(4, 0);   // a question mark
            p.flagCell(4, 0);
            p.clickCell(5, 7);  // a mine
            QVERIFY(p.game.GameOver);
        }
        // The clock shows what a game of a tenth of a second shows.
        p.window.run([&] {
            p.game.gameClock.TimeTenths = 1;
            p.game.ShowTime();
        });

        const QImage actual = p.shot();
        const QString name = QString("%1_%2.png").arg(skin, won ? "won" : "lost");
        const QString referencePath = QDir(referenceFolder()).filePath(name);
        if (qEnvironmentVariableIntValue("QUARNEL_UPDATE_REFERENCES") == 1) {
            QVERIFY(QDir().mkpath(referenceFolder()));
            QVERIFY(actual.save(referencePath));
            qInfo("wrote %s", qPrintable(referencePath));
        }
        const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
        const QString actualPath = QDir(QCoreApplication::applicationDirPath()).filePath("actual_" + name);
        QFile::remove(actualPath);
        QVERIFY2(!reference.isNull(), qPrintable("no reference picture " + referencePath));
        int differing = 0;
        QPoint firstDifference;
        if (reference.size() == actual.size()) {
            for (int y = 0; y < actual.height(); ++y)
                for (int x = 0; x < actual.width(); ++x)
                    if (actual.pixel(x, y) != reference.pixel(x, y) && differing++ == 0) firstDifference = {x, y};
        }
        if (reference.size() != actual.size() || differing != 0) {
            actual.save(actualPath);
            QFAIL(qPrintable(QString("%1 differs from its reference (size %2 x %3 against %4 x %5, %6 pixels, "
                                     "first at %7, %8); the window's picture is %9")
                                 .arg(name)
                                 .arg(actual.width())
                                 .arg(actual.height())
                                 .arg(reference.width())
                                 .arg(reference.height())
                                 .arg(differing)
                                 .arg(firstDifference.x())
                                 .arg(firstDifference.y())
                                 .arg(actualPath)));
        }
    }
};

}  // namespace quarnel

int runWindowPlayTests(int argc, char** argv) {
    quarnel::WindowPlayTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "window_play_tests.moc"

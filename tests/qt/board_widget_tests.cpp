// The board widget: painting from the controls, local repaints, and mouse
// routing with capture and double clicks.

#include "input/main_form.h"
#include "platform/qt/qt_platform.h"
#include "qt_suites.h"
#include "view/qt/board_widget.h"
#include "window_test_case.h"

#include <QPaintEvent>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace quarnel {

namespace {

// Opaque colours for the two cell pictures. They differ from each other and from the 0xFFC0C0C0
// that shows where nothing is painted, so a single pixel tells a covered cell, an uncovered one
// and a gap apart.
constexpr std::uint32_t kCovered = 0xFF808080;
constexpr std::uint32_t kUncovered = 0xFFC0C0FF;
constexpr int kColumns = 8;
constexpr int kRows = 8;

// The middle of a cell in widget pixels: cells are 16 pixels square and the first starts at (12,
// 55), so cellCentre(3, 4) is (68, 127).
QPoint cellCentre(int column, int row) { return {12 + 16 * column + 8, 55 + 16 * row + 8}; }
// The bottomRight() of a QRect is its last pixel inside: cell (0, 0) runs from (12, 55) to (27,
// 70).
QRect cellRect(int column, int row) { return {12 + 16 * column, 55 + 16 * row, 16, 16}; }

// The index is column * 100 + row, so cell (3, 5) is 305.
BoardControlId cellId(int column, int row) { return {BoardControlKind::Cell, cellIndex(column, row)}; }

// Collects the region of every paint event of the widget.
class PaintWatcher : public QObject {
public:
    // Grows with each paint event and is never cleared, so a test delivers the paints still
    // pending before it installs a watcher, and uses a new watcher for each measurement.
    QRegion painted;

protected:
    // Only looks on: the base class returns false, which lets the event go on to the widget.
    // Returning true would stop the widget from painting.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

// Drives a BoardWidget on a form whose controls the tests set by hand, with no game played. QtTest
// calls init() and cleanup() round each test and each data row, so changes made to the controls
// don't carry over. Mouse events collect in events_; changes to the controls reach the screen when
// a test calls sync() or syncReported(), and lastRepaintRects() then tells what that call
// repainted.
class BoardWidgetTest : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    // Builds from the bottom up, as the form is made on the platform and the widget on the form.
    // The controls are filled in before the widget exists, so it starts with the finished board.
    void init() {
        platform_ = std::make_unique<QtPlatform>();
        form_ = std::make_unique<frmQuarnel>(*platform_);
        covered_ = makeSolidPicture(16, 16, kCovered);
        uncovered_ = makeSolidPicture(16, 16, kUncovered);
        // An 8 x 8 board laid out as the game lays it out.
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                // Only picture and flags are set; the cells' places come with the form and are the
                // ones cellRect() computes.
                ImageControl& cell = form_->controls.imgCell[cellIndex(column, row)];
                cell.visible = true;
                cell.enabled = true;
                cell.picture = covered_;
            }
        }
        // Digits and backgrounds get different colours so that the painting test can tell which of
        // them lies on top at a pixel.
        const PictureRef back = makeSolidPicture(41, 25, 0xFF400000);
        const PictureRef digit = makeSolidPicture(11, 21, 0xFFFF0000);
        form_->controls.imgLEDBack1.picture = back;
        form_->controls.imgLEDBack2.picture = back;
        form_->controls.imgLEDBack2.left = 93;
        for (int i = 0; i < 3; ++i) {
            form_->controls.imgMinesRemaining[i].picture = digit;
            form_->controls.imgTime[i].picture = digit;
        }
        // Index 0 is the units digit, so the numbers run from right to left, 13 pixels apart.
        form_->controls.imgTime[0].left = 121;
        form_->controls.imgTime[1].left = 108;
        form_->controls.imgTime[2].left = 95;
        form_->controls.imgStart.left = 63;
        form_->controls.imgStart.picture = makeSolidPicture(26, 26, 0xFFFFFF00);
        form_->controls.imgA.picture = form_->imgWhite;

        widget_ = std::make_unique<BoardWidget>(*form_);
        // 152 is the 12 pixels left of the cells, 8 * 16 = 128 of cells and 12 more on the right;
        // 195 is 55 + 128 + 12. The surface tests draw into that right margin, from x = 140.
        widget_->setFixedSize(152, 195);
        widget_->setMouseHandler([this](const BoardMouseEvent& event) { events_.push_back(event); });
        widget_->show();
        // Clicks and paints need a window that is really on screen, so no test starts before it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(widget_.get()));
        // Drops moves that came in while the window appeared, perhaps under the pointer.
        events_.clear();
    }

    // Takes down in the reverse of init()'s order: the widget refers to the form and the form to
    // the platform, so each goes before what it uses.
    void cleanup() {
        widget_.reset();
        form_.reset();
        platform_.reset();
        events_.clear();
        testing::closeLeftoverWindows();
    }

    // Two opposite corners and an inner cell. In (3, 5) column and row differ, so a widget that
    // swapped them would fail there.
    void clickReachesTheCellUnderThePointer_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::newRow("top left, left button") << 0 << 0 << int(Qt::LeftButton);
        QTest::newRow("bottom right, right button") << 7 << 7 << int(Qt::RightButton);
        QTest::newRow("inside, middle button") << 3 << 5 << int(Qt::MiddleButton);
    }
    void clickReachesTheCellUnderThePointer() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(int, button);
        // The codes the handler gets: 1 left, 2 right, 4 middle. They are bits, and a move with
        // left and right held carries 3.
        const int code = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
        // Goes to the native window, not to the widget, so Qt's own delivery to the widget is part
        // of what is tested.
        QTest::mouseClick(window(), static_cast<Qt::MouseButton>(button), {}, cellCentre(column, row));
        const auto presses = withoutMoves();
        QCOMPARE(presses.size(), std::size_t{2});
        QCOMPARE(int(presses[0].action), int(BoardMouseAction::Press));
        QCOMPARE(int(presses[1].action), int(BoardMouseAction::Release));
        for (const BoardMouseEvent& event : presses) {
            QCOMPARE(event.target, cellId(column, row));
            QCOMPARE(event.target.index, column * 100 + row);
            QCOMPARE(event.button, code);
            // Positions are in units of 15 to the pixel, counted from the image's corner: the
            // centre is 8 pixels in, and 8 * 15 = 120.
            QCOMPARE(event.x, 120.0f);
            QCOMPARE(event.y, 120.0f);
        }
    }

    void positionsAreRelativeToTheCellInUnits() {
        // The leftmost column of pixels and the last row of cell (2, 6): offsets 0 and 15, which
        // give 0 and 225 units.
        QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(12 + 16 * 2, 55 + 16 * 6 + 15));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(12 + 16 * 2, 55 + 16 * 6 + 15));
        const auto presses = withoutMoves();
        QCOMPARE(presses.front().target, cellId(2, 6));
        QCOMPARE(presses.front().x, 0.0f);
        QCOMPARE(presses.front().y, 225.0f);
    }

    void otherImagesAndTheBackground_data() {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("units");
        // The expected units are the pixel's offset from the image's corner times 15. The face
        // starts at (63, 15), so 13 pixels in each direction make 195.
        QTest::newRow("face") << QPoint(63 + 13, 15 + 13) << int(BoardControlKind::Face) << 0 << QPoint(195, 195);
        // This pixel lies on both the digit and the background behind it; the digit, drawn above,
        // must get the click.
        QTest::newRow("mines hundreds digit")
            << QPoint(20, 20) << int(BoardControlKind::Counter) << int(CounterImage::MinesDigit2) << QPoint(30, 45);
        QTest::newRow("time units digit")
            << QPoint(121, 17) << int(BoardControlKind::Counter) << int(CounterImage::TimeDigit0) << QPoint(0, 0);
        QTest::newRow("mines background beside the digits")
            << QPoint(17, 16) << int(BoardControlKind::Counter) << int(CounterImage::MinesBack) << QPoint(15, 15);
        // 7 pixels from the background's left edge at 93 and 24 down from 15, the last row of its
        // 25.
        QTest::newRow("time background below the digits")
            << QPoint(100, 39) << int(BoardControlKind::Counter) << int(CounterImage::TimeBack) << QPoint(105, 360);
        QTest::newRow("marker") << QPoint(10, 45) << int(BoardControlKind::Marker) << 0 << QPoint(0, 0);
        // The background counts from the widget's own corner: (5, 100) becomes (75, 1500).
        QTest::newRow("frame") << QPoint(5, 100) << int(BoardControlKind::Background) << 0 << QPoint(75, 1500);
        // 63 + 26 = 89 is the first pixel past the face, which is 26 wide.
        QTest::newRow("right of the face") << QPoint(63 + 26, 20) << int(BoardControlKind::Background) << 0
                                           << QPoint(89 * 15, 300);
    }
    void otherImagesAndTheBackground() {
        QFETCH(QPoint, pixel);
        QFETCH(int, kind);
        QFETCH(int, index);
        QFETCH(QPoint, units);
        QTest::mouseClick(window(), Qt::LeftButton, {}, pixel);
        const auto presses = withoutMoves();
        QCOMPARE(presses.size(), std::size_t{2});
        const BoardControlId expected{static_cast<BoardControlKind>(kind), index};
        QCOMPARE(presses[0].target, expected);
        QCOMPARE(presses[0].x, float(units.x()));
        QCOMPARE(presses[0].y, float(units.y()));
    }

    // A click on an image that is hidden or disabled falls through to the background: the target
    // is the default id, and the position is counted from the widget's corner. For cell (1, 1),
    // pixel (36, 79) gives (540, 1185).
    void hiddenAndDisabledImagesAreTransparent() {
        form_->controls.imgCell[cellIndex(1, 1)].visible = false;
        form_->controls.imgCell[cellIndex(2, 1)].enabled = false;
        form_->controls.imgStart.enabled = false;
        widget_->sync();
        const QPoint faceCentre(63 + 13, 15 + 13);
        for (const QPoint pixel : {cellCentre(1, 1), cellCentre(2, 1), faceCentre}) {
            events_.clear();
            QTest::mouseClick(window(), Qt::LeftButton, {}, pixel);
            const auto presses = withoutMoves();
            QCOMPARE(presses.front().target, BoardControlId{});
            QCOMPARE(presses.front().x, float(pixel.x() * 15));
            QCOMPARE(presses.front().y, float(pixel.y() * 15));
        }
        // A disabled image is still drawn.
        QCOMPARE(widget_->shownRect(cellId(2, 1)), cellRect(2, 1));
        // A hidden image has no place on screen, while the disabled one above keeps its own.
        QVERIFY(widget_->shownRect(cellId(1, 1)).isEmpty());
    }

    // From the first press until the last button is up, the events belong to the image pressed,
    // wherever the pointer is. Here the pointer goes from cell (2, 2) to (5, 5) and out of the
    // window, and the left button comes up before the right.
    void pressedImageCapturesUntilAllButtonsAreUp() {
        const BoardControlId pressed = cellId(2, 2);
        const QPoint origin = cellRect(2, 2).topLeft();
        const QPoint overOther = cellCentre(5, 5);
        // Beyond the 152 x 195 pixels of the widget.
        const QPoint outside(200, 300);
        QTest::mousePress(window(), Qt::LeftButton, {}, cellCentre(2, 2));
        QTest::mouseMove(window(), overOther);
        QTest::mousePress(window(), Qt::RightButton, {}, overOther);
        // QtTest warns about a mouse event outside the window. Each expected warning needs its own
        // call, made before the event; a test also fails if a warning it announced doesn't come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside target window"));
        QTest::mouseMove(window(), outside);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("outside target window"));
        QTest::mouseRelease(window(), Qt::LeftButton, {}, outside);
        QTest::mouseRelease(window(), Qt::RightButton, {}, overOther);
        // The end of the capture reaches the image under the pointer as a move.
        QVERIFY(!events_.empty());
        const BoardMouseEvent announced = events_.back();
        // Taken off the list because it is the one event that may name another cell; the ones left
        // must all name the pressed one.
        events_.pop_back();
        QCOMPARE(int(announced.action), int(BoardMouseAction::Move));
        QCOMPARE(announced.target, cellId(5, 5));
        QCOMPARE(announced.button, 0);
        for (const BoardMouseEvent& event : events_) QCOMPARE(event.target, pressed);

        // Gives the first event of that action with exactly that button code, or null. For a press
        // or release the code is the button that changed; for a move it is the sum of those held.
        const auto find = [this](BoardMouseAction action, int button) -> const BoardMouseEvent* {
            for (const BoardMouseEvent& event : events_) {
                if (event.action == action && event.button == button) return &event;
            }
            return nullptr;
        };
        const BoardMouseEvent* leftMove = find(BoardMouseAction::Move, 1);
        QVERIFY(leftMove);
        // Still counted from the pressed cell: 100 - 44 = 56 pixels, or 840 units, far past its
        // 240.
        QCOMPARE(leftMove->x, float((overOther.x() - origin.x()) * 15));
        QCOMPARE(leftMove->y, float((overOther.y() - origin.y()) * 15));
        QVERIFY(find(BoardMouseAction::Press, 2));
        const BoardMouseEvent* bothMove = find(BoardMouseAction::Move, 3);
        QVERIFY(bothMove);
        // Outside the window the count simply goes on: 200 - 44 = 156 pixels, 2340 units.
        QCOMPARE(bothMove->x, float((outside.x() - origin.x()) * 15));
        const BoardMouseEvent* leftUp = find(BoardMouseAction::Release, 1);
        QVERIFY(leftUp);
        QCOMPARE(leftUp->y, float((outside.y() - origin.y()) * 15));
        QVERIFY(find(BoardMouseAction::Release, 2));
        // With the announcing move taken off, the list must end in a release, so that move came
        // after it and came just once.
        QCOMPARE(int(events_.back().action), int(BoardMouseAction::Release));

        // Capture ends with the last button: the next move goes by position.
        events_.clear();
        QTest::mouseMove(window(), cellCentre(6, 1));
        QVERIFY(!events_.empty());
        QCOMPARE(events_.back().target, cellId(6, 1));
        QCOMPARE(events_.back().button, 0);
    }

    // A second press reported both as a press and as a double click would make five entries in
    // place of four.
    void doubleClickComesInPlaceOfTheSecondPress() {
        QTest::mouseDClick(window(), Qt::LeftButton, {}, cellCentre(3, 4));
        const auto presses = withoutMoves();
        const std::vector<BoardMouseAction> order{BoardMouseAction::Press, BoardMouseAction::Release,
                                                  BoardMouseAction::DoubleClick, BoardMouseAction::Release};
        QCOMPARE(presses.size(), order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            QCOMPARE(int(presses[i].action), int(order[i]));
            QCOMPARE(presses[i].target, cellId(3, 4));
            QCOMPARE(presses[i].button, 1);
        }
    }

    void syncRepaintsOnlyWhatChanged() {
        // Nothing has changed since the widget was built, so the first sync() already has the
        // right picture to compare with.
        widget_->sync();
        QVERIFY(widget_->lastRepaintRects().empty());

        form_->controls.imgCell[cellIndex(3, 2)].picture = uncovered_;
        widget_->sync();
        QCOMPARE(widget_->lastRepaintRects(), std::vector<QRect>{cellRect(3, 2)});
        // A sync() also records what it repainted: the same change isn't found again, and the list
        // holds only the latest call's rectangles.
        widget_->sync();
        QVERIFY(widget_->lastRepaintRects().empty());

        // The same picture again is no change; a hidden cell's picture is
        // not on screen.
        form_->controls.imgCell[cellIndex(3, 2)].picture = uncovered_;
        form_->controls.imgCell[cellIndex(4, 4)].visible = false;
        widget_->sync();
        QCOMPARE(widget_->lastRepaintRects(), std::vector<QRect>{cellRect(4, 4)});
        form_->controls.imgCell[cellIndex(4, 4)].picture = uncovered_;
        widget_->sync();
        QVERIFY(widget_->lastRepaintRects().empty());

        // A moved image repaints where it was and where it is.
        form_->controls.imgStart.left = 100;
        widget_->sync();
        // Order counts in this comparison: the old place first, then the new one.
        QCOMPARE(widget_->lastRepaintRects(), (std::vector<QRect>{QRect(63, 15, 26, 26), QRect(100, 15, 26, 26)}));
    }

    void paintEventsCoverOnlyTheChangedCell() {
        // Delivers the paints left over from showing the window, which would otherwise be counted
        // as the changed cell's.
        QCoreApplication::processEvents();
        PaintWatcher watcher;
        widget_->installEventFilter(&watcher);
        const int paintsBefore = widget_->paintCount();
        form_->controls.imgCell[cellIndex(6, 3)].picture = uncovered_;
        widget_->sync();
        // sync() only asks for the repaint; the paint event comes later from the event loop, so
        // this waits for it.
        QTRY_VERIFY(widget_->paintCount() > paintsBefore);
        // One more round, so that a paint event too many would be seen as well.
        QCoreApplication::processEvents();
        QCOMPARE(watcher.painted.boundingRect(), cellRect(6, 3));
        widget_->removeEventFilter(&watcher);
    }

    // Up to the limit the changed cells are listed one by one; past it, as
    // when a click opens the whole board, their bounding rectangle is painted
    // in one paint event and the picture is the same as cell by cell.
    void manyChangesRepaintTheirBoundsInOnePaint_data() {
        QTest::addColumn<int>("cells");
        // Taken from the widget's own constant, so the rows move with the limit. One past it must
        // still fit the 8 * 7 = 56 cells the test has when it leaves out the top row.
        QTest::newRow("at the limit") << int(BoardWidget::kListedRepaints);
        QTest::newRow("one past it") << int(BoardWidget::kListedRepaints) + 1;
        QTest::newRow("the whole board") << kColumns * kRows;
    }
    void manyChangesRepaintTheirBoundsInOnePaint() {
        QFETCH(int, cells);
        QCoreApplication::processEvents();
        PaintWatcher watcher;
        widget_->installEventFilter(&watcher);
        const int paintsBefore = widget_->paintCount();
        // The whole board, or column by column from the second row down, so
        // the bounds are not simply the whole board.
        const bool whole = cells == kColumns * kRows;
        // Leaving out the top row, i counts down columns of 7: i = 8 gives column 1 and row 8 % 7
        // + 1 = 2. For the whole board it is column 1, row 0.
        const int rows = whole ? kRows : kRows - 1;
        // The region holds exactly the changed cells and bounds the smallest rectangle round them.
        // They differ when the last column is only partly filled.
        QRegion changed;
        QRect bounds;
        for (int i = 0; i < cells; ++i) {
            const int column = i / rows;
            const int row = i % rows + (whole ? 0 : 1);
            form_->controls.imgCell[cellIndex(column, row)].picture = uncovered_;
            changed += cellRect(column, row);
            bounds |= cellRect(column, row);
        }
        widget_->sync();
        if (cells <= int(BoardWidget::kListedRepaints)) {
            QCOMPARE(int(widget_->lastRepaintRects().size()), cells);
        } else {
            QCOMPARE(widget_->lastRepaintRects(), std::vector<QRect>{bounds});
        }
        QTRY_VERIFY(widget_->paintCount() > paintsBefore);
        QCoreApplication::processEvents();
        // The listed cells too must arrive in a single paint event, not one for each.
        QCOMPARE(widget_->paintCount() - paintsBefore, 1);
        // Each changed cell has to be painted; more may be, but the next check keeps it within the
        // bounds.
        QCOMPARE(watcher.painted.intersected(changed), changed);
        QCOMPARE(watcher.painted.boundingRect(), bounds);
        widget_->removeEventFilter(&watcher);

        const QImage shot = widget_->grab().toImage();
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                const QRect cell = cellRect(column, row);
                // QRegion::contains() is true for a rectangle that merely overlaps the region. As
                // cells never overlap one another, that is enough to tell whether this one
                // changed.
                const std::uint32_t expected = changed.contains(cell) ? kUncovered : kCovered;
                // The first and last pixels of the cell, so one painted only in part is noticed.
                QCOMPARE(shot.pixel(cell.topLeft()), expected);
                QCOMPARE(shot.pixel(cell.bottomRight()), expected);
            }
        }
    }

    // The clock's tick reports the digits it changed; syncReported() repaints
    // those that really show another picture, and hears of each only once.
    void reportedImagesAloneAreLookedAt() {
        const PictureRef other = makeSolidPicture(11, 21, 0xFF00FF00);
        form_->controls.imgTime[0].picture = other;
        form_->controls.imgTime[1].picture = other;
        ControlListener* listener = form_->controlListener;
        // The form's listener is the widget seen as its base type; the cast makes the two pointers
        // comparable.
        QCOMPARE(listener, static_cast<ControlListener*>(widget_.get()));
        listener->imageChanged(form_->controls.imgTime[0]);
        // Reported twice on purpose: the digit must still appear only once in the list.
        listener->imageChanged(form_->controls.imgTime[0]);
        // Reported, but showing what it showed.
        listener->imageChanged(form_->controls.imgTime[2]);
        // Looks only at the images reported since the last call. The tens digit has changed as
        // well but wasn't reported, so it must not appear yet.
        widget_->syncReported();
        const auto digit = [this](CounterImage image) {
            return widget_->shownRect({BoardControlKind::Counter, int(image)});
        };
        QCOMPARE(widget_->lastRepaintRects(), std::vector<QRect>{digit(CounterImage::TimeDigit0)});
        widget_->syncReported();
        QVERIFY(widget_->lastRepaintRects().empty());
        // The unreported change is found by the full comparison.
        widget_->sync();
        QCOMPARE(widget_->lastRepaintRects(), std::vector<QRect>{digit(CounterImage::TimeDigit1)});

        // A reported cell is found by its index.
        form_->controls.imgCell[cellIndex(5, 6)].picture = uncovered_;
        listener->imageChanged(form_->controls.imgCell[cellIndex(5, 6)]);
        widget_->syncReported();
        QCOMPARE(widget_->lastRepaintRects(), std::vector<QRect>{cellRect(5, 6)});

        // A destroyed widget hears nothing more.
        widget_.reset();
        // The form outlives the widget here and keeps a plain pointer to it, so the widget has to
        // withdraw it when destroyed.
        QVERIFY(form_->controlListener == nullptr);
    }

    void surfaceRepaintsOnlyWhenItsPiecesChange() {
        const PictureRef corner = makeSolidPicture(12, 11, 0xFF00FF00);
        form_->Surface.clear();
        form_->Surface.draw(corner, 0, 0, 12, 11);
        widget_->sync();
        // The surface lies behind the images all over the widget, so a change to it repaints the
        // whole, even for a corner of 12 x 11 pixels.
        QCOMPARE(widget_->lastRepaintRects(), std::vector<QRect>{widget_->rect()});
        // Painted again with the same pieces, as a skin refresh does.
        form_->Surface.clear();
        form_->Surface.draw(corner, 0, 0, 12, 11);
        // Clearing and drawing again doesn't count as a change by itself; what counts is whether
        // the pieces come out the same.
        widget_->sync();
        QVERIFY(widget_->lastRepaintRects().empty());
        form_->Surface.clear();
        form_->Surface.draw(corner, 140, 0, 12, 11);
        widget_->sync();
        QCOMPARE(widget_->lastRepaintRects(), std::vector<QRect>{widget_->rect()});
    }

    // The surface is left out under cells that cover it whole; wherever a
    // cell lets it through, it must still be painted.
    void surfaceShowsWhereACellLetsItThrough_data() {
        // Each row names a way in which cell (3, 3) stops covering its square, and a pixel that it
        // then leaves bare.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QPoint>("through");
        const QRect cell = cellRect(3, 3);
        QTest::newRow("transparent picture") << "transparent" << cell.center();
        // An 8 x 8 picture in the cell's top left corner leaves the bottom right one free.
        QTest::newRow("smaller picture") << "smaller" << cell.bottomRight();
        // Moved down by 8, the cell starts at y = 111, so its old top at 103 is free.
        QTest::newRow("moved off the grid") << "moved" << cell.topLeft();
        QTest::newRow("hidden") << "hidden" << cell.center();
    }
    void surfaceShowsWhereACellLetsItThrough() {
        QFETCH(QString, change);
        QFETCH(QPoint, through);
        widget_->sync();
        // Makes sure that the cell covers the pixel to begin with, so the later colour is due to
        // the change.
        QCOMPARE(widget_->grab().toImage().pixel(through), kCovered);
        ImageControl& cell = form_->controls.imgCell[cellIndex(3, 3)];
        // Alpha 0: the cell keeps its full size, but all of it lets the surface through.
        if (change == "transparent") cell.picture = makeSolidPicture(16, 16, 0x00000000);
        if (change == "smaller") cell.picture = makeSolidPicture(8, 8, kCovered);
        if (change == "moved") cell.top += 8;
        if (change == "hidden") cell.visible = false;
        widget_->sync();
        const QImage shot = widget_->grab().toImage();
        QCOMPARE(shot.pixel(through), 0xFFC0C0C0u);
        // The cells round it are painted as ever.
        QCOMPARE(shot.pixel(cellCentre(2, 3)), kCovered);
        QCOMPARE(shot.pixel(cellCentre(4, 3)), kCovered);
        QCOMPARE(shot.pixel(cellCentre(3, 2)), kCovered);
    }

    void sizeFollowsTheLayout() {
        // The hint comes from the form's client size, not from the 152 x 195 that init() fixes on
        // the widget, so until that size is set the form's starting one shows.
        QCOMPARE(widget_->sizeHint(), QSize(394, 56));
        form_->ClientWidth = 152;
        form_->ClientHeight = 195;
        widget_->sync();
        QCOMPARE(widget_->sizeHint(), QSize(152, 195));
    }

    void paintsSurfaceThenImagesWithoutSmoothing() {
        // Two pixels, red and blue, stretched to 12 x 11: each becomes a block 6 wide, so x = 5 is
        // still pure red and x = 6 pure blue. Smoothing would mix them near the edge.
        auto twoColours = std::make_shared<Picture>();
        twoColours->width = 2;
        twoColours->height = 1;
        twoColours->pixels = {0xFFFF0000, 0xFF0000FF};
        form_->Surface.clear();
        form_->Surface.draw(twoColours, 0, 0, 12, 11);
        // A single pixel stretched over the right margin, y from 55 to 182: (145, 180) is inside
        // it and (145, 45), checked below, is above it.
        form_->Surface.draw(makeSolidPicture(1, 1, 0xFF00FF00), 140, 55, 12, 128);
        form_->controls.imgCell[cellIndex(0, 0)].picture = uncovered_;
        form_->controls.imgCell[cellIndex(1, 0)].visible = false;
        widget_->sync();
        const QImage shot = widget_->grab().toImage();
        // Stretched by whole pixels: hard edge between the two halves.
        for (int x = 0; x < 6; ++x) QCOMPARE(shot.pixel(x, 10), 0xFFFF0000u);
        for (int x = 6; x < 12; ++x) QCOMPARE(shot.pixel(x, 0), 0xFF0000FFu);
        QCOMPARE(shot.pixel(145, 180), 0xFF00FF00u);
        // Background colour where nothing is painted, and under hidden cells.
        QCOMPARE(shot.pixel(145, 45), 0xFFC0C0C0u);
        QCOMPARE(shot.pixel(cellCentre(1, 0)), 0xFFC0C0C0u);
        // Images above the surface at their places.
        QCOMPARE(shot.pixel(cellCentre(0, 0)), kUncovered);
        QCOMPARE(shot.pixel(cellCentre(2, 0)), kCovered);
        QCOMPARE(shot.pixel(cellRect(7, 7).bottomRight()), kCovered);
        // The digit covers (20, 20), while (17, 16) lies just outside it, on the background.
        QCOMPARE(shot.pixel(20, 20), 0xFFFF0000u);   // digit above its background
        QCOMPARE(shot.pixel(17, 16), 0xFF400000u);   // background beside it
        QCOMPARE(shot.pixel(10, 45), 0xFFFFFFFFu);   // marker
    }

private:
    // The native window exists once the widget has been shown, which init() does, so this can't be
    // used before that or after widget_ is reset.
    QWindow* window() const { return widget_->windowHandle(); }

    // The presses, releases and double clicks, without the moves a window
    // system may slip in between them.
    std::vector<BoardMouseEvent> withoutMoves() const {
        // A copy in the order of arrival; events_ itself keeps the moves.
        std::vector<BoardMouseEvent> result;
        for (const BoardMouseEvent& event : events_) {
            if (event.action != BoardMouseAction::Move) result.push_back(event);
        }
        return result;
    }

    // Members are destroyed from the last to the first, so even without cleanup() the widget would
    // go before the form and the form before the platform.
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<frmQuarnel> form_;
    std::unique_ptr<BoardWidget> widget_;
    PictureRef covered_;
    PictureRef uncovered_;
    // Filled by the handler set in init(). Tests clear it between steps when they want only the
    // events of the next one.
    std::vector<BoardMouseEvent> events_;
};

}  // namespace quarnel

// Returns qExec's result, 0 when no test failed. The suite makes widgets, so a QApplication must
// exist before it is called.
int runBoardWidgetTests(int argc, char** argv) {
    quarnel::BoardWidgetTest suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "board_widget_tests.moc"

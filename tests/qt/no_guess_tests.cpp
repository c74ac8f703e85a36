// "No-&guess boards" and "&Hint" on the real windows: the check mark and its
// return at the next start, the message said once, and the hint's frame on
// its cell for a moment.

#include "dialog_driver.h"
#include "input/main_form.h"
#include "qt_suites.h"
#include "running_game.h"
#include "test_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"
#include "window_test_case.h"

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <utility>
#include <vector>

namespace quarnel {
namespace {

using testing::DialogDriver;
using testing::RunningGame;

const QString kNoBestTimes =
    "No-guess boards are games of their own kind: a game won on one does not enter the Best Times.";
const QColor kFrameColour(255, 0, 255);

// The program started as main() starts it, with its options file in
// `folder` and a settings file of its own.
struct OwnSettingsFolder {
    QTemporaryDir settingsFolder;
};
struct StartedGame : OwnSettingsFolder, testing::SavingGame<> {
    explicit StartedGame(const QString& folder) : SavingGame(settingsFolder.path(), folder) {}

    QAction* noGuess() const { return window.action(game.menu.mnuNoGuess); }
};

QRect cellRect(RunningGame& r, int column, int row) {
    return r.window.board().shownRect({BoardControlKind::Cell, cellIndex(column, row)});
}

QColor pixelOnScreen(RunningGame& r, QPoint at) { return r.window.board().grab().toImage().pixelColor(at); }

// The board as the player sees it after a click: the first click has started
// the clock, which the test stops so that only the hint's changes repaint.
void startAndStopTheClock(RunningGame& r, int column, int row) {
    QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(column, row));
    QVERIFY(r.game.Playing);
    r.window.run([&] { r.game.controls.tmrTime.enabled = false; });
}

class NoGuessTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void checkMarkFollowsTheOptionAndComesBackAtTheNextStart() {
        QTemporaryDir own;
        {
            StartedGame s(own.path());
            QVERIFY(!s.noGuess()->isChecked());
            DialogDriver boxes;
            boxes.messageBox(QMessageBox::Ok);
            s.noGuess()->trigger();
            QVERIFY2(boxes.finished(), boxes.report());
            QCOMPARE(boxes.shown()[0].text, kNoBestTimes);
            QCOMPARE(boxes.shown()[0].title, QString("Quarnel"));
            QCOMPARE(boxes.shown()[0].parent, &s.window);
            QVERIFY(s.noGuess()->isChecked());
            s.window.close();
        }
        StartedGame again(own.path());
        QVERIFY(again.noGuess()->isChecked());
        // Told already: off and on again open no dialog.
        DialogDriver none;
        again.noGuess()->trigger();
        QVERIFY(!again.noGuess()->isChecked());
        again.noGuess()->trigger();
        QVERIFY(again.noGuess()->isChecked());
        QVERIFY2(none.finished(), none.report());
    }

    // A wall of eight mines across row 3: the click above it opens rows 0 to
    // 2, whose numbers give the wall, and the mine count then clears every
    // cell below it. Ctrl+H frames the first of them, repainting that cell
    // alone, and the frame goes when the hint's timer fires.
    void hintFrameIsDrawnOnItsCellAndGoesWhenItsMomentEnds() {
        RunningGame r;
        r.deal({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}});
        startAndStopTheClock(r, 0, 0);
        const QRect cell = cellRect(r, 0, 4);
        QVERIFY(!cell.isEmpty());
        QVERIFY(pixelOnScreen(r, cell.topLeft()) != kFrameColour);

        DialogDriver none;  // a safe cell is framed without a word
        QTest::keyClick(&r.window, Qt::Key_H, Qt::ControlModifier);
        QVERIFY2(none.finished(), none.report());
        QCOMPARE(int(r.game.controls.HintCell), int(cellIndex(0, 4)));
        QCOMPARE(r.window.board().lastRepaintRects(), std::vector<QRect>{cell});
        for (const QPoint frame : {cell.topLeft(), cell.bottomRight(), QPoint(cell.left() + 1, cell.center().y()),
                                   QPoint(cell.center().x(), cell.bottom() - 1)})
            QCOMPARE(pixelOnScreen(r, frame), kFrameColour);
        QVERIFY(pixelOnScreen(r, cell.center()) != kFrameColour);
        QVERIFY(pixelOnScreen(r, cellRect(r, 1, 4).topLeft()) != kFrameColour);
        QVERIFY(r.game.Cheated);

        QTRY_COMPARE(int(r.game.controls.HintCell), -1);
        QCOMPARE(r.window.board().lastRepaintRects(), std::vector<QRect>{cell});
        QVERIFY(pixelOnScreen(r, cell.topLeft()) != kFrameColour);
    }

    // Where logic is stuck the message names the cell, and the frame shows
    // once the message is answered.
    void hintWhereLogicIsStuckSaysSoThenFramesTheCell() {
        RunningGame r;
        r.deal({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {0, 4}, {1, 4}});
        startAndStopTheClock(r, 2, 0);  // a 2: nothing is certain yet
        DialogDriver boxes;
        boxes.messageBox(QMessageBox::Ok);
        r.choose(r.game.menu.mnuHint);
        QVERIFY2(boxes.finished(), boxes.report());
        QVERIFY(boxes.shown()[0].text.startsWith("No covered cell is certainly safe: you have to guess."));
        const int framed = r.game.controls.HintCell;
        QVERIFY(framed >= 0);
        QVERIFY(!r.game.grids.Revealed(indexColumn(framed), indexRow(framed)));
        const QString named = QString("column %1, row %2 ").arg(indexColumn(framed) + 1).arg(indexRow(framed) + 1);
        QVERIFY2(boxes.shown()[0].text.contains(named), qPrintable(boxes.shown()[0].text));
        QCOMPARE(pixelOnScreen(r, cellRect(r, indexColumn(framed), indexRow(framed)).topLeft()), kFrameColour);
    }
};

}  // namespace
}  // namespace quarnel

int runNoGuessTests(int argc, char** argv) {
    quarnel::NoGuessTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "no_guess_tests.moc"

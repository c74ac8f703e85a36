// The new-record and best-times dialogs on the real windows, and the settings
// file across a quit and a new start, with the program's own close hook.

#include "dialog_driver.h"
#include "dialogs/qt/best_times_dialog.h"
#include "dialogs/qt/congratulations_dialog.h"
#include "engine/board.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/settings_folder.h"
#include "qt_suites.h"
#include "running_game.h"
#include "storage/settings_format.h"
#include "test_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"
#include "view/skins_dialog.h"
#include "window_test_case.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <span>
#include <vector>

namespace quarnel {
namespace {

// The test platform, counting the beeps of the key and paste filters.
struct CountingPlatform : testing::TestPlatform {
    using TestPlatform::TestPlatform;
    // Overrides the platform's beep so that nothing sounds and the tests can count refusals: one
    // for each refused key, but a single one for a whole paste, however many characters it loses.
    void beep() override { ++beeps; }
    int beeps = 0;
};

// The program as main() starts it: the window's close runs the close handler.
struct Session : testing::SavingGame<CountingPlatform> {
    using SavingGame::SavingGame;

    // Cells are 16 pixels square and the first starts at (12, 55) in the board widget's own
    // coordinates; adding 8 reaches the middle. Cell (2, 0) gives (12 + 32 + 8, 55 + 0 + 8) = (52,
    // 63).
    QPoint cellCentre(int column, int row) const { return {12 + 16 * column + 8, 55 + 16 * row + 8}; }
    void click(int column, int row) { QTest::mouseClick(&window.board(), Qt::LeftButton, {}, cellCentre(column, row)); }
    // Goes through the item's QAction, as a real menu choice does. For a checkable item this
    // toggles, so choosing it twice puts it back.
    void choose(const MenuItem& item) { window.action(item)->trigger(); }

    // The current size with the mines packed into the left columns from the
    // top: one click far right opens every safe cell.
    void dealPackedMines() {
        window.run([this] {
            const int count = game.NumMines;
            // The lists are read from index 1, so they need one entry more than there are mines;
            // entry 0 stays 0 and stands for no mine.
            game.grids.MineX.assign(count + 1, 0);
            game.grids.MineY.assign(count + 1, 0);
            for (int j = 0; j < count; ++j) {
                // Fills column by column: the quotient is the column, the remainder the row. With
                // 10 mines on 8 rows, j = 7 gives (0, 7) and j = 9 gives (1, 1), so column 0 is
                // full and column 1 holds two mines at its top.
                game.grids.MineX[j + 1] = static_cast<std::uint8_t>(j / game.BHeight);
                game.grids.MineY[j + 1] = static_cast<std::uint8_t>(j % game.BHeight);
            }
            // The lists must be complete before this call, because keepList has the new board take
            // its mines from them instead of drawing others.
            game.NewBoard(MineSource::keepList);
        });
    }
    // Counts on dealPackedMines() having run for the present size. The bottom right cell then has
    // no mine near it, and the opening spreads from it over the whole safe area, which is in one
    // piece.
    void winInOneClick() { click(game.BWidth - 1, game.BHeight - 1); }

    // Gives null both when no such window is open and when the window has another type, so the
    // tests also use it to check that no dialog came up.
    CongratulationsDialog* congratulations() const {
        return qobject_cast<CongratulationsDialog*>(platform.window(WindowId::Congratulations));
    }
    BestTimesDialog* bestTimes() const {
        return qobject_cast<BestTimesDialog*>(platform.window(WindowId::BestTimes));
    }
};

// Types each character of `text` as a key of its own, as a keyboard layout
// that has it would (QTest::keyClicks takes only ASCII).
void typeCharacters(QWidget* widget, const QString& text) {
    // Walks whole code points, not QChars. A character above U+FFFF, such as U+1F600, is two
    // QChars; sent as halves it would arrive as two keys and upset the count of beeps.
    for (const char32_t character : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&character, 1), Qt::NoModifier);
}

// Lists the rows from top to bottom, time before name, so the result has six texts and a whole
// dialog can be compared in one step.
QStringList labelsOf(BestTimesDialog* dialog) {
    QStringList texts;
    for (int row = 0; row < 3; ++row) texts << dialog->timeLabel(row)->text() << dialog->nameLabel(row)->text();
    return texts;
}

// Qt Test runs each private slot as a test, calls init() before each of them and before each data
// row, and takes the rows of a test from the slot of the same name ending in _data.
class BestTimesTests : public testing::WindowTestCase {
    Q_OBJECT

private:
    // A settings folder of each test's own: what one test saves never
    // reaches the next.
    std::unique_ptr<QTemporaryDir> folder_;

private slots:
    // Assigning the new folder destroys the one before it, and QTemporaryDir removes its directory
    // from the disk as it goes. A Session made from the old path must therefore be gone by then,
    // which holds as each one is local to its test.
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }

    void aRecordAsksForTheNameAndBestTimesFollows() {
        Session s(folder_->path());
        // Only the name is changed. The time keeps its default of 9999 tenths, so the win is a
        // record, and the dialog has a former holder to offer.
        s.game.bestTimes[0].name = "Previous";
        s.dealPackedMines();
        s.winInOneClick();
        QVERIFY(s.game.WinGame);

        // A QPointer turns null when the dialog is deleted, so the test can keep it past the
        // closing and see that the object is really gone.
        QPointer<CongratulationsDialog> record = s.congratulations();
        QVERIFY(record);
        QVERIFY(testing::waitUntilActive(record));
        QCOMPARE(record->windowTitle(), QString("Congratulations"));
        // The message may need more lines than the design's 33 pixels hold:
        // it grows downwards, and what lies below it moves down as far.
        const QRect message = record->messageLabel()->geometry();
        QCOMPARE(message.topLeft(), QPoint(11, 11));
        QCOMPARE(message.width(), 200);
        QVERIFY(message.height() >= 33);
        // The distance by which a taller message pushes the rest down, measured at the name box.
        // If that box sits at y = 56, down is 7, the dialog must be 222 by 121 and the OK button
        // must start at y = 87.
        const int down = record->nameBox()->y() - 49;
        QVERIFY(down >= 0);
        QVERIFY(record->nameBox()->y() > message.bottom());
        QCOMPARE(record->size(), QSize(222, 114 + down));
        QCOMPARE(record->nameBox()->geometry(), QRect(11, 49 + down, 201, 20));
        QCOMPARE(record->okButton()->geometry(), QRect(137, 80 + down, 75, 23));
        QCOMPARE(record->messageLabel()->text(),
                 QString("You have the fastest time for beginner level. Please type your name:"));
        QCOMPARE(record->nameBox()->text(), QString("Previous"));
        // The whole name has to be selected and the box focused at the start, or the first typed
        // key would add to the old name instead of replacing it.
        QCOMPARE(record->nameBox()->selectedText(), QString("Previous"));
        QVERIFY(record->nameBox()->hasFocus());
        QVERIFY(!s.window.isEnabled());

        // Typing replaces the selected name; 40 characters keep 31.
        QTest::keyClicks(record->nameBox(), QString(40, QChar('w')));
        // Return in the name box works as the OK button does: it stores name and time and closes
        // the dialog.
        QTest::keyClick(record->nameBox(), Qt::Key_Return);
        QCOMPARE(QString::fromStdString(s.game.bestTimes[0].name), QString(31, QChar('w')));
        QCOMPARE(s.game.bestTimes[0].time, s.game.gameClock.TimeTenths);
        // Closing and deleting are separate steps, and the deletion may need the event loop, so
        // this waits instead of checking once.
        QTRY_VERIFY(!record);

        QPointer<BestTimesDialog> best = s.bestTimes();
        QVERIFY(best);
        QVERIFY(best->isVisible());
        QVERIFY2(!s.window.isEnabled(), "the main window waits for Best Times");
        QCOMPARE(best->nameLabel(0)->text(), QString(31, QChar('w')));
        best->okButton()->click();
        // The main window has to be usable as soon as Best Times closes, even if the dialog object
        // is deleted a little later.
        QVERIFY(s.window.isEnabled());
        QTRY_VERIFY(!best);
    }

    // Typed key by key, a character the settings file cannot hold beeps and
    // never reaches the box, so nothing of it is stored.
    void aNameCannotBeTypedInCharactersTheFileCannotHold() {
        Session s(folder_->path());
        s.dealPackedMines();
        s.winInOneClick();
        QPointer<CongratulationsDialog> record = s.congratulations();
        QVERIFY(record);
        QLineEdit* box = record->nameBox();
        // The first character replaces the selected holder. The blank at the end is deliberate: it
        // has to come through the box and the storing untrimmed.
        typeCharacters(box, QString::fromUtf8("Zo\u00eb "));
        QCOMPARE(s.platform.beeps, 0);
        // Four Cyrillic letters and one character outside the 16-bit range make five keys, each
        // refused with its own beep. The text typed before them must stay as it was.
        typeCharacters(box, QString::fromUtf8("\u0418\u0432\u0430\u043d\U0001F600"));
        QCOMPARE(s.platform.beeps, 5);
        QCOMPARE(box->text(), QString::fromUtf8("Zo\u00eb "));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(QString::fromStdString(s.game.bestTimes[0].name), QString::fromUtf8("Zo\u00eb "));
        QTRY_VERIFY(s.bestTimes());
        s.bestTimes()->close();
    }

    // However a text gets into the box without being typed, it loses what a
    // name may not hold before the player sees it; what is seen is stored.
    void aPastedNameLosesItsControlCharacters_data() {
        // The number picks the branch of the test that brings the text in. Each row starts with a
        // folder and a session of its own, so the beeps count from zero.
        QTest::addColumn<int>("way");
        QTest::newRow("Ctrl+V") << 0;
        QTest::newRow("drop") << 1;
        QTest::newRow("input method") << 2;
    }
    void aPastedNameLosesItsControlCharacters() {
        QFETCH(int, way);
        // The tab, the line break and the Cyrillic letter have to go, which leaves the seven
        // characters AnnBobX. Behind the typed 1 that makes eight, hence the cursor position
        // checked below.
        const QString pasted = QString::fromUtf8("Ann\tBob\n\u0416X");
        Session s(folder_->path());
        s.dealPackedMines();
        s.winInOneClick();
        QPointer<CongratulationsDialog> record = s.congratulations();
        QVERIFY(record);
        QLineEdit* box = record->nameBox();
        QTest::keyClicks(box, "1");  // replaces the selected holder
        if (way == 0) {
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        } else if (way == 1) {
            QMimeData data;
            data.setText(pasted);
            // A drop inserts at the place under the mouse. A point just inside the right edge lies
            // behind the typed 1, so the three ways lead to the same text.
            const QPoint end(box->width() - 2, box->height() / 2);
            // The events follow the order of a real drag: enter, move, drop. They point to the
            // mime data without owning it, so it is declared before them and outlives them.
            QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &move);
            QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
        } else {
            QInputMethodEvent input;
            // A committed text reaches the box without any key press, so a filter on keys alone
            // would let it through.
            input.setCommitString(pasted);
            QApplication::sendEvent(box, &input);
        }
        QCOMPARE(box->text(), QString("1AnnBobX"));
        QCOMPARE(box->cursorPosition(), 8);
        QCOMPARE(s.platform.beeps, 1);
        // What is stored must equal what the box showed, so the cleaning has to be done by the
        // time the player sees the text, not while it is stored.
        record->okButton()->click();
        QCOMPARE(QString::fromStdString(s.game.bestTimes[0].name), QString("1AnnBobX"));
        QTRY_VERIFY(s.bestTimes());
        s.bestTimes()->close();
    }

    void theCloseBoxLosesTheRecordButStillShowsBestTimes() {
        Session s(folder_->path());
        // Times are kept in tenths, so this is 50.0 seconds. The one-click win takes a single
        // tenth and beats it, which is what opens the dialog.
        s.game.bestTimes[0].time = 500;
        s.game.bestTimes[0].name = "Keeper";
        s.dealPackedMines();
        s.winInOneClick();
        QPointer<CongratulationsDialog> record = s.congratulations();
        QVERIFY(record);
        QTest::keyClicks(record->nameBox(), "Lost");
        // Escape would reject an ordinary QDialog. Here it must leave the dialog open with the
        // typed name, and only the explicit close below gives the record up.
        QTest::keyClick(record, Qt::Key_Escape);
        QVERIFY2(record && record->isVisible(), "Escape does not throw the record away");

        record->close();
        // Neither half of the old entry may change: a new time beside the old name would be as
        // wrong as the typed name beside the old time.
        QCOMPARE(s.game.bestTimes[0].time, 500);
        QCOMPARE(QString::fromStdString(s.game.bestTimes[0].name), QString("Keeper"));
        QPointer<BestTimesDialog> best = s.bestTimes();
        QVERIFY(best && best->isVisible());
        QVERIFY(!s.window.isEnabled());
        QCOMPARE(best->timeLabel(0)->text(), QString("50.0 seconds"));
        QCOMPARE(best->nameLabel(0)->text(), QString("Keeper"));
        best->close();
        QVERIFY(s.window.isEnabled());
    }

    void anEqualTimeOpensNothing() {
        Session s(folder_->path());
        s.dealPackedMines();
        // Both times are 1, so the comparison for a record has to be strict: equalling the best
        // time does not count as beating it.
        s.game.bestTimes[0].time = 1;  // a one-click win takes the clock's first tenth
        s.winInOneClick();
        QVERIFY(s.game.WinGame);
        QCOMPARE(s.game.gameClock.TimeTenths, 1);
        QVERIFY(!s.congratulations());
        QVERIFY(s.window.isEnabled());
    }

    void aReplayedBoardGetsTheMessageAndStoresNothing() {
        Session s(folder_->path());
        s.dealPackedMines();
        // With 10 mines on 8 rows, (2, 0) touches the mines at (1, 0) and (1, 1). It shows a
        // number, so it opens alone and leaves the game unfinished.
        s.click(2, 0);  // next to the mines: the game starts
        QVERIFY(s.game.Playing);
        // The restart keeps the mines where they are, which is why winInOneClick() still works
        // afterwards, and it marks the game as cheated.
        s.choose(s.game.menu.mnuRestart);
        QVERIFY(s.game.Cheated);

        testing::DialogDriver dialogs;
        // The answer is prepared before the winning click, because the message box comes up while
        // that click is being handled.
        dialogs.messageBox(QMessageBox::Ok);
        s.winInOneClick();
        QVERIFY2(dialogs.finished(), dialogs.report());
        QVERIFY(s.game.WinGame);
        // value(0) gives an empty entry when no box was shown, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(dialogs.shown().value(0).text, QString("You have a new high score, but you used 3BV search, show 3BV statistics before end, "
                               "played on a loaded board,\r\nsaved the board, restarted or cheated, so your time "
                               "will not be counted."));
        QCOMPARE(s.game.bestTimes[0].time, 9999);
        QCOMPARE(QString::fromStdString(s.game.bestTimes[0].name), QString("Anonymous"));
        QVERIFY(!s.congratulations());
        QVERIFY(s.window.isEnabled());
    }

    void resetShowsNoRecordOnEveryRow() {
        Session s(folder_->path());
        // The three times try the formatting in tenths: 123 has a fraction, 600 must keep its .0
        // and 7 needs a leading zero.
        s.game.bestTimes[0].time = 123;
        s.game.bestTimes[1].time = 600;
        s.game.bestTimes[2].time = 7;
        s.game.bestTimes[0].name = "a";
        s.game.bestTimes[1].name = "b";
        // Markup in a name has to appear as typed. A label that guessed the format would show a
        // bold c instead.
        s.game.bestTimes[2].name = "<b>c</b>";
        s.choose(s.game.menu.BestTimes);
        QPointer<BestTimesDialog> best = s.bestTimes();
        QVERIFY(best);
        QVERIFY(!s.window.isEnabled());
        QCOMPARE(best->windowTitle(), QString("Best Times"));
        // The names have room for the longest a name can be, so the dialog
        // and its frame grow to the right; the buttons keep to its corner.
        const int wider = best->width() - 324;
        QVERIFY(wider >= 0);
        QCOMPARE(best->size(), QSize(324 + wider, 154));
        QCOMPARE(best->fastestFrame()->title(), QString("Fastest Quarnels"));
        QCOMPARE(best->fastestFrame()->geometry(), QRect(11, 11, 303 + wider, 102));
        QCOMPARE(best->timeLabel(0)->pos(), QPoint(105, 23));
        QVERIFY(best->timeLabel(0)->width() >= 73);
        QCOMPARE(best->timeLabel(0)->height(), 16);
        QCOMPARE(best->nameLabel(2)->pos(), QPoint(202, 74));
        QVERIFY(best->nameLabel(2)->width() >= 90);
        QCOMPARE(best->nameLabel(2)->height(), 15);
        QCOMPARE(best->resetButton()->geometry(), QRect(140 + wider, 122, 84, 23));
        QCOMPARE(best->okButton()->geometry(), QRect(230 + wider, 122, 84, 23));
        QCOMPARE(best->resetButton()->text(), QString("&Reset Scores"));
        QCOMPARE(labelsOf(best), QStringList({"12.3 seconds", "a", "60.0 seconds", "b", "0.7 seconds", "<b>c</b>"}));
        QCOMPARE(best->nameLabel(2)->textFormat(), Qt::PlainText);

        testing::DialogDriver dialogs;
        dialogs.messageBox(QMessageBox::Ok);
        best->resetButton()->click();
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(dialogs.shown().value(0).title, QString("Reset Scores"));
        // The message belongs to the Best Times dialog, not to the main window, which is disabled
        // at this moment.
        QCOMPARE(dialogs.shown().value(0).parent, best.data());
        const QStringList cleared = {"999.9 seconds", "Anonymous", "999.9 seconds",
                                     "Anonymous",     "999.9 seconds", "Anonymous"};
        QCOMPARE(labelsOf(best), cleared);
        // Checks the game's own data as well, since the labels alone could be cleared while the
        // old times stayed behind them.
        QCOMPARE(s.game.bestTimes[1].time, 9999);
        best->okButton()->click();
        QVERIFY(s.window.isEnabled());
        QTRY_VERIFY(!best);
    }

    // While the new-record dialog is open the game window takes no close
    // request, so the record cannot be lost; nor while "Best Times", which
    // that dialog opens as it closes, is open. Then quitting closes every
    // window and writes the settings.
    void theCloseBoxWaitsUntilTheRecordIsStored() {
        QTemporaryDir fresh;
        QVERIFY(fresh.isValid());
        const QString settings = QDir(fresh.path()).filePath("quarnel.cfg");
        Session s(fresh.path());
        s.dealPackedMines();
        s.winInOneClick();
        QPointer<CongratulationsDialog> record = s.congratulations();
        QVERIFY(record);
        QCOMPARE(record->parentWidget(), &s.window);
        // Asks through the QWindow, the way a close request from the window system arrives. The
        // result is false when the window refuses the close event.
        QVERIFY(!s.window.windowHandle()->close());
        QVERIFY(s.window.isVisible());
        QVERIFY(record && record->isVisible());
        // A refused close must have no effect at all, so the settings may not have been written
        // yet either.
        QVERIFY(!QFileInfo::exists(settings));

        QTest::keyClicks(record->nameBox(), "Quick");
        QTest::keyClick(record->nameBox(), Qt::Key_Return);
        QTRY_VERIFY(!record);
        QPointer<BestTimesDialog> best = s.bestTimes();
        QVERIFY(best && best->isVisible());
        // The same refusal has to hold for the second dialog: the record is stored by now, but
        // Best Times is still open.
        QVERIFY(!s.window.windowHandle()->close());
        QVERIFY(best && best->isVisible());

        best->okButton()->click();
        QTRY_VERIFY(!best);
        QVERIFY(s.window.windowHandle()->close());
        QVERIFY(!s.window.isVisible());
        // Hidden widgets may still be in this list, waiting to be deleted, so visibility is
        // checked and not whether the list is empty.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY2(!widget->isVisible(), qPrintable(widget->windowTitle()));
        QVERIFY(QFileInfo::exists(settings));
        QCOMPARE(QString::fromStdString(s.game.bestTimes[0].name), QString("Quick"));
    }

    // A new player: Expert, some options, a won game, quit, start again.
    void everythingIsAsItWasLeftAfterARestart() {
        QTemporaryDir fresh;
        QVERIFY(fresh.isValid());
        // Declared outside the block because the first session is destroyed at the block's end,
        // and the second one is compared with this value.
        std::int16_t recordTime = 0;
        {
            Session s(fresh.path());
            QVERIFY(s.game.menu.Beginner.checked);
            s.choose(s.game.menu.Expert);
            s.choose(s.game.menu.Marks);
            s.choose(s.game.menu.Zeros);
            s.choose(s.game.menu.mnuShowNumbers);
            s.choose(s.game.menu.BlackWhite);
            s.choose(s.game.menu.mnuStatistics);
            // Comes after the choice of Expert, because the mines are packed for the size the
            // board has at that moment.
            s.dealPackedMines();
            QVERIFY(s.game.menu.Expert.checked);
            // NumMines / BHeight is the first column that is not full of mines, and its lowest
            // cell is free because the remainder is smaller than the height. The full column
            // beside it gives the cell a number, so only this one opens.
            s.click(s.game.NumMines / s.game.BHeight, s.game.BHeight - 1);  // a number beside the mines
            QVERIFY(s.game.Playing);
            // Waiting for the second tenth makes the record differ from the single tenth of a
            // one-click win, so a restored time can be told from a default one.
            QTRY_VERIFY(s.game.gameClock.TimeTenths >= 2);
            s.winInOneClick();
            QVERIFY(s.game.WinGame);
            recordTime = s.game.gameClock.TimeTenths;

            QPointer<CongratulationsDialog> record = s.congratulations();
            QVERIFY(record);
            QTest::keyClicks(record->nameBox(), "Ada");
            record->okButton()->click();
            QTRY_VERIFY(s.bestTimes());
            s.bestTimes()->okButton()->click();
            QVERIFY(s.window.isEnabled());
            // Chosen after the record is stored: a save made any earlier would miss this option,
            // and the check after the restart would fail.
            s.choose(s.game.menu.AllowContinues);
            s.window.close();
        }
        QVERIFY(QFileInfo(QDir(fresh.path()).filePath("quarnel.cfg")).size() == 2432);
        QVERIFY(!QFileInfo::exists(QDir(fresh.path()).filePath("quarnel.cfg.new")));

        Session s(fresh.path());
        QVERIFY(s.game.menu.Expert.checked);
        // Expert has 30 by 16 cells. The width is 12 + 30 * 16 + 12 = 504 and the height 55 + 16 *
        // 16 + 12 = 323.
        QCOMPARE(s.window.board().size(), QSize(504, 323));
        // Each option is checked twice, in the game's menu item and in the window's action, since
        // a restored flag must also show as a tick.
        for (const MenuItem* on : {&s.game.menu.Marks, &s.game.menu.Zeros, &s.game.menu.mnuShowNumbers, &s.game.menu.BlackWhite,
                                   &s.game.menu.mnuStatistics, &s.game.menu.AllowContinues})
            QVERIFY(on->checked && s.window.action(*on)->isChecked());
        QVERIFY(!s.game.menu.Win98Skin.checked);
        QTRY_VERIFY(s.platform.window(WindowId::Statistics) && s.platform.window(WindowId::Statistics)->isVisible());
        // Row 2 is the Expert row. The Beginner row below must still hold its default, so the
        // record did not land in the wrong level.
        QCOMPARE(s.game.bestTimes[2].time, recordTime);
        QCOMPARE(QString::fromStdString(s.game.bestTimes[2].name), QString("Ada"));
        QCOMPARE(s.game.bestTimes[0].time, 9999);
        s.choose(s.game.menu.mnuStatistics);
    }

    // A logout, Ctrl+C or a closed terminal ends the game through its close
    // handler: the record being typed is stored as OK stores it, the dialog
    // it opens is closed, and the options are saved with it.
    void aQuitSignalClosesTheGameAndKeepsTheRecordBeingTyped_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void aQuitSignalClosesTheGameAndKeepsTheRecordBeingTyped() {
        QFETCH(int, signal);
        const QString file = QDir(folder_->path()).filePath("quarnel.cfg");
        Session s(folder_->path());
        bool ended = false;
        // The handler refers to s and ended, so it is declared after both: locals are destroyed in
        // reverse order, and it has to go first.
        QuitSignals quitSignals([&] { closeGameForQuit(s.platform, s.window, [&ended] { ended = true; }); });
        s.choose(s.game.menu.Marks);
        s.dealPackedMines();
        s.winInOneClick();
        QPointer<CongratulationsDialog> record = s.congratulations();
        QVERIFY(record);
        QTest::keyClicks(record->nameBox(), "Sig");
        const std::int16_t time = s.game.gameClock.TimeTenths;

        // Sends the signal to the test's own process, so the handler must be in place by now. The
        // closing may go on after raise() returns, which is why the next line waits for it.
        QCOMPARE(::raise(signal), 0);
        QTRY_VERIFY(ended);

        QVERIFY(!s.window.isVisible());
        QVERIFY(!record);
        QVERIFY(!s.bestTimes() || !s.bestTimes()->isVisible());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        // Reads the file itself instead of starting a second session. The span only points into
        // bytes, which therefore has to stay alive during the call.
        const StoredSettings stored =
            readSettings(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        QCOMPARE(stored.time1, time);
        QCOMPARE(QString::fromStdString(stored.name1), QString("Sig"));
        // A ticked option is stored as -1 in 16 bits, not as 1.
        QCOMPARE(stored.marks, std::int16_t(-1));
    }

    // The path of a skin in a deep or non-Latin-1 folder does not fit its
    // record; the copy the settings name instead brings it back.
    void aSkinWhosePathTheFileCannotHoldSurvivesARestart() {
        QDir root(folder_->path());
        // The two names and the slash make 121 characters and the file name adds 10, so the path
        // is over 126 bytes whatever the root is. The other folder has a short name, but in
        // Cyrillic letters.
        const QString deep = QString(60, QChar('d')) + "/" + QString(60, QChar('e'));
        const QString foreign = QString::fromUtf8("\u041e\u0431\u043e\u0438");
        for (const QString& sub : {deep, foreign}) {
            QVERIFY(root.mkpath(sub));
            const QString path = root.filePath(sub + "/night.bmp");
            QImage bitmap(144, 122, QImage::Format_RGB32);
            // One colour over the whole bitmap lets a single pixel prove which skin was loaded:
            // red 0x10, green 0x20 and blue 0x30 come back as 0xFF102030 with full alpha.
            bitmap.fill(QColor(0x10, 0x20, 0x30));
            QVERIFY(bitmap.save(path, "BMP"));
            QVERIFY(path.toUtf8().size() > 126 || sub == foreign);
            {
                Session s(folder_->path());
                s.window.run([&] { QVERIFY(applyStoredCustomSkin(s.game, path.toStdString())); });
                QVERIFY(s.game.menu.Skins.checked);
                s.window.close();
            }
            Session next(folder_->path());
            QVERIFY2(next.game.menu.Skins.checked, qPrintable(sub));
            QVERIFY(next.game.pictures.bmpButton());
            QCOMPARE(next.game.pictures.bmpButton()->at(0, 0), 0xFF102030u);
            // The restored path must lead to a file directly in the settings folder, not to the
            // one in the subfolder, which shows that the copy is in use.
            QCOMPARE(QFileInfo(QString::fromStdString(next.game.strSkinPath)).dir(), root);
            next.choose(next.game.menu.Win98Skin);
        }
    }

    void settingsStayBesideAWritableProgram() {
        QTemporaryDir program;
        QVERIFY(program.isValid());
        // This folder is never created. It is still the answer in the cases below, so the choice
        // does not depend on its being there.
        const QString user = QDir(program.path()).filePath("user-config");
        QCOMPARE(chooseSettingsFolder(program.path(), user), program.path());
        // A folder that is not there, or is a file, cannot take the settings.
        const QString missing = QDir(program.path()).filePath("not-there");
        QCOMPARE(chooseSettingsFolder(missing, user), user);
        QFile file(QDir(program.path()).filePath("a-file"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(chooseSettingsFolder(file.fileName(), user), user);
        QCOMPARE(chooseSettingsFolder(QString(), user), user);
    }
};

}  // namespace
}  // namespace quarnel

// The result is the number of failed tests, so 0 means that all passed.
int runBestTimesTests(int argc, char** argv) {
    quarnel::BestTimesTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "best_times_tests.moc"

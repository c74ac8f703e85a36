// Board files on the real windows, used as a new player would: finish a game,
// save it as a reader board and its board as a board file through the file
// dialog, quit, start the program again and load both.

#include "dialog_driver.h"
#include "engine/board.h"
#include "platform/qt/qt_platform.h"
#include "qt_suites.h"
#include "running_game.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"
#include "window_test_case.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quarnel {
namespace {

// Adds to the running game what these tests do and read on its board: a click on a cell, and two
// snapshots returned as plain numbers. The snapshots hold nothing of the game they came from, so
// the ones taken in the first run can be compared after that run is gone.
struct Running : testing::RunningGame {
    void click(int column, int row) {
        // Cells are 16 pixels square and the first starts at (12, 55); the 8 aims at the middle.
        // click(2, 1) presses at (52, 79).
        QTest::mouseClick(&window.board(), Qt::LeftButton, {}, QPoint(12 + 16 * column + 8, 55 + 16 * row + 8));
    }
    // The slot each board cell shows, by its place in the slot table.
    std::vector<int> cellRoles() const {
        std::vector<int> roles;
        for (int row = 0; row < game.BHeight; ++row) {
            for (int column = 0; column < game.BWidth; ++column) {
                // Stays -1 when the cell shows no slot's picture. The search stops at the first
                // match, so if two slots share a picture the lower number is reported, the same
                // way in both runs.
                int role = -1;
                for (std::size_t i = 0; i < kSkinSlotCount && role < 0; ++i)
                    if (game.controls.imgCell[cellIndex(column, row)].shows(game.slot(static_cast<SkinSlot>(i))))
                        role = static_cast<int>(i);
                roles.push_back(role);
            }
        }
        return roles;
    }
    std::vector<std::pair<int, int>> mineList() const {
        std::vector<std::pair<int, int>> mines;
        // The mine arrays are read from 1 to NumMines. The list keeps their order, so comparing
        // two lists asks for the same mines in the same order, not just the same set.
        for (int j = 1; j <= game.NumMines; ++j) mines.emplace_back(game.grids.MineX[j], game.grids.MineY[j]);
        return mines;
    }
};

class BoardFileTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void savedGameAndBoardLoadAfterARestart() {
        // Declared outside the first run's block because the folder is deleted with its files when
        // this object goes, and the second run still has to read them.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString readerPath = folder.filePath("finished.qrb");
        const QString boardPath = folder.filePath("board.qbf");

        std::vector<int> finishedRoles;
        std::vector<std::pair<int, int>> savedMines;
        bool won = false;
        int shownSeconds = 0;
        {
            // This game is destroyed at the end of the block, so the two runs never overlap and
            // the board can reach the second only through the files.
            Running first;
            // Play the beginner board left to right until the game ends.
            for (int column = 0; column < 8; ++column) {
                for (int row = 0; row < 8; ++row) {
                    // Leaves only the loop over the rows; in later columns it is met again at row
                    // 0, since the flags stay set.
                    if (first.game.GameOver || first.game.WinGame) break;
                    // One click can open several cells, so the ones already open are passed over.
                    if (!first.game.grids.Revealed(column, row)) first.click(column, row);
                }
            }
            // The test lays no mines of its own, so a win and a loss are both accepted; won keeps
            // which it was for the second run.
            QVERIFY(first.game.GameOver || first.game.WinGame);
            won = first.game.WinGame;
            shownSeconds = first.game.gameClock.ShownSeconds;
            finishedRoles = first.cellRoles();
            savedMines = first.mineList();

            testing::DialogDriver dialogs;
            // The answer is queued before trigger(), as the dialog opens and closes within that
            // call and finished() is asked straight after it. Here 1 goes with the .qrb reader
            // board and 0 with the .qbf board file.
            dialogs.fileDialog(readerPath, 1);
            first.window.action(first.game.menu.SaveBoard)->trigger();
            QVERIFY2(dialogs.finished(), dialogs.report());
            QCOMPARE(QFileInfo(readerPath).size(), 10 + 32);
            dialogs.fileDialog(boardPath, 0);
            first.window.action(first.game.menu.SaveBoard)->trigger();
            QVERIFY2(dialogs.finished(), dialogs.report());
            QCOMPARE(QFileInfo(boardPath).size(), 4 + 2 * 10);
            QVERIFY(QApplication::activeModalWidget() == nullptr);
            first.window.close();
        }

        Running second;
        testing::DialogDriver dialogs;
        // The board file goes first. It leaves a game that is neither running nor ended, so the
        // win or loss checked further down can only come from the reader board.
        dialogs.fileDialog(boardPath, 0);
        second.window.action(second.game.menu.LoadBoard)->trigger();
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(second.mineList(), savedMines);
        QVERIFY(!second.game.Playing && !second.game.GameOver && !second.game.WinGame);
        QVERIFY(second.game.menu.Beginner.checked);
        QVERIFY(second.window.action(second.game.menu.Beginner)->isChecked());
        QVERIFY(!second.window.action(second.game.menu.LoadBoard)->isChecked());

        dialogs.fileDialog(readerPath, 1);
        second.window.action(second.game.menu.LoadBoard)->trigger();
        QVERIFY2(dialogs.finished(), dialogs.report());
        QVERIFY(second.game.ReaderBoard);
        // The casts give QCOMPARE the same type on both sides. Exactly one of the two flags may be
        // set, so GameOver is expected to be the opposite of won.
        QCOMPARE(bool(second.game.WinGame), won);
        QCOMPARE(bool(second.game.GameOver), !won);
        QCOMPARE(second.game.gameClock.ShownSeconds, shownSeconds);
        QCOMPARE(second.cellRoles(), finishedRoles);
        QVERIFY(!second.window.action(second.game.menu.LoadBoard)->isChecked());
        QVERIFY(second.window.isEnabled());
    }

    // Through the real dialog: a name typed without an extension is saved
    // with the board filter's, so that the Load dialog, which lists only
    // that extension, shows it; and it loads back.
    void aNameWithoutAnExtensionIsSavedWithTheFiltersOne() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Running r;
        const std::vector<std::pair<int, int>> mines = r.mineList();
        testing::DialogDriver dialogs;
        dialogs.fileDialog(folder.filePath("typed"), 0);
        r.window.action(r.game.menu.SaveBoard)->trigger();
        QVERIFY2(dialogs.finished(), dialogs.report());
        // The extension must be part of the name that is written, with no second file left under
        // the bare name.
        QVERIFY(!QFileInfo::exists(folder.filePath("typed")));
        QCOMPARE(QFileInfo(folder.filePath("typed.qbf")).size(), 4 + 2 * 10);
        QCOMPARE(QDir(folder.path()).entryList({"*.qbf"}, QDir::Files), QStringList{"typed.qbf"});

        // Moves to another board first. Without this the mines would still match if the load did
        // nothing at all.
        r.choose(r.game.menu.Intermediate);
        dialogs.fileDialog(folder.filePath("typed.qbf"), 0);
        r.window.action(r.game.menu.LoadBoard)->trigger();
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(r.mineList(), mines);
    }

    // A file already there is replaced only after the question, asked once,
    // about the name that is written; Cancel goes back to the dialog.
    void savingOverAnExistingFileAsksFirst() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString existing = folder.filePath("board.qbf");
        // Nine bytes, so the old contents can't be taken for a saved board, which is 4 + 2 * 10 =
        // 24 bytes here.
        const QByteArray old("old bytes");
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        // Reads the file afresh at each call. A failed open gives an empty array, which matches
        // neither the old bytes nor the 24 of a board, so it fails the comparison.
        const auto contents = [&existing] {
            QFile file(existing);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        Running r;
        testing::DialogDriver dialogs;
        // Three answers, used in this order: the name, Cancel to the question, and Cancel to the
        // file dialog that comes back. They become entries 0, 1 and 2 of shown().
        dialogs.fileDialog(folder.filePath("board"), 0).messageBox(QMessageBox::Cancel).cancelFileDialog();
        r.window.action(r.game.menu.SaveBoard)->trigger();
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(dialogs.shown().value(1).title, QString("Notice"));
        QCOMPARE(dialogs.shown().value(1).text,
                 "The file " + existing + " already exists.\nDo you want to replace it?");
        QCOMPARE(dialogs.shown().value(1).buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(contents(), old);
        QVERIFY(!r.game.Cheated);

        dialogs.fileDialog(existing, 0).messageBox(QMessageBox::Ok);
        r.window.action(r.game.menu.SaveBoard)->trigger();
        QVERIFY2(dialogs.finished(), dialogs.report());
        // The driver goes on counting from the first round: the file dialog is entry 3 and its
        // question entry 4. The text is the same although the first name was typed without its
        // extension.
        QCOMPARE(dialogs.shown().value(4).text, dialogs.shown().value(1).text);
        QCOMPARE(contents().size(), 4 + 2 * 10);
        QVERIFY(r.window.isEnabled());
    }

    void refusedFileShowsItsMessage() {
        QTemporaryDir folder;
        const QString path = folder.filePath("junk.qbf");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a board");
        }
        Running r;
        testing::DialogDriver dialogs;
        // The message box follows the file dialog.
        dialogs.fileDialog(path, 0).messageBox(QMessageBox::Ok);
        r.window.action(r.game.menu.LoadBoard)->trigger();
        QVERIFY2(dialogs.finished(), dialogs.report());
        const QString text = dialogs.shown().value(1).text;
        QCOMPARE(text, QString("Not a valid board file."));
        // A refused file must leave the board at the size it had.
        QCOMPARE(r.game.BWidth, 8);
        QVERIFY(!r.window.action(r.game.menu.LoadBoard)->isChecked());
    }
};

}  // namespace
}  // namespace quarnel

// Returns the result of qExec, which is 0 when no test failed.
int runBoardFileTests(int argc, char** argv) {
    quarnel::BoardFileTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "board_file_tests.moc"

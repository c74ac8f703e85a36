#pragma once

#include "engine/frame_geometry.h"
#include "fake/known_deal.h"
#include "input/main_form.h"
#include "test_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace quarnel::testing {

// Closes every dialog of a game while the game still lives, and deletes
// those that delete themselves on close: a dialog left open would outlive
// the game it refers to. The main window is left to its owner, which
// destroys it without the program's close handler, as before.
void closeGameWindows(QtPlatform& platform);

// Waits, within QTest's usual bound, until `window` is the active window.
// QTest::qWaitForWindowActive does not do for a dialog: Qt counts a window
// as active while the window it belongs to is.
inline bool waitUntilActive(QWidget* window) {
    return QTest::qWaitFor([window] { return window && QApplication::activeWindow() == window; });
}

// The real game window under the offscreen platform, started as the program
// starts it.
struct RunningGame {
    TestPlatform platform;
    frmQuarnel game{platform};
    MainWindow window{game, platform};

    RunningGame() {
        game.templates = loadBuiltInSkins();
        window.run([this] { game.Form_Load(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ~RunningGame() { closeGameWindows(platform); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Chooses a menu item as the player would.
    void choose(const MenuItem& item) { window.action(item)->trigger(); }

    QPoint cellCentre(int column, int row) const {
        return {kFrameSide + kCellPixels * column + kCellPixels / 2, kFrameTop + kCellPixels * row + kCellPixels / 2};
    }

    // Replaces the random deal by known mines on the board's own size, as a
    // loaded board is dealt, so no click in a test wins or loses by chance.
    void deal(std::initializer_list<std::pair<int, int>> mines) {
        window.run([&] { testing::dealKnownMines(game, mines); });
    }

    template <typename Widget>
    Widget* windowOf(WindowId id) const {
        return qobject_cast<Widget*>(platform.window(id));
    }
};

// The program as main() starts it, on a settings folder of the test's own:
// closing the window runs the close handler, which saves the settings.
template <class PlatformType = TestPlatform>
struct SavingGame {
    PlatformType platform;
    frmQuarnel game{platform};
    MainWindow window{game, platform};

    explicit SavingGame(const QString& folder) : SavingGame(folder, {}) {}
    // The same with the per-user files (the options file among them) in
    // `userFolder` instead of the program's default.
    SavingGame(const QString& folder, const QString& userFolder) : platform(folder.toStdString()) {
        if (!userFolder.isEmpty()) platform.setUserSettingsFolder(userFolder.toStdString());
        game.templates = loadBuiltInSkins();
        window.onClose = [this] { game.Form_Unload(); };
        window.run([this] { game.Form_Load(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ~SavingGame() { closeGameWindows(platform); }
    SavingGame(const SavingGame&) = delete;
    SavingGame& operator=(const SavingGame&) = delete;
};

}  // namespace quarnel::testing

#pragma once

#include <QAction>
#include <QtTest>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/board.h"
#include "fake/known_deal.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"

namespace quarnel::testing {

// The real game window under the offscreen platform, started as the program
// starts it.
struct RunningGame {
    QtPlatform platform;
    frmQuarnel game{platform};
    MainWindow window{game, platform};

    RunningGame() {
        game.templates = loadBuiltInSkins();
        window.run([this] { game.Form_Load(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Chooses a menu item as the player would.
    void choose(const MenuItem& item) { window.action(item)->trigger(); }

    QPoint cellCentre(int column, int row) const { return {12 + 16 * column + 8, 55 + 16 * row + 8}; }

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

}  // namespace quarnel::testing

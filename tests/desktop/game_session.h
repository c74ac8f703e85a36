#pragma once

#include "fake/known_deal.h"
#include "input/main_form.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"

#include <QImage>
#include <QTest>

#include <initializer_list>
#include <utility>

namespace quarnel::desktop {

// The real game window, started as the program starts it, for the programs
// here that run in a process of their own (each with its own scale factor).
struct GameSession {
    QtPlatform platform;
    frmQuarnel game{platform};
    MainWindow window{game, platform};

    GameSession() {
        game.templates = loadBuiltInSkins();
        window.run([this] { game.Form_Load(); });
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    // Replaces the random deal by known mines.
    void deal(std::initializer_list<std::pair<int, int>> mines) {
        window.run([&] { testing::dealKnownMines(game, mines); });
    }

    // A click on a cell as the mouse handlers receive it, at the cell's centre.
    void clickCell(int column, int row, int button) {
        window.run([&] {
            game.imgCell_MouseDown(cellIndex(column, row), button, 0, 120.0f, 120.0f);
            game.imgCell_MouseUp(cellIndex(column, row), button, 0, 120.0f, 120.0f);
        });
    }

    // Everything the window shows, in device pixels.
    QImage picture() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    bool exposed = false;
};

}  // namespace quarnel::desktop

#pragma once

#include "engine/frame_geometry.h"
#include "input/main_form.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cstdint>

namespace quarnel::bench {

// Handles events until `widget` is on screen, then once more for what that
// brought.
inline void waitUntilExposed(QWidget& widget) {
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed()) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The game window as the program starts it, on a board of the given size,
// on the benchmark's own platform.
template <class PlatformType>
struct BenchGame {
    PlatformType platform;
    frmQuarnel game{platform};
    MainWindow window{game, platform};

    BenchGame(int width, int height, int mines) {
        game.templates = loadBuiltInSkins();
        window.run([this] { game.Form_Load(); });
        window.run([&] {
            game.BWidth = static_cast<std::int16_t>(width);
            game.BHeight = static_cast<std::int16_t>(height);
            game.NumMines = static_cast<std::int16_t>(mines);
            game.NewBoard(MineSource::random);
        });
        window.show();
        waitUntilExposed(window);
    }

    // A mouse event as the window system sends it to the board.
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at) {
        QMouseEvent event(type, QPointF(at), QPointF(window.board().mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&window.board(), &event);
    }
    static QPoint cellCentre(int column, int row) {
        return {kFrameSide + kCellPixels * column + kCellPixels / 2, kFrameTop + kCellPixels * row + kCellPixels / 2};
    }
};

}  // namespace quarnel::bench

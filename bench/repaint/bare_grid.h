#pragma once

#include "engine/frame_geometry.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstddef>
#include <utility>

namespace quarnel::bench {

// The yardstick of a whole-board repaint: one paint of 1,600 pixmaps into a
// widget that paints everything itself, as the board widget does; the least
// any grid of pictures can cost.
class BareGrid : public QWidget {
public:
    static constexpr int kSide = 40;

    BareGrid(QPixmap first, QPixmap second) : pixmaps_{std::move(first), std::move(second)} {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        setFixedSize(kSide * kCellPixels, kSide * kCellPixels);
    }
    int paints = 0;

    // Every repaint shows the other picture, as a click changes every cell.
    void showOther() {
        shown_ ^= 1;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter painter(this);
        const QPixmap& pixmap = pixmaps_[shown_];
        for (int column = 0; column < kSide; ++column)
            for (int row = 0; row < kSide; ++row) painter.drawPixmap(column * kCellPixels, row * kCellPixels, pixmap);
    }

private:
    std::array<QPixmap, 2> pixmaps_;
    std::size_t shown_ = 0;
};

}  // namespace quarnel::bench

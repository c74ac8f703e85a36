#pragma once

#include "platform/picture.h"

#include <string>
#include <vector>

namespace quarnel {

// The window's controls as data. The core sets their state; the front end
// renders it and forwards the controls' events.

struct ImageControl {
    PictureRef picture;
    bool visible = true;
    bool enabled = true;
    int left = 0;  // pixels in the owner's client area
    int top = 0;

    bool shows(const PictureRef& slot) const { return picture && picture == slot; }
};

struct MenuItem {
    bool checked = false;
    bool enabled = true;
};

// A window's persistent drawing surface: what is painted stays until it is
// cleared. Pieces are painted in order over the background colour; a piece
// whose size differs from its picture's is stretched.
struct SurfacePiece {
    PictureRef picture;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct DrawingSurface {
    std::vector<SurfacePiece> pieces;
    // Grows with every change, so a front end can tell that it must repaint.
    unsigned generation = 0;

    void clear() {
        pieces.clear();
        ++generation;
    }
    void draw(const PictureRef& picture, int x, int y, int width, int height) {
        pieces.push_back({picture, x, y, width, height});
        ++generation;
    }
};

struct TimerControl {
    bool enabled = false;
    int interval = 25;  // milliseconds
};

}  // namespace quarnel

// The thirteen frame pieces painted on the main window's drawing surface.

#include "engine/frame_geometry.h"
#include "input/main_form.h"

#include <algorithm>

namespace quarnel {

namespace {

// A null picture counts as 0 x 0, so a piece without a picture needs no test of its own before it
// is drawn.
int widthOf(const PictureRef& picture) { return picture ? picture->width : 0; }
int heightOf(const PictureRef& picture) { return picture ? picture->height : 0; }

}  // namespace

// The three top-left pieces need no board; the other ten are painted only
// once a board has a size.
void frmQuarnel::PaintFrame(bool wholeFrame) {
    // Earlier pieces go first, so a call with wholeFrame false leaves just the three top-left
    // ones.
    Surface.clear();
    auto natural = [this](const PictureRef& picture, int x, int y) {
        Surface.draw(picture, x, y, widthOf(picture), heightOf(picture));
    };
    // A board of 5 columns still gets a frame 8 cells wide; the right-hand pieces start from that
    // widened edge, not from the last column.
    const int across = kCellPixels * std::max<int>(BWidth, 8);
    const int boardHeight = kCellPixels * BHeight;
    const int right = kFrameSide + across;
    const int bottom = kFrameTop + boardHeight;

    natural(pictures.bmpTopLeftCorner(), 0, 0);
    // Stretched from y 11 over 33 pixels, it ends where the corner piece at 44 begins.
    Surface.draw(pictures.bmpTopHeightLeft(), 0, 11, kFrameSide, 33);
    natural(pictures.bmpMiddleLeftCorner(), 0, 44);
    if (!wholeFrame || BWidth == 0 || BHeight == 0) return;

    Surface.draw(pictures.bmpBottomHeightLeft(), 0, kFrameTop, kFrameSide, boardHeight);
    Surface.draw(pictures.bmpBottomHeightRight(), right, kFrameTop, kFrameSide, boardHeight);
    natural(pictures.bmpBottomRightCorner(), right, bottom);
    natural(pictures.bmpBottomLeftCorner(), 0, bottom);
    // The strips across stretch in width alone and keep their picture's height.
    Surface.draw(pictures.bmpAcrossBottom(), kFrameSide, bottom, across, heightOf(pictures.bmpAcrossBottom()));
    Surface.draw(pictures.bmpAcrossMiddle(), kFrameSide, 44, across, heightOf(pictures.bmpAcrossMiddle()));
    natural(pictures.bmpMiddleRightCorner(), right, 44);
    Surface.draw(pictures.bmpTopHeightRight(), right, 11, kFrameSide, 33);
    natural(pictures.bmpTopRightCorner(), right, 0);
    Surface.draw(pictures.bmpAcrossTop(), kFrameSide, 0, across, heightOf(pictures.bmpAcrossTop()));
}

}  // namespace quarnel

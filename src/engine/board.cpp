#include "engine/board.h"

#include "engine/frame_geometry.h"

namespace quarnel {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kOffWhite = 0xFFFFFFF0;  // RGB (255, 255, 240)

}  // namespace

Game::Game(Platform& platform) : platform_(platform) {
    imgWhite = makeSolidPicture(1, 1, kWhite);
    imgOffWhite = makeSolidPicture(1, 1, kOffWhite);

    // Every cell image exists for the life of the window at a fixed place;
    // until a board covers it, it has no picture and takes no input.
    for (int column = 0; column < kMaxBoardSide; ++column) {
        for (int row = 0; row < kMaxBoardSide; ++row) {
            ImageControl& cell = controls.imgCell[cellIndex(column, row)];
            cell.visible = false;
            cell.enabled = false;
            cell.left = kFrameSide + kCellPixels * column;
            cell.top = kFrameTop + kCellPixels * row;
        }
    }
    controls.imgLEDBack1.left = 16;
    controls.imgLEDBack1.top = 15;
    controls.imgLEDBack2.top = 15;
    for (int i = 0; i < 3; ++i) {
        controls.imgMinesRemaining[i].left = 44 - 13 * i;
        controls.imgMinesRemaining[i].top = 17;
        controls.imgTime[i].top = 17;
    }
    controls.imgStart.top = 15;
    controls.imgA.left = 10;
    controls.imgA.top = 45;
    controls.imgA.picture = imgOffWhite;

    input.PressArmed = true;
    input.PressedCell = -1;
    grids.Board.recreate(0, 0);
}

Game::~Game() = default;

}  // namespace quarnel

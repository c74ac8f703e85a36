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
            ImageControl& cell = imgCell[cellIndex(column, row)];
            cell.visible = false;
            cell.enabled = false;
            cell.left = kFrameSide + kCellPixels * column;
            cell.top = kFrameTop + kCellPixels * row;
        }
    }
    imgLEDBack1.left = 16;
    imgLEDBack1.top = 15;
    imgLEDBack2.top = 15;
    for (int i = 0; i < 3; ++i) {
        imgMinesRemaining[i].left = 44 - 13 * i;
        imgMinesRemaining[i].top = 17;
        imgTime[i].top = 17;
    }
    imgStart.top = 15;
    imgA.left = 10;
    imgA.top = 45;
    imgA.picture = imgOffWhite;

    PressArmed = true;
    PressedCell = -1;
    Board.recreate(0, 0);
}

Game::~Game() = default;

namespace {

// The slot fields in table order.
constexpr std::array<PictureRef Game::*, kSkinSlotCount> kSlotMembers = {
    &Game::bmpNum0,
    &Game::bmpNum1,
    &Game::bmpNum2,
    &Game::bmpNum3,
    &Game::bmpNum4,
    &Game::bmpNum5,
    &Game::bmpNum6,
    &Game::bmpNum7,
    &Game::bmpNum8,
    &Game::bmpButton,
    &Game::bmpButtonPress,
    &Game::bmpMine,
    &Game::bmpFlag,
    &Game::bmpMineWrong,
    &Game::bmpBombed,
    &Game::bmpQuestionMark,
    &Game::bmpQuestionPress,
    &Game::bmpSmiley,
    &Game::bmpSmileyDepressed,
    &Game::bmpSmileyGuess,
    &Game::bmpSmileyWon,
    &Game::bmpSmileyDead,
    &Game::bmpTopRightCorner,
    &Game::bmpAcrossTop,
    &Game::bmpTopLeftCorner,
    &Game::bmpTopHeightLeft,
    &Game::bmpTopHeightRight,
    &Game::bmpMiddleLeftCorner,
    &Game::bmpAcrossMiddle,
    &Game::bmpMiddleRightCorner,
    &Game::bmpBottomHeightLeft,
    &Game::bmpBottomHeightRight,
    &Game::bmpBottomLeftCorner,
    &Game::bmpAcrossBottom,
    &Game::bmpBottomRightCorner,
    &Game::bmpLED0,
    &Game::bmpLED1,
    &Game::bmpLED2,
    &Game::bmpLED3,
    &Game::bmpLED4,
    &Game::bmpLED5,
    &Game::bmpLED6,
    &Game::bmpLED7,
    &Game::bmpLED8,
    &Game::bmpLED9,
    &Game::bmpLEDdash,
    &Game::bmpLEDBack,
};

}  // namespace

PictureRef& Game::slot(SkinSlot which) { return this->*kSlotMembers[slotIndex(which)]; }

const PictureRef& Game::slot(SkinSlot which) const {
    return this->*kSlotMembers[slotIndex(which)];
}

const PictureRef& Game::numberPicture(int count) const {
    return slot(static_cast<SkinSlot>(static_cast<int>(SkinSlot::Num0) + count));
}

}  // namespace quarnel

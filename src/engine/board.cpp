#include "engine/board.h"

#include "analysis/statistics.h"
#include "engine/frame_geometry.h"

namespace quarnel {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kOffWhite = 0xFFFFFFF0;  // RGB (255, 255, 240)

}  // namespace

frmQuarnel::frmQuarnel(Platform& platform) : platform_(platform) {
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

frmQuarnel::~frmQuarnel() = default;

namespace {

// The slot fields in table order.
constexpr std::array<PictureRef frmQuarnel::*, kSkinSlotCount> kSlotMembers = {
    &frmQuarnel::bmpNum0,
    &frmQuarnel::bmpNum1,
    &frmQuarnel::bmpNum2,
    &frmQuarnel::bmpNum3,
    &frmQuarnel::bmpNum4,
    &frmQuarnel::bmpNum5,
    &frmQuarnel::bmpNum6,
    &frmQuarnel::bmpNum7,
    &frmQuarnel::bmpNum8,
    &frmQuarnel::bmpButton,
    &frmQuarnel::bmpButtonPress,
    &frmQuarnel::bmpMine,
    &frmQuarnel::bmpFlag,
    &frmQuarnel::bmpMineWrong,
    &frmQuarnel::bmpBombed,
    &frmQuarnel::bmpQuestionMark,
    &frmQuarnel::bmpQuestionPress,
    &frmQuarnel::bmpSmiley,
    &frmQuarnel::bmpSmileyDepressed,
    &frmQuarnel::bmpSmileyGuess,
    &frmQuarnel::bmpSmileyWon,
    &frmQuarnel::bmpSmileyDead,
    &frmQuarnel::bmpTopRightCorner,
    &frmQuarnel::bmpAcrossTop,
    &frmQuarnel::bmpTopLeftCorner,
    &frmQuarnel::bmpTopHeightLeft,
    &frmQuarnel::bmpTopHeightRight,
    &frmQuarnel::bmpMiddleLeftCorner,
    &frmQuarnel::bmpAcrossMiddle,
    &frmQuarnel::bmpMiddleRightCorner,
    &frmQuarnel::bmpBottomHeightLeft,
    &frmQuarnel::bmpBottomHeightRight,
    &frmQuarnel::bmpBottomLeftCorner,
    &frmQuarnel::bmpAcrossBottom,
    &frmQuarnel::bmpBottomRightCorner,
    &frmQuarnel::bmpLED0,
    &frmQuarnel::bmpLED1,
    &frmQuarnel::bmpLED2,
    &frmQuarnel::bmpLED3,
    &frmQuarnel::bmpLED4,
    &frmQuarnel::bmpLED5,
    &frmQuarnel::bmpLED6,
    &frmQuarnel::bmpLED7,
    &frmQuarnel::bmpLED8,
    &frmQuarnel::bmpLED9,
    &frmQuarnel::bmpLEDdash,
    &frmQuarnel::bmpLEDBack,
};

}  // namespace

PictureRef& frmQuarnel::slot(SkinSlot which) { return this->*kSlotMembers[slotIndex(which)]; }

const PictureRef& frmQuarnel::slot(SkinSlot which) const {
    return this->*kSlotMembers[slotIndex(which)];
}

const PictureRef& frmQuarnel::numberPicture(int count) const {
    return slot(static_cast<SkinSlot>(static_cast<int>(SkinSlot::Num0) + count));
}

frmStatistics& frmQuarnel::Statistics() {
    if (!statistics_) statistics_ = std::make_unique<frmStatistics>(*this);
    return *statistics_;
}

void frmQuarnel::CloseStatistics() {
    options.statisticsWindow = false;
    ShowCheckMarks();
    statistics_.reset();
}

}  // namespace quarnel

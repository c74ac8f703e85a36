/*
 * Holds the fixed layout of a custom skin bitmap and fills out the Win 95 picture set from the Win
 * 98 one. Both functions rest on the order of SkinSlot: the table's rows follow it, and the merge
 * splits the slots at SmileyDead. Neither changes any shared state.
 */
#include "engine/skin_slots.h"

namespace quarnel {

// Returns a reference to one table built on the first call, so callers may keep it for the rest of
// the run.
const std::array<SkinSlotInfo, kSkinSlotCount>& skinSlotTable() {
    using S = SkinSlot;
    // Rows must stand in enumerator order, since a row's position is its index; the compiler
    // checks neither that nor a row left out, which would become zeros. Sheet order differs:
    // SmileyGuess is slot 19 at x 27, SmileyDead slot 21 at x 54. The rectangles reach 144 pixels
    // across (Num8, 128 + 16) and 122 down (bottom corners, 110 + 12).
    static const std::array<SkinSlotInfo, kSkinSlotCount> table = {{
        {S::Num0, "bmpNum0", 16, 16, 0, 0},
        {S::Num1, "bmpNum1", 16, 16, 16, 0},
        {S::Num2, "bmpNum2", 16, 16, 32, 0},
        {S::Num3, "bmpNum3", 16, 16, 48, 0},
        {S::Num4, "bmpNum4", 16, 16, 64, 0},
        {S::Num5, "bmpNum5", 16, 16, 80, 0},
        {S::Num6, "bmpNum6", 16, 16, 96, 0},
        {S::Num7, "bmpNum7", 16, 16, 112, 0},
        {S::Num8, "bmpNum8", 16, 16, 128, 0},
        {S::Button, "bmpButton", 16, 16, 0, 16},
        {S::ButtonPress, "bmpButtonPress", 16, 16, 16, 16},
        {S::Mine, "bmpMine", 16, 16, 32, 16},
        {S::Flag, "bmpFlag", 16, 16, 48, 16},
        {S::MineWrong, "bmpMineWrong", 16, 16, 64, 16},
        {S::Bombed, "bmpBombed", 16, 16, 80, 16},
        {S::QuestionMark, "bmpQuestionMark", 16, 16, 96, 16},
        {S::QuestionPress, "bmpQuestionPress", 16, 16, 112, 16},
        {S::Smiley, "bmpSmiley", 26, 26, 0, 55},
        {S::SmileyDepressed, "bmpSmileyDepressed", 26, 26, 108, 55},
        {S::SmileyGuess, "bmpSmileyGuess", 26, 26, 27, 55},
        {S::SmileyWon, "bmpSmileyWon", 26, 26, 81, 55},
        {S::SmileyDead, "bmpSmileyDead", 26, 26, 54, 55},
        {S::TopRightCorner, "bmpTopRightCorner", 12, 11, 15, 82},
        {S::AcrossTop, "bmpAcrossTop", 1, 11, 13, 82},
        {S::TopLeftCorner, "bmpTopLeftCorner", 12, 11, 0, 82},
        {S::TopHeightLeft, "bmpTopHeightLeft", 12, 1, 0, 94},
        {S::TopHeightRight, "bmpTopHeightRight", 12, 1, 15, 94},
        {S::MiddleLeftCorner, "bmpMiddleLeftCorner", 12, 11, 0, 96},
        {S::AcrossMiddle, "bmpAcrossMiddle", 1, 11, 13, 96},
        {S::MiddleRightCorner, "bmpMiddleRightCorner", 12, 11, 15, 96},
        {S::BottomHeightLeft, "bmpBottomHeightLeft", 12, 1, 0, 108},
        {S::BottomHeightRight, "bmpBottomHeightRight", 12, 1, 15, 108},
        {S::BottomLeftCorner, "bmpBottomLeftCorner", 12, 12, 0, 110},
        {S::AcrossBottom, "bmpAcrossBottom", 1, 12, 13, 110},
        {S::BottomRightCorner, "bmpBottomRightCorner", 12, 12, 15, 110},
        {S::LED0, "bmpLED0", 11, 21, 0, 33},
        {S::LED1, "bmpLED1", 11, 21, 12, 33},
        {S::LED2, "bmpLED2", 11, 21, 24, 33},
        {S::LED3, "bmpLED3", 11, 21, 36, 33},
        {S::LED4, "bmpLED4", 11, 21, 48, 33},
        {S::LED5, "bmpLED5", 11, 21, 60, 33},
        {S::LED6, "bmpLED6", 11, 21, 72, 33},
        {S::LED7, "bmpLED7", 11, 21, 84, 33},
        {S::LED8, "bmpLED8", 11, 21, 96, 33},
        {S::LED9, "bmpLED9", 11, 21, 108, 33},
        {S::LEDdash, "bmpLEDdash", 11, 21, 120, 33},
        {S::LEDBack, "bmpLEDBack", 41, 25, 28, 82},
    }};
    return table;
}

SkinPictures completeWin95Set(const SkinPictures& win95, const SkinPictures& win98) {
    SkinPictures set = win95;
    // SmileyDead is slot 21, so slots 0 to 21 stay and 22 (TopRightCorner) to 46 (LEDBack) are
    // replaced. A cell or face slot added after SmileyDead would be overwritten too.
    for (std::size_t i = slotIndex(SkinSlot::SmileyDead) + 1; i < kSkinSlotCount; ++i) set[i] = win98[i];
    return set;
}

}  // namespace quarnel

#pragma once

#include <array>
#include <cstddef>

#include "platform/picture.h"

namespace quarnel {

// The 47 skin picture slots: the roles of the game's pictures, in the order
// the game declares them.
enum class SkinSlot : int {
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8,
    Button, ButtonPress, Mine, Flag, MineWrong, Bombed, QuestionMark, QuestionPress,
    Smiley, SmileyDepressed, SmileyGuess, SmileyWon, SmileyDead,
    TopRightCorner, AcrossTop, TopLeftCorner, TopHeightLeft, TopHeightRight,
    MiddleLeftCorner, AcrossMiddle, MiddleRightCorner,
    BottomHeightLeft, BottomHeightRight, BottomLeftCorner, AcrossBottom, BottomRightCorner,
    LED0, LED1, LED2, LED3, LED4, LED5, LED6, LED7, LED8, LED9, LEDdash,
    LEDBack,
};

constexpr std::size_t kSkinSlotCount = 47;
static_assert(static_cast<std::size_t>(SkinSlot::LEDBack) + 1 == kSkinSlotCount);

// One row of the slot table: the slot's name, its picture size and the
// rectangle it is cut from in a custom skin bitmap.
struct SkinSlotInfo {
    SkinSlot slot;
    const char* name;   // "bmpNum0" ...
    int width;
    int height;
    int sourceX;        // rectangle in a custom skin bitmap
    int sourceY;
};

// The table, indexed by slot.
const std::array<SkinSlotInfo, kSkinSlotCount>& skinSlotTable();

// A set of 47 pictures, one for each slot.
using SkinPictures = std::array<PictureRef, kSkinSlotCount>;

constexpr std::size_t slotIndex(SkinSlot slot) { return static_cast<std::size_t>(slot); }

// The Win 95 set as the window shows it: its own cell and face pictures
// (Num0 ... SmileyDead), and the frame, the counter digits and the counter
// background of the Win 98 set, whatever `win95` holds in those slots.
SkinPictures completeWin95Set(const SkinPictures& win95, const SkinPictures& win98);

}  // namespace quarnel

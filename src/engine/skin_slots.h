#pragma once

#include "platform/picture.h"

#include <array>
#include <cstddef>

namespace quarnel {

// The 47 skin picture slots, in the order the main window declares them: the
// one list the slot enumeration and the named accessors are made from.
#define QUARNEL_SKIN_SLOTS(X)                                                                  \
    X(Num0) X(Num1) X(Num2) X(Num3) X(Num4) X(Num5) X(Num6) X(Num7) X(Num8)                    \
    X(Button) X(ButtonPress) X(Mine) X(Flag) X(MineWrong) X(Bombed) X(QuestionMark)            \
    X(QuestionPress)                                                                           \
    X(Smiley) X(SmileyDepressed) X(SmileyGuess) X(SmileyWon) X(SmileyDead)                     \
    X(TopRightCorner) X(AcrossTop) X(TopLeftCorner) X(TopHeightLeft) X(TopHeightRight)         \
    X(MiddleLeftCorner) X(AcrossMiddle) X(MiddleRightCorner)                                   \
    X(BottomHeightLeft) X(BottomHeightRight) X(BottomLeftCorner) X(AcrossBottom)               \
    X(BottomRightCorner)                                                                       \
    X(LED0) X(LED1) X(LED2) X(LED3) X(LED4) X(LED5) X(LED6) X(LED7) X(LED8) X(LED9) X(LEDdash) \
    X(LEDBack)

#define QUARNEL_SKIN_SLOT_ENUMERATOR(name) name,
enum class SkinSlot : int { QUARNEL_SKIN_SLOTS(QUARNEL_SKIN_SLOT_ENUMERATOR) };
#undef QUARNEL_SKIN_SLOT_ENUMERATOR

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

// The built-in skins' template pictures, one set of 47 per skin. Each set's
// Num0 entry is its "0" picture; its ButtonPress entry doubles as the blank
// uncovered cell.
struct BuiltInSkins {
    SkinPictures win98;
    SkinPictures win95;
    SkinPictures blackWhite;
};

// The pictures the window shows now, one for each slot: by role
// (`pictures[SkinSlot::Flag]`) for tables, by name (`pictures.bmpFlag()`) where code
// reads better so.
class SkinSlots {
public:
    PictureRef& operator[](SkinSlot slot) { return pictures_[slotIndex(slot)]; }
    const PictureRef& operator[](SkinSlot slot) const { return pictures_[slotIndex(slot)]; }
    const SkinPictures& pictures() const { return pictures_; }
    void fill(const SkinPictures& pictures) { pictures_ = pictures; }

#define QUARNEL_SKIN_SLOT_ACCESSOR(name)                                     \
    PictureRef& bmp##name() { return (*this)[SkinSlot::name]; }             \
    const PictureRef& bmp##name() const { return (*this)[SkinSlot::name]; }
    QUARNEL_SKIN_SLOTS(QUARNEL_SKIN_SLOT_ACCESSOR)
#undef QUARNEL_SKIN_SLOT_ACCESSOR

private:
    SkinPictures pictures_{};
};

}  // namespace quarnel

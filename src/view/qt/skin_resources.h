#pragma once

#include "engine/skin_slots.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace quarnel {

// Stands in for a template picture that is missing or unreadable: impossible
// to overlook on screen, and of the slot's size so the layout is unaffected.
constexpr std::uint32_t kPlaceholderColour = 0xFFFF00FF;

// Resource folders of the built-in skins.
inline constexpr char kWin98SkinFolder[] = ":/skins/win98";
inline constexpr char kWin95SkinFolder[] = ":/skins/win95";
inline constexpr char kBlackWhiteSkinFolder[] = ":/skins/bw";

// The number of slots the Win 95 set draws itself: the cell and face
// pictures (Num0 ... SmileyDead); it borrows the rest from Win 98.
constexpr std::size_t kWin95OwnSlotCount = slotIndex(SkinSlot::SmileyDead) + 1;

// The resource path of one slot's picture: the slot name without its "bmp"
// prefix, as an XPM file in `folder` (":/skins/win98/Num0.xpm").
QString skinResourcePath(const QString& folder, SkinSlot slot);

// Reads the first `slotCount` slots (in table order) from `folder`; the rest
// stay null. A picture that cannot be read becomes a placeholder.
SkinPictures loadSkinSet(const QString& folder, std::size_t slotCount = kSkinSlotCount);

// The three built-in sets, complete: the Win 95 set shares the frame, digit
// and counter-background pictures of the Win 98 set.
BuiltInSkins loadBuiltInSkins();

}  // namespace quarnel

#pragma once

// Custom skin bitmaps: one 144 x 122 picture holding the 47 skin pictures at
// the rectangles of the slot table.

#include "engine/skin_slots.h"
#include "platform/picture.h"

namespace quarnel {

constexpr int kSkinBitmapWidth = 144;
constexpr int kSkinBitmapHeight = 122;

// True for a picture of exactly 144 x 122 pixels (the pixel store included).
bool isSkinBitmap(const Picture& picture);

// Picture clipping: a source picture and a clip rectangle inside it.
struct PictureClip {
    PictureRef picture;
    int clipX = 0;
    int clipY = 0;
    int clipWidth = 0;
    int clipHeight = 0;

    void setClip(int x, int y, int w, int h) {
        clipX = x;
        clipY = y;
        clipWidth = w;
        clipHeight = h;
    }
    // A new picture holding the pixels inside the clip rectangle; null when
    // there is no source or the rectangle does not lie wholly inside it.
    PictureRef clipped() const;
};

}  // namespace quarnel

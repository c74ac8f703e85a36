/*
 * Checks whether a picture has the size of a custom skin bitmap, and copies a clip rectangle out
 * of a source picture into a new picture with pixels of its own.
 */
#include "view/custom_skin.h"

#include <algorithm>

namespace quarnel {

bool isSkinBitmap(const Picture& picture) {
    return picture.width == kSkinBitmapWidth && picture.height == kSkinBitmapHeight &&
           picture.pixels.size() == static_cast<std::size_t>(kSkinBitmapWidth) * kSkinBitmapHeight;
}

PictureRef PictureClip::clipped() const {
    if (!picture || clipWidth <= 0 || clipHeight <= 0 || clipX < 0 || clipY < 0) return nullptr;
    const Picture& source = *picture;
    if (source.width <= 0 || source.height <= 0 ||
        source.pixels.size() < static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height))
        return nullptr;
    // Subtracting on the source's side cannot overflow, as clipX + clipWidth could. A source 144
    // wide with clipWidth 16 allows clipX up to 128; a clip wider than the source gives a negative
    // limit, which fails for any clipX.
    if (clipX > source.width - clipWidth || clipY > source.height - clipHeight) return nullptr;

    auto part = std::make_shared<Picture>();
    part->width = clipWidth;
    part->height = clipHeight;
    part->pixels.resize(static_cast<std::size_t>(clipWidth) * clipHeight);
    for (int y = 0; y < clipHeight; ++y) {
        const auto from = source.pixels.begin() + static_cast<std::ptrdiff_t>(clipY + y) * source.width + clipX;
        std::copy(from, from + clipWidth, part->pixels.begin() + static_cast<std::ptrdiff_t>(y) * clipWidth);
    }
    return part;
}

}  // namespace quarnel

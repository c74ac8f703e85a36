/*
 * Fills a new picture while it is still mutable, then hands it out through a const reference.
 */
#include "platform/picture.h"

namespace quarnel {

PictureRef makeSolidPicture(int width, int height, std::uint32_t argb) {
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->pixels.assign(static_cast<std::size_t>(width) * height, argb);
    return picture;
}

}  // namespace quarnel

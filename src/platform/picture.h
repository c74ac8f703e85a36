#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace quarnel {

// An immutable pixel image. Pictures are shared by reference between skin
// slots and image controls; "this image shows bmpBombed" is a pointer test.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, row by row from the top

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

using PictureRef = std::shared_ptr<const Picture>;

// A picture of one colour, used for the one-pixel marker templates and for
// placeholder pictures in tests.
PictureRef makeSolidPicture(int width, int height, std::uint32_t argb);

}  // namespace quarnel

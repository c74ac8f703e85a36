#pragma once

#include "platform/picture.h"

#include <QImage>
#include <QPixmap>

#include <cstddef>
#include <memory>
#include <unordered_map>

namespace quarnel {

// Picture and QImage::Format_ARGB32 hold the same 0xAARRGGBB words row by
// row, so the conversions copy pixels without reinterpreting them.
QImage toQImage(const Picture& picture);
// Null for a null image.
PictureRef toPicture(const QImage& image);

// Screen-ready pixmaps of pictures, made once per picture. Entries are keyed
// by the picture's address and remember it weakly: the cache never keeps a
// picture alive, and an entry whose picture has gone is never handed out for
// a new picture that happens to reuse the address.
class PixmapCache {
public:
    // A null pixmap for a null picture.
    QPixmap pixmap(const PictureRef& picture);

    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        std::weak_ptr<const Picture> owner;
        QPixmap pixmap;
    };
    void dropExpired();

    std::unordered_map<const Picture*, Entry> entries_;
    std::size_t sweepAt_ = 256;
};

}  // namespace quarnel

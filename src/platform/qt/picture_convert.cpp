/*
 * Copies pixels between pictures and Qt images, and keeps the pixmaps made from them. A lookup
 * goes by the picture's address, confirms through the weak owner that the entry belongs to this
 * very picture, and otherwise converts the picture and stores the result. Entries of vanished
 * pictures linger until their address is looked up again, a sweep runs or the cache is cleared.
 */
#include "platform/qt/picture_convert.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace quarnel {

QImage toQImage(const Picture& picture) {
    // A pixel buffer shorter than width times height would make the row copies read past its end,
    // so it gives a null image, as an empty size does.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() < static_cast<std::size_t>(picture.width) * picture.height) {
        return QImage();
    }
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.scanLine(y), &picture.pixels[static_cast<std::size_t>(y) * picture.width],
                    rowBytes);
    }
    return image;
}

PictureRef toPicture(const QImage& image) {
    if (image.isNull()) return nullptr;
    const QImage argb = image.format() == QImage::Format_ARGB32
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    auto picture = std::make_shared<Picture>();
    picture->width = argb.width();
    picture->height = argb.height();
    picture->pixels.resize(static_cast<std::size_t>(argb.width()) * argb.height());
    const std::size_t rowBytes = static_cast<std::size_t>(argb.width()) * sizeof(std::uint32_t);
    for (int y = 0; y < argb.height(); ++y) {
        std::memcpy(&picture->pixels[static_cast<std::size_t>(y) * argb.width()], argb.constScanLine(y),
                    rowBytes);
    }
    return picture;
}

QPixmap PixmapCache::pixmap(const PictureRef& picture) {
    if (!picture) return QPixmap();
    const auto found = entries_.find(picture.get());
    if (found != entries_.end()) {
        if (found->second.owner.lock() == picture) return found->second.pixmap;
        entries_.erase(found);  // an earlier picture at the same address
    }
    if (entries_.size() >= sweepAt_) {
        dropExpired();
        // With 200 survivors the next sweep waits for 400 entries, with 100 for 256, so a large
        // live cache is not rescanned on every insertion.
        sweepAt_ = std::max<std::size_t>(256, entries_.size() * 2);
    }
    QPixmap made = QPixmap::fromImage(toQImage(*picture));
    entries_.emplace(picture.get(), Entry{picture, made});
    return made;
}

void PixmapCache::dropExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
    }
}

}  // namespace quarnel

/*
 * Loads skin pictures by walking the slot table, so a picture's index in a set is its slot's index
 * in the table. Loading the built-in sets has a fixed order, since Win 95 is completed from the
 * finished Win 98 set.
 */
#include "view/qt/skin_resources.h"

#include "platform/qt/picture_convert.h"

#include <QImageReader>

namespace quarnel {

QString skinResourcePath(const QString& folder, SkinSlot slot) {
    QString name = QString::fromLatin1(skinSlotTable()[slotIndex(slot)].name);
    // A name such as bmpNum0 gives Num0.xpm; one without the prefix is used whole.
    if (name.startsWith(QLatin1String("bmp"))) name.remove(0, 3);
    return folder + QLatin1Char('/') + name + QStringLiteral(".xpm");
}

SkinPictures loadSkinSet(const QString& folder, std::size_t slotCount) {
    SkinPictures pictures{};
    const auto& table = skinSlotTable();
    // The second bound keeps a larger slotCount from running past the table.
    for (std::size_t i = 0; i < slotCount && i < kSkinSlotCount; ++i) {
        QImageReader reader(skinResourcePath(folder, table[i].slot));
        PictureRef picture = toPicture(reader.read());
        pictures[i] = picture ? picture : makeSolidPicture(table[i].width, table[i].height, kPlaceholderColour);
    }
    return pictures;
}

BuiltInSkins loadBuiltInSkins() {
    BuiltInSkins skins;
    skins.win98 = loadSkinSet(QString::fromLatin1(kWin98SkinFolder));
    skins.win95 = completeWin95Set(loadSkinSet(QString::fromLatin1(kWin95SkinFolder), kWin95OwnSlotCount), skins.win98);
    skins.blackWhite = loadSkinSet(QString::fromLatin1(kBlackWhiteSkinFolder));
    return skins;
}

}  // namespace quarnel

// Any bytes chosen as a custom skin bitmap: decoded by Qt's image reader as
// the program decodes a skin file's bytes, then loaded and applied through
// the Custom Skin dialog. Either every slot holds its rectangle, or the
// "Skin Error" message is shown and the skin is unchanged.

#include "fuzz_game.h"
#include "platform/qt/picture_convert.h"
#include "view/skins_dialog.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImageReader>
#include <QtGlobal>

#include <cstdint>

using namespace quarnel;

namespace {

const char kPath[] = "/fuzz/skin.bmp";

// The platform's loader reads the file's bytes and has Qt decode them from
// memory, the format told by the content alone; the same over the input.
PictureRef readPicture(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return toPicture(reader.read());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image plugins are found through the application; its one-time
    // allocations are made here, before any input is run.
    static QCoreApplication application(*argc, *argv);
    // Qt reports every damaged header on the console; at thousands of inputs
    // a second that writing would be most of the work.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // A header may claim a picture of many megapixels; Qt then fills that
    // much memory before the size check refuses it, at a hundred inputs a
    // second. A lower ceiling than the program's (256 MB) turns such inputs
    // into unreadable files, a refusal just the same, and keeps the run on
    // the pictures that reach the skin code.
    QImageReader::setAllocationLimit(1);
    const std::uint8_t nothing[1] = {0};
    (void)readPicture(nothing, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PictureRef picture = readPicture(data, size);

    fuzz::FuzzGame& setup = fuzz::freshGame();
    frmQuarnel& game = setup.game;
    if (picture) setup.platform.pictures.push_back({kPath, picture});
    SkinPictures before;
    for (std::size_t i = 0; i < kSkinSlotCount; ++i) before[i] = game.slot(static_cast<SkinSlot>(i));

    {
        frmSkins dialog(game);
        setup.platform.fileChoices.push_back({kPath, 1});
        dialog.cmdLoad_Click();
        dialog.cmdApply_Click();
        dialog.Form_Unload();
    }

    const auto& messages = setup.platform.messages;
    const bool fits = picture && picture->width == 144 && picture->height == 122;
    if (!fits) {
        fuzz::check(messages.size() == 1 && messages[0].title == "Skin Error", "skin error message");
        fuzz::check(picture || messages[0].text.find(kPath) != std::string::npos, "unreadable file named");
        for (std::size_t i = 0; i < kSkinSlotCount; ++i)
            fuzz::check(game.slot(static_cast<SkinSlot>(i)) == before[i], "skin unchanged");
        fuzz::check(game.menu.Win98Skin.checked && !game.menu.Skins.checked && game.strSkinPath.empty(), "skin choice unchanged");
        return 0;
    }
    fuzz::check(messages.empty(), "no message for a bitmap of the right size");
    fuzz::check(game.menu.Skins.checked && !game.menu.Win98Skin.checked && game.strSkinPath == kPath, "custom skin chosen");
    for (const SkinSlotInfo& info : skinSlotTable()) {
        const PictureRef& cut = game.slot(info.slot);
        fuzz::check(cut && cut->width == info.width && cut->height == info.height, "slot size");
        for (int y = 0; y < info.height; ++y)
            for (int x = 0; x < info.width; ++x)
                fuzz::check(cut->at(x, y) == picture->at(info.sourceX + x, info.sourceY + y), "slot pixels");
    }
    fuzz::check(game.controls.imgCell[0].shows(game.pictures.bmpButton()), "the board is redrawn");
    return 0;
}

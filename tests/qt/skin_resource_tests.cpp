// The built-in skins' resource pictures.

#include "qt_suites.h"
#include "view/qt/skin_resources.h"
#include "window_test_case.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

namespace quarnel {

namespace {

// Stops at the first pixel of another colour. The reference must not be null, and a picture
// without pixels also counts as a placeholder, so the caller checks both the reference and the
// size first.
bool isPlaceholder(const PictureRef& picture) {
    for (std::uint32_t pixel : picture->pixels) {
        if (pixel != kPlaceholderColour) return false;
    }
    return true;
}

}  // namespace

class SkinResourceTest : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void resourcePathsDropTheSlotPrefix() {
        QCOMPARE(skinResourcePath(":/skins/win98", SkinSlot::Num0), QString(":/skins/win98/Num0.xpm"));
        QCOMPARE(skinResourcePath(":/skins/bw", SkinSlot::TopLeftCorner), QString(":/skins/bw/TopLeftCorner.xpm"));
        QCOMPARE(skinResourcePath(":/skins/win95", SkinSlot::LEDBack), QString(":/skins/win95/LEDBack.xpm"));
    }

    void missingPicturesBecomeSizedPlaceholders() {
        // The folder holds no pictures, and the count of 5 asks for slots 0 to 4 only: those get
        // placeholders, while slot 5 and later stay null.
        const SkinPictures set = loadSkinSet(":/skins/none", 5);
        for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
            if (i >= 5) {
                QVERIFY(!set[i]);
                continue;
            }
            QVERIFY(set[i]);
            QCOMPARE(set[i]->width, skinSlotTable()[i].width);
            QCOMPARE(set[i]->height, skinSlotTable()[i].height);
            QVERIFY(isPlaceholder(set[i]));
        }
    }

    void builtInSetsAreCompleteAndSized() {
        const BuiltInSkins skins = loadBuiltInSkins();
        // Placeholders have their slot's size too, so this passes with or without the real
        // pictures. Whether those are present and decode is left to compiledPicturesDecode.
        for (const SkinPictures* set : {&skins.win98, &skins.win95, &skins.blackWhite}) {
            for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
                const SkinSlotInfo& info = skinSlotTable()[i];
                QVERIFY2((*set)[i], info.name);
                QVERIFY2((*set)[i]->width == info.width && (*set)[i]->height == info.height, info.name);
            }
        }
    }

    void win95BorrowsFrameDigitsAndBackground() {
        const BuiltInSkins skins = loadBuiltInSkins();
        for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
            // Sharing must hold exactly where the set has no picture of its own. Slot 21 is the
            // last own one and must differ from win98; slot 22 is the first borrowed one and must
            // be equal.
            const bool own = i < kWin95OwnSlotCount;
            QVERIFY2((skins.win95[i] == skins.win98[i]) != own, skinSlotTable()[i].name);
        }
        QCOMPARE(kWin95OwnSlotCount, std::size_t{22});
    }

    // Every picture that is compiled in decodes at its slot's size.
    void compiledPicturesDecode() {
        int present = 0;
        const struct {
            const char* folder;
            std::size_t count;
        } sets[] = {{kWin98SkinFolder, kSkinSlotCount}, {kWin95SkinFolder, kWin95OwnSlotCount},
                    {kBlackWhiteSkinFolder, kSkinSlotCount}};
        for (const auto& set : sets) {
            for (std::size_t i = 0; i < set.count; ++i) {
                const QString path = skinResourcePath(QString::fromLatin1(set.folder), skinSlotTable()[i].slot);
                // A missing file is not a failure yet; the total after the loops decides.
                if (!QFile::exists(path)) continue;
                ++present;
                // A reader is used, not QImage's own loading, because it can say why decoding
                // failed.
                QImageReader reader(path);
                const QImage image = reader.read();
                QVERIFY2(!image.isNull(), qPrintable(path + ": " + reader.errorString()));
                QVERIFY2(image.size() == QSize(skinSlotTable()[i].width, skinSlotTable()[i].height), qPrintable(path));
            }
        }
        // All or nothing: with no file found the test is skipped, but a single missing one among
        // otherwise complete sets makes the total below fall short and fails. Win95 adds only its
        // 22 own slots to the two full sets.
        if (present == 0) QSKIP("the skin resources are not built in yet");
        QCOMPARE(present, int(2 * kSkinSlotCount + kWin95OwnSlotCount));
    }
};

}  // namespace quarnel

// The result is the number of failed tests, so zero means success.
int runSkinResourceTests(int argc, char** argv) {
    quarnel::SkinResourceTest suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "skin_resource_tests.moc"

// Picture <-> QImage conversion and the pixmap cache.

#include "platform/qt/picture_convert.h"
#include "qt_suites.h"
#include "window_test_case.h"

#include <QTest>

namespace quarnel {

namespace {

// The words fill the picture row by row from the top, so (x, y) is word y * width + x. The word
// count is not checked against the size here.
PictureRef makePicture(int width, int height, std::vector<std::uint32_t> pixels) {
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->pixels = std::move(pixels);
    return picture;
}

}  // namespace

class PictureTest : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void roundTripKeepsEveryWord() {
        // Distinct colours per pixel and channel, partial alpha included, so a
        // swapped channel, a flipped row or premultiplication shows.
        const PictureRef original =
            makePicture(3, 2, {0xFF102030, 0x80FF0000, 0x00000000, 0xFF00FF00, 0x7F0000FF, 0xFFFFFFF0});
        const QImage image = toQImage(*original);
        QCOMPARE(image.format(), QImage::Format_ARGB32);
        QCOMPARE(image.size(), QSize(3, 2));
        QCOMPARE(image.pixel(0, 0), 0xFF102030u);
        QCOMPARE(image.pixel(1, 0), 0x80FF0000u);
        // Word 3 of the list: 1 * 3 + 0, the first pixel of the second row.
        QCOMPARE(image.pixel(0, 1), 0xFF00FF00u);
        const PictureRef back = toPicture(image);
        QVERIFY(back);
        QCOMPARE(back->width, 3);
        QCOMPARE(back->height, 2);
        QVERIFY(back->pixels == original->pixels);
    }

    void otherFormatsAreConverted() {
        QImage indexed(2, 1, QImage::Format_Indexed8);
        // qRgb sets alpha to 255, so the two table entries are 0xFFFF0000 and 0xFF0000FF, the
        // words expected below.
        indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
        indexed.setPixel(0, 0, 0);
        indexed.setPixel(1, 0, 1);
        const PictureRef picture = toPicture(indexed);
        QVERIFY(picture);
        QCOMPARE(picture->at(0, 0), 0xFFFF0000u);
        QCOMPARE(picture->at(1, 0), 0xFF0000FFu);

        QImage premultiplied(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Half-transparent red is stored premultiplied, with its red scaled down by the alpha.
        // Only the alpha is compared, 128 being 0x80, since scaling the colour back may round.
        premultiplied.fill(QColor(255, 0, 0, 128));
        QCOMPARE(toPicture(premultiplied)->at(0, 0) >> 24, 0x80u);
    }

    void emptyPicturesConvertToNull() {
        QVERIFY(!toPicture(QImage()));
        QVERIFY(toQImage(Picture{}).isNull());
        // A 2 x 2 picture needs four words and gets two, so a conversion that trusted the size
        // would read past the end.
        QVERIFY(toQImage(Picture{2, 2, {1, 2}}).isNull());  // fewer pixels than its size
    }

    void cacheConvertsOncePerPicture() {
        PixmapCache cache;
        const PictureRef red = makeSolidPicture(4, 4, 0xFFFF0000);
        const QPixmap first = cache.pixmap(red);
        const QPixmap second = cache.pixmap(red);
        // Copies of one QPixmap share a cache key and a newly converted one gets its own, so equal
        // keys show that the second call converted nothing.
        QCOMPARE(first.cacheKey(), second.cacheKey());
        QCOMPARE(cache.size(), std::size_t{1});
        QVERIFY(cache.pixmap(nullptr).isNull());
    }

    // A picture freed and another made at the same address must not get the
    // old pixmap; the cache holds no picture alive.
    void cacheNeverServesADeadPicture() {
        PixmapCache cache;
        std::weak_ptr<const Picture> watch;
        for (int round = 0; round < 50; ++round) {
            const std::uint32_t colour = round % 2 == 0 ? 0xFFFF0000 : 0xFF0000FF;
            // The picture dies at the end of each round, so the next one may well get its address.
            // As the colours alternate, a pixmap left from the round before would show the wrong
            // one.
            PictureRef picture = makeSolidPicture(2, 2, colour);
            watch = picture;
            QCOMPARE(cache.pixmap(picture).toImage().pixel(1, 1), colour);
        }
        // The last picture has left its scope; a strong reference kept in the cache would still
        // hold it.
        QVERIFY(watch.expired());
    }

    void cacheSweepsExpiredEntries() {
        PixmapCache cache;
        std::vector<PictureRef> alive;
        for (int i = 0; i < 1000; ++i) {
            PictureRef picture = makeSolidPicture(1, 1, 0xFF000000u + static_cast<std::uint32_t>(i));
            cache.pixmap(picture);
            // Ten of the thousand pictures stay alive: 0, 100, and so on up to 900.
            if (i % 100 == 0) alive.push_back(picture);
        }
        // Without sweeping the cache would hold 1000 entries. The bound is loose, so a sweep need
        // not come with every insertion.
        QVERIFY(cache.size() < 600);
        for (const PictureRef& picture : alive) QCOMPARE(cache.pixmap(picture).toImage().pixel(0, 0), picture->at(0, 0));
    }
};

}  // namespace quarnel

// Returns the number of failed tests, 0 when all pass. QPixmap needs a running QGuiApplication, so
// one must exist before this call.
int runPictureTests(int argc, char** argv) {
    quarnel::PictureTest suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "picture_tests.moc"

// The Custom Skin dialog on the real windows: opened from the menu, a bitmap
// chosen in the file dialog, previewed, applied to the main window, and the
// size check's message box.

#include "dialog_driver.h"
#include "input/main_form.h"
#include "platform/qt/picture_convert.h"
#include "platform/qt/qt_platform.h"
#include "qt_suites.h"
#include "running_game.h"
#include "test_platform.h"
#include "view/qt/custom_skin_dialog.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"
#include "window_test_case.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace quarnel {
namespace {

// Marks the parts of the bitmap that belong to no rectangle. If this colour turns up in a grabbed
// preview or board, a picture was cut at the wrong offset or size.
const QRgb kGap = qRgb(1, 254, 3);

// A distinct colour for each of the 47 rectangles, none equal to the gap
// colour or the window's grey.
QRgb rectangleColour(std::size_t slot) {
    return qRgb(static_cast<int>(20 + 4 * slot), static_cast<int>(200 - 3 * slot), static_cast<int>(60 + slot));
}

// Builds a valid 144 wide by 122 high skin from the same slot table the tests later check against.
// The gap colour goes down first and the rectangles over it, so what remains of it is exactly the
// space between them.
QImage makeSkinImage() {
    QImage image(144, 122, QImage::Format_RGB32);
    image.fill(kGap);
    for (const SkinSlotInfo& info : skinSlotTable())
        for (int y = 0; y < info.height; ++y)
            for (int x = 0; x < info.width; ++x)
                image.setPixel(info.sourceX + x, info.sourceY + y, rectangleColour(slotIndex(info.slot)));
    return image;
}

// The Custom Skin dialog as the menu item opens it, once it is on screen.
CustomSkinDialog* openSkinDialog(MainWindow& window, const frmQuarnel& game, const QtPlatform& platform) {
    window.action(game.menu.Skins)->trigger();
    auto* dialog = qobject_cast<CustomSkinDialog*>(platform.window(WindowId::Skins));
    if (dialog && !QTest::qWaitForWindowExposed(dialog)) return nullptr;
    return dialog;
}

// RGB32 makes pixel() report full alpha, which qRgb() also sets, so grabbed pixels can be compared
// directly with the expected colours whatever format the grab came in.
QImage grabbed(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// One run of the program on a settings folder of the test's own, started as
// main() starts it; closing the window saves the settings.
struct Session : testing::SavingGame<> {
    using SavingGame::SavingGame;

    CustomSkinDialog* openDialog() { return openSkinDialog(window, game, platform); }
    // The covered cell at the board's top left, as the window paints it.
    QRgb coveredCell() { return grabbed(window.board()).pixel(12 + 8, 55 + 8); }
};

// QtTest runs the private slots as the tests, and each of them builds its own game, so none relies
// on another having run. Because Q_OBJECT stands in a .cpp file, the .moc include at the end is
// needed for the class to link.
class CustomSkinTests : public testing::WindowTestCase {
    Q_OBJECT

private:
    struct Running : testing::RunningGame {
        CustomSkinDialog* openDialog() { return openSkinDialog(window, game, platform); }
    };

private slots:
    void appliedBitmapIsWhatTheWindowShows() {
        QTemporaryDir folder;
        const QString path = folder.filePath("skin.bmp");
        QVERIFY(makeSkinImage().save(path, "BMP"));
        Running r;
        // The pixel positions read from the board further down depend on this size. With another
        // width, x = 145 need not lie on the right-hand frame any more.
        r.window.run([&r] {
            r.game.BWidth = 8;
            r.game.BHeight = 3;
            r.game.NumMines = 0;
            r.game.NewBoard(MineSource::random);
        });

        CustomSkinDialog* dialog = r.openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Custom Skin"));
        QCOMPARE(dialog->size(), QSize(224, 248));
        // The main window is disabled while the skin dialog is open. The end of this test checks
        // that closing the dialog enables it again.
        QVERIFY(!r.window.isEnabled());
        QCOMPARE(dialog->loadButton()->text(), QString("Load New Skin..."));
        QCOMPARE(dialog->loadButton()->geometry(), QRect(48, 168, 129, 33));
        QCOMPARE(dialog->applyButton()->geometry(), QRect(8, 208, 105, 33));
        QCOMPARE(dialog->cancelButton()->geometry(), QRect(120, 208, 97, 33));

        // The answer has to be queued before the click. The click does not return until the file
        // dialog has closed, so an answer added afterwards would come too late, while finished()
        // can be checked straight away.
        testing::DialogDriver dialogs;
        dialogs.fileDialog(path);
        QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(dialogs.shown().value(0).nameFilters, QStringList{"Skin Files (*.bmp)"});
        QCOMPARE(dialogs.shown().value(0).folder, QDir(QCoreApplication::applicationDirPath()).absolutePath());
        QVERIFY(r.game.strSkinPath.empty());  // chosen by Apply alone

        // The preview shows the bitmap's pictures, tooltips on their images,
        // and the painted frame around the miniature board.
        QTRY_VERIFY(dialog->isVisible());
        // The sample points are in dialog coordinates, and each lies inside a different picture. A
        // swapped pair of slots would therefore show as a wrong colour.
        const QImage preview = grabbed(*dialog);
        QCOMPARE(preview.pixel(10, 16), rectangleColour(slotIndex(SkinSlot::TopLeftCorner)));
        QCOMPARE(preview.pixel(80, 20), rectangleColour(slotIndex(SkinSlot::AcrossTop)));
        QCOMPARE(preview.pixel(12, 100), rectangleColour(slotIndex(SkinSlot::BottomHeightLeft)));
        QCOMPARE(preview.pixel(30, 75), rectangleColour(slotIndex(SkinSlot::Button)));
        QCOMPARE(preview.pixel(140, 107), rectangleColour(slotIndex(SkinSlot::Num0)));
        QCOMPARE(preview.pixel(75, 140), rectangleColour(slotIndex(SkinSlot::SmileyDead)));
        QCOMPARE(preview.pixel(175, 50), rectangleColour(slotIndex(SkinSlot::LED6)));
        QCOMPARE(preview.pixel(210, 50), rectangleColour(slotIndex(SkinSlot::LEDBack)));
        // The scan covers the full width of 224 but stops at row 160, above the Load button that
        // starts at row 168, so it takes in the preview and not the buttons.
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 224; ++x) QVERIFY(preview.pixel(x, y) != kGap);
        QStringList tooltips;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->toolTip().isEmpty()) tooltips << label->toolTip();
        // Labels without a tooltip are left out of the list, so plain text labels do not change
        // this count. Repeated names are kept, which is why "Button" can be counted 8 times.
        QCOMPARE(tooltips.size(), 44);
        QVERIFY(tooltips.contains("Question Mark (Pressed)"));
        QCOMPARE(tooltips.count("Button"), 8);
        QCOMPARE(tooltips.count("LED Background"), 4);

        QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(r.game.strSkinPath), path);
        QVERIFY(r.window.action(r.game.menu.Skins)->isChecked());
        QVERIFY(!r.window.action(r.game.menu.Win98Skin)->isChecked());
        // Checks the game's own pictures rather than the painted window. Size and every pixel must
        // match, so a rectangle cut even one pixel off fails as soon as it takes in a gap or a
        // neighbour's colour.
        for (const SkinSlotInfo& info : skinSlotTable()) {
            const PictureRef& picture = r.game.slot(info.slot);
            QVERIFY2(picture && picture->width == info.width && picture->height == info.height, info.name);
            for (std::uint32_t pixel : picture->pixels)
                QVERIFY2(pixel == rectangleColour(slotIndex(info.slot)), info.name);
        }
        // Painting is checked separately from the pictures: the whole board area must be free of
        // the gap colour, then single points confirm that the right slot is drawn in the right
        // place.
        const QImage shot = grabbed(r.window.board());
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) QVERIFY(shot.pixel(x, y) != kGap);
        QCOMPARE(shot.pixel(0, 0), rectangleColour(slotIndex(SkinSlot::TopLeftCorner)));
        QCOMPARE(shot.pixel(70, 5), rectangleColour(slotIndex(SkinSlot::AcrossTop)));
        QCOMPARE(shot.pixel(5, 30), rectangleColour(slotIndex(SkinSlot::TopHeightLeft)));
        QCOMPARE(shot.pixel(145, 80), rectangleColour(slotIndex(SkinSlot::BottomHeightRight)));
        QCOMPARE(shot.pixel(20, 60), rectangleColour(slotIndex(SkinSlot::Button)));
        QCOMPARE(shot.pixel(70, 20), rectangleColour(slotIndex(SkinSlot::Smiley)));
        QCOMPARE(shot.pixel(20, 20), rectangleColour(slotIndex(SkinSlot::LED0)));
        QCOMPARE(shot.pixel(10, 45), rectangleColour(slotIndex(SkinSlot::MiddleLeftCorner)));  // imgA hidden

        // The dialog stays open until Cancel, which enables the main window.
        QVERIFY(dialog->isVisible());
        // The guarded pointer turns null when the dialog is destroyed, so the wait below is for
        // its deletion and not merely for it to be hidden. The plain dialog pointer must not be
        // used after that.
        QPointer<CustomSkinDialog> open(dialog);
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!open);
        QVERIFY(r.window.isEnabled());
        // Cancel after Apply does not undo it: the custom skin stays the checked menu entry.
        QVERIFY(r.game.menu.Skins.checked);
    }

    void wrongSizeShowsTheSkinErrorBox() {
        QTemporaryDir folder;
        const QString path = folder.filePath("tall.bmp");
        // The quarter turn gives a bitmap 122 wide and 144 high. It has the same number of pixels
        // as a valid skin, so the test fails if the sides are not checked separately.
        QVERIFY(makeSkinImage().transformed(QTransform().rotate(90)).save(path, "BMP"));
        Running r;
        CustomSkinDialog* dialog = r.openDialog();
        QVERIFY(dialog);

        testing::DialogDriver dialogs;
        // Steps are answered in the order they are queued: first the file dialog, then the box
        // raised by the rejected bitmap. The records read below follow the same order, 0 for the
        // file dialog and 1 for the box.
        dialogs.fileDialog(path).messageBox(QMessageBox::Ok);
        QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
        QVERIFY2(dialogs.finished(), dialogs.report());
        // Both belong to the skin dialog that opened them, which stays in
        // front of the game window when they close.
        QCOMPARE(dialogs.shown().value(0).parent, dialog);
        QCOMPARE(dialogs.shown().value(1).parent, dialog);
        QCOMPARE(dialogs.shown().value(1).title, QString("Skin Error"));
        QCOMPARE(dialogs.shown().value(1).text, QString("Bitmap is not correct size.\nDimensions must be 122 by 144."));
        // A rejected bitmap must leave no trace: no path stored, nothing marked as loaded, and the
        // Win 98 skin still the checked one.
        QVERIFY(r.game.strSkinPath.empty());
        QVERIFY(!dialog->core().SkinLoaded);
        QVERIFY(r.game.menu.Win98Skin.checked);

        // Closing by the close box enables the main window too.
        QPointer<CustomSkinDialog> open(dialog);
        dialog->close();
        QTRY_VERIFY(!open);
        QVERIFY(r.window.isEnabled());
    }

    // A bitmap loaded and then left by Cancel or by the close box changes
    // nothing: the skin applied before is the one the next start shows.
    void aCancelledSkinNeverReachesTheNextStart() {
        QTemporaryDir folder;
        const QString kept = folder.filePath("kept.bmp");
        const QString cancelled = folder.filePath("cancelled.bmp");
        QVERIFY(makeSkinImage().save(kept, "BMP"));
        // This red cannot be mistaken for a rectangle of the kept skin, whose green is at least 62
        // and blue at least 60, against 40 for both here.
        const QRgb red = qRgb(200, 40, 40);
        QImage redSkin(144, 122, QImage::Format_RGB32);
        redSkin.fill(red);
        QVERIFY(redSkin.save(cancelled, "BMP"));
        const QRgb keptButton = rectangleColour(slotIndex(SkinSlot::Button));

        {
            Session first(folder.path());
            CustomSkinDialog* dialog = first.openDialog();
            QVERIFY(dialog);
            testing::DialogDriver dialogs;
            dialogs.fileDialog(kept);
            QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
            QVERIFY2(dialogs.finished(), dialogs.report());
            QTest::mouseClick(dialog->applyButton(), Qt::LeftButton);
            QPointer<CustomSkinDialog> open(dialog);
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            QTRY_VERIFY(!open);
            QCOMPARE(first.coveredCell(), keptButton);
            first.window.close();
        }
        {
            Session second(folder.path());
            QCOMPARE(second.coveredCell(), keptButton);
            // The first pass leaves by Cancel and the second by the close box. Both run in one
            // session, so the second also shows that reopening the dialog after a cancelled load
            // works.
            for (const bool closeBox : {false, true}) {
                CustomSkinDialog* dialog = second.openDialog();
                QVERIFY(dialog);
                testing::DialogDriver dialogs;
                dialogs.fileDialog(cancelled);
                QTest::mouseClick(dialog->loadButton(), Qt::LeftButton);
                QVERIFY2(dialogs.finished(), dialogs.report());
                QCOMPARE(grabbed(*dialog).pixel(30, 75), red);  // the preview holds it
                QPointer<CustomSkinDialog> open(dialog);
                if (closeBox)
                    dialog->close();
                else
                    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
                QTRY_VERIFY(!open);
                QVERIFY(second.window.isEnabled());
                // Both the stored path and the painted cell are checked, because either could
                // change without the other.
                QCOMPARE(QString::fromStdString(second.game.strSkinPath), kept);
                QCOMPARE(second.coveredCell(), keptButton);
            }
            second.window.close();
        }
        // Starts from what the second session saved after both cancelled loads, so a red cell here
        // would mean that a cancelled bitmap had reached the settings.
        Session third(folder.path());
        QVERIFY(third.window.action(third.game.menu.Skins)->isChecked());
        QCOMPARE(third.coveredCell(), keptButton);
    }

    void storedSkinIsRestoredWithoutAnyDialog() {
        QTemporaryDir folder;
        const QString path = folder.filePath("stored.bmp");
        QVERIFY(makeSkinImage().save(path, "BMP"));
        QtPlatform platform;
        frmQuarnel game(platform);
        game.templates = loadBuiltInSkins();
        MainWindow window(game, platform);
        bool applied = false;
        // The result is passed out through a captured variable because the call has to be made
        // inside run(), and the check comes after it.
        window.run([&] { applied = applyStoredCustomSkin(game, path.toStdString()); });
        QVERIFY(applied);
        QVERIFY(!platform.window(WindowId::Skins));  // no dialog was created on screen
        QVERIFY(game.menu.Skins.checked);
        QVERIFY(!game.controls.imgA.visible);
        QCOMPARE(game.pictures.bmpFlag()->at(0, 0), rectangleColour(slotIndex(SkinSlot::Flag)));
        QCOMPARE(game.pictures.bmpLEDBack()->at(40, 24), rectangleColour(slotIndex(SkinSlot::LEDBack)));
    }

    // The skin fuzz target's seeds read by the program's own picture loader
    // at start-up: a 144 x 122 bitmap of any variant becomes the skin, every
    // other file its "Skin Error" box and the Win 98 skin.
    void everySeedBitmapEndsInTheSkinOrTheMessage() {
        // The folder is found from this source file's path as it was compiled, so the seeds must
        // still be there at run time. The check for an empty list stops a missing folder from
        // passing as a test with nothing to do.
        const QDir seeds(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath("../../fuzz/corpus/skin_bitmap"));
        const QFileInfoList files = seeds.entryInfoList(QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QFileInfo& file : files) {
            // The reader gives the size without decoding the pixels. A file it cannot make sense
            // of has an invalid size, which differs from 144 x 122 and so counts as one that must
            // end in the message.
            const QSize size = QImageReader(file.filePath()).size();
            const bool fits = size == QSize(144, 122);
            QtPlatform platform;
            frmQuarnel game(platform);
            game.templates = loadBuiltInSkins();
            testing::DialogDriver dialogs;
            // For a fitting bitmap no step is queued, so a dialog that opens anyway is reported as
            // unexpected and fails the test.
            if (!fits) dialogs.messageBox(QMessageBox::Ok);
            const bool applied = applyStoredCustomSkin(game, file.filePath().toStdString());
            QVERIFY2(dialogs.finished(), dialogs.report());
            QVERIFY2(applied == fits, qPrintable(file.fileName()));
            QCOMPARE(bool(game.menu.Skins.checked), fits);
            QCOMPARE(bool(game.menu.Win98Skin.checked), !fits);
            if (!fits) QCOMPARE(dialogs.shown().value(0).title, QString("Skin Error"));
            // Whichever way the load went, no slot may be left without a picture.
            for (std::size_t i = 0; i < kSkinSlotCount; ++i) QVERIFY(game.slot(static_cast<SkinSlot>(i)));
        }
    }
};

}  // namespace
}  // namespace quarnel

// Returns QtTest's result, which is 0 when no test failed.
int runCustomSkinTests(int argc, char** argv) {
    quarnel::CustomSkinTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "custom_skin_tests.moc"

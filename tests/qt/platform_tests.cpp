// The Qt platform: filters and the file dialog, the day clock, message boxes,
// the window registry, help and picture files.

#include "dialog_driver.h"
#include "fake/named_pipe.h"
#include "platform/qt/day_clock.h"
#include "platform/qt/file_filter.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/qt_platform.h"
#include "qt_suites.h"
#include "window_test_case.h"

#include <QFileDialog>
#include <QImage>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTime>

#include <cmath>

using quarnel::testing::DialogDriver;

namespace quarnel {

// A slot whose name ends in _data fills the table for the slot named before that ending, and QTest
// runs that test once per row. A failed QVERIFY or QCOMPARE returns from the slot at once, so what
// must be undone has to be undone before the checks.
class PlatformTest : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void nameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one pair") << "Quarnel Board (*.qbf)|*.qbf" << QStringList{"Quarnel Board (*.qbf)"};
        QTest::newRow("pattern appended")
            << "Boards|*.qbf|Reader boards|*.qrb" << QStringList{"Boards (*.qbf)", "Reader boards (*.qrb)"};
        // The semicolons between patterns become spaces, the separator Qt expects inside the
        // parentheses.
        QTest::newRow("several patterns")
            << "Pictures|*.bmp;*.gif|All files|*.*" << QStringList{"Pictures (*.bmp *.gif)", "All files (*.*)"};
        // The description already ends in its pattern list, so the list is not appended a second
        // time; only its separator changes.
        QTest::newRow("description names the listed patterns")
            << "Pictures (*.bmp;*.gif)|*.bmp;*.gif" << QStringList{"Pictures (*.bmp *.gif)"};
        // Splitting at the bars gives three parts, and the third has no pattern to go with it.
        QTest::newRow("description without pattern dropped") << "Boards|*.qbf|Orphan" << QStringList{"Boards (*.qbf)"};
        QTest::newRow("no description") << "|*.qbf" << QStringList{"(*.qbf)"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void nameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(toNameFilters(filter.toStdString()), expected);
    }

    // The index counts from 1, as the first row shows.
    void chosenFilter_data() {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("index");
        const QStringList two{"Boards (*.qbf)", "Reader boards (*.qrb)"};
        QTest::newRow("first") << two << "Boards (*.qbf)" << 1;
        QTest::newRow("second") << two << "Reader boards (*.qrb)" << 2;
        // The filter has two spaces after the A and the chosen text has one, so a plain string
        // comparison would miss it.
        QTest::newRow("white space collapsed by the dialog") << QStringList{"A  b (*.x)"} << "A b (*.x)" << 1;
        // A filter that is not in the list counts as the first one; 0 is the answer for an empty
        // list.
        QTest::newRow("unknown") << two << "Other (*.o)" << 1;
        QTest::newRow("no filters") << QStringList{} << "" << 0;
    }
    void chosenFilter() {
        QFETCH(QStringList, filters);
        QFETCH(QString, chosen);
        QFETCH(int, index);
        QCOMPARE(chosenFilterIndex(filters, chosen), index);
    }

    // The dialog reports the filter the user picked and the path exactly as
    // typed: no extension added, no question about an existing file.
    void saveDialogReturnsPathAndFilter() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The name has no extension and the file is really there, so both an added extension and
        // an overwrite question would show.
        const QString existing = folder.filePath("old");
        {
            QFile file(existing);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QtPlatform platform;
        DialogDriver dialogs;
        // The reply is set up before the dialog opens, because the platform call returns only when
        // the dialog is done. The 1 counts filters from 0, so it picks the second, reported below
        // as index 2.
        dialogs.fileDialog(existing, 1);
        const FileChoice choice = platform.fileDialog(FileDialogMode::Save, "Boards|*.qbf|Reader boards|*.qrb",
                                                      folder.path().toStdString(), "");
        QVERIFY2(dialogs.finished(), dialogs.report());
        // value(0) gives a default entry when no dialog was shown, where at(0) would abort the
        // run.
        QCOMPARE(dialogs.shown().value(0).nameFilters, (QStringList{"Boards (*.qbf)", "Reader boards (*.qrb)"}));
        QCOMPARE(QString::fromStdString(choice.path), existing);
        QCOMPARE(choice.filterIndex, 2);
        QVERIFY(QApplication::activeModalWidget() == nullptr);  // no overwrite question left open
    }

    void openDialogStartsInFolderAndCancels() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QtPlatform platform;
        DialogDriver dialogs;
        dialogs.cancelFileDialog();
        const FileChoice choice =
            platform.fileDialog(FileDialogMode::Open, "Boards|*.qbf", folder.path().toStdString(), "");
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(dialogs.shown().value(0).folder, QDir(folder.path()).absolutePath());
        // An empty path is how the caller learns that the dialog was cancelled.
        QVERIFY(choice.path.empty());
    }

    // The expected value is anchor plus elapsed, with whole days of 86400 seconds taken off.
    void dayClockFolds_data() {
        QTest::addColumn<double>("anchor");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<double>("expected");
        QTest::newRow("morning") << 36000.25 << 1.5 << 36001.75;
        QTest::newRow("just before midnight") << 86399.5 << 0.25 << 86399.75;
        // 86399.5 + 0.5 is exactly 86400, which must read as 0: the end of the day belongs to the
        // next one.
        QTest::newRow("midnight") << 86399.5 << 0.5 << 0.0;
        QTest::newRow("past midnight") << 86399.5 << 0.75 << 0.25;
        // 10 + 172800 + 5 = 172815, and two days taken off leave 15; taking off a single day would
        // not be enough.
        QTest::newRow("days later") << 10.0 << 2 * kSecondsPerDay + 5.0 << 15.0;
    }
    void dayClockFolds() {
        QFETCH(double, anchor);
        QFETCH(double, elapsed);
        QFETCH(double, expected);
        const double value = secondsOfDay(anchor, elapsed);
        QVERIFY2(std::abs(value - expected) < 1e-9, qPrintable(QString::number(value, 'f', 12)));
    }

    // Doubles just below 86400 lie about 1.5e-11 apart, so 86400.0 - 1e-12 rounds back to 86400
    // before the call is even made. The function has to fold that too.
    void dayClockNeverLeavesTheDial() {
        // Rounding right below a whole day must not read as 86400.
        const double value = secondsOfDay(86400.0 - 1e-12, 0.0);
        QVERIFY(value >= 0.0 && value < kSecondsPerDay);
    }

    void dayClockRunsForwardFinely() {
        // The clock starts at the given second of the day, far enough from midnight that no fold
        // can make a reading go back during the test.
        const DayClock clock(1000.0);
        double previous = clock.now();
        QVERIFY(previous >= 1000.0);
        double smallestStep = 1.0;
        // Reads in a tight loop until two readings differ by less than a millisecond, or gives up
        // after 200000 reads.
        for (int i = 0; i < 200000 && smallestStep >= 1e-3; ++i) {
            const double value = clock.now();
            QVERIFY(value >= previous);
            // Equal readings are allowed but skipped; counted as a step of 0 they would pass the
            // resolution check without proving anything.
            if (value > previous) smallestStep = std::min(smallestStep, value - previous);
            previous = value;
        }
        QVERIFY2(smallestStep < 1e-3, "the clock should resolve less than a millisecond");
        const double before = clock.now();
        // Two readings in a row may be equal, so the strict comparison needs some time to pass
        // first.
        QThread::msleep(5);
        QVERIFY(clock.now() > before);
    }

    void platformClockFollowsTimeOfDay() {
        QtPlatform platform;
        const double wall = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        double difference = std::abs(platform.clock() - wall);
        // With the wall clock at 86399.9 and the platform at 0.1 the plain difference is 86399.8;
        // the way round midnight is 0.2.
        difference = std::min(difference, kSecondsPerDay - difference);  // across midnight
        QVERIFY(difference < 2.0);
    }

    // The offered column is a bit mask of the buttons in the box. It is compared as a whole, so an
    // extra button fails as surely as a missing one.
    void messageBox_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(MessageButtons::OK) << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                            << int(MessageAnswer::OK);
        QTest::newRow("OK of OK/Cancel") << int(MessageButtons::OKCancel) << int(QMessageBox::Ok)
                                         << (QMessageBox::Ok | QMessageBox::Cancel).toInt() << int(MessageAnswer::OK);
        QTest::newRow("Cancel") << int(MessageButtons::OKCancel) << int(QMessageBox::Cancel)
                                << (QMessageBox::Ok | QMessageBox::Cancel).toInt() << int(MessageAnswer::Cancel);
    }
    void messageBox() {
        QFETCH(int, buttons);
        QFETCH(int, clicked);
        QFETCH(int, offered);
        QFETCH(int, answer);
        QtPlatform platform;
        DialogDriver dialogs;
        // The click is arranged first, since the call below does not return until the box is
        // answered.
        dialogs.messageBox(static_cast<QMessageBox::StandardButton>(clicked));
        const MessageAnswer result = platform.messageBox("Question?", static_cast<MessageButtons>(buttons), "Notice");
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(dialogs.shown().value(0).buttons.toInt(), offered);
        QCOMPARE(int(result), answer);
    }

    // The exact text, never read as markup, spaces kept; the program's title
    // when none is given; input possible while the main window is disabled.
    void messageBoxShowsTextAsGiven() {
        QtPlatform platform;
        QWidget main;
        main.show();
        // The main widget is disabled before the box opens with it as parent, the state in which
        // the box must still take input.
        main.setEnabled(false);
        platform.setMainWidget(&main);
        // Tags, a double space and an ampersand: read as rich text, the tags would vanish and the
        // two spaces would shrink to one.
        const std::string text = "Your screen cannot fit <b>that</b>.  Two spaces & more";
        QString title;
        QString shownText;
        // Starts as a value other than the expected one, so the check below passes only if the
        // handler has really read the box.
        Qt::TextFormat format = Qt::AutoText;
        QWidget* parent = nullptr;
        bool enabled = false;
        DialogDriver dialogs;
        // Runs while the messageBox call below is waiting. It copies what the checks need while
        // the box is open, and its last step must close the box or that call would never return.
        dialogs.dialog<QMessageBox>([&](QMessageBox* box) {
            title = box->windowTitle();
            shownText = box->text();
            format = box->textFormat();
            parent = box->parentWidget();
            enabled = box->isEnabled() && box->button(QMessageBox::Ok)->isEnabled();
            box->button(QMessageBox::Ok)->click();
        });
        // No title is passed, so the box has to supply the default checked below.
        platform.messageBox(text, MessageButtons::OK);
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(title, QString("Quarnel"));
        QCOMPARE(shownText, QString::fromStdString(text));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(parent, &main);
        QVERIFY(enabled);
    }

    // Before the window manager has framed the window no decoration is
    // counted, so the screen test at start-up never refuses a size that it
    // accepts later with the real frame; the menu bar always counts.
    void frameExtraOfAWindowNotYetShownIsNeverMoreThanOnceShown() {
        QtPlatform platform;
        QMainWindow window;
        // The menu gives the bar an entry, and so a height to be counted.
        window.menuBar()->addMenu("&Game");
        window.setCentralWidget(new QWidget);
        platform.registerWindow(WindowId::Main, &window);
        const ScreenSize before = platform.frameExtra(WindowId::Main);
        QCOMPARE(before.width, 0);
        // The window has not been laid out yet, so the bar's size hint stands in for its real
        // height.
        QCOMPARE(before.height, window.menuBar()->sizeHint().height());
        window.show();
        // The frame can be measured only once the window is on screen; asking straight after
        // show() could still give the earlier figures.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const ScreenSize after = platform.frameExtra(WindowId::Main);
        // Not strictly less: a platform without window decorations adds nothing to the width.
        QVERIFY(before.width <= after.width);
        QVERIFY(before.height <= after.height);
    }

    void windowRegistry() {
        QtPlatform platform;
        // The test keeps ownership and deletes the widget itself further down; registering does
        // not hand it over.
        auto* statistics = new QWidget;
        platform.registerWindow(WindowId::Statistics, statistics);
        platform.showWindow(WindowId::Statistics);
        QVERIFY(statistics->isVisible());
        platform.setWindowEnabled(WindowId::Statistics, false);
        QVERIFY(!statistics->isEnabled());
        platform.setWindowEnabled(WindowId::Statistics, true);
        QVERIFY(statistics->isEnabled());
        platform.hideWindow(WindowId::Statistics);
        QVERIFY(!statistics->isVisible());

        // Unknown and destroyed windows are ignored.
        platform.showWindow(WindowId::About);
        // Deleted while still registered. The registry has to notice by itself, and the calls
        // after this must do nothing instead of reaching the dead widget.
        delete statistics;
        QVERIFY(platform.window(WindowId::Statistics) == nullptr);
        platform.showWindow(WindowId::Statistics);
        platform.unregisterWindow(WindowId::Statistics);
        platform.setWindowEnabled(WindowId::Statistics, false);
    }

    void decimalSeparatorFollowsLocale() {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A new platform object is made after each change of the default locale, so a separator
        // remembered from before cannot slip in.
        const std::string german = QtPlatform().decimalSeparator();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const std::string english = QtPlatform().decimalSeparator();
        // Restored before the comparisons, because a failing one leaves the function and later
        // tests would run under the wrong locale.
        QLocale::setDefault(saved);
        QCOMPARE(german, std::string(","));
        QCOMPARE(english, std::string("."));
    }

    // The viewer itself names the missing file; no modal box stops the game.
    void missingHelpFileIsNamed() {
        // The folder is new and empty, so the help file named in it cannot exist.
        QTemporaryDir folder;
        const std::string path = folder.filePath("TOLVANE.HLP").toStdString();
        QtPlatform platform;
        platform.openHelp(path);
        HelpViewer* viewer = nullptr;
        // openHelp hands back no viewer, so it is looked for among the top-level windows. Hidden
        // ones are passed over, as a viewer closed earlier may still be in the list.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<HelpViewer*>(widget); found && found->isVisible()) viewer = found;
        QVERIFY(viewer);
        QVERIFY(!QApplication::activeModalWidget());
        const QString shown = viewer->toPlainText();
        QVERIFY2(shown.contains(QString::fromStdString(path)), qPrintable(shown));
        // Closed so that it does not stay on screen during the tests that follow.
        viewer->close();
    }

    void loadPictureReadsBitmaps() {
        QTemporaryDir folder;
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        // The odd pixel is in the last column of the last row, so a mirrored or flipped picture
        // would move it.
        image.setPixel(2, 1, qRgb(255, 0, 128));
        const QString path = folder.filePath("skin.bmp");
        QVERIFY(image.save(path, "BMP"));
        QtPlatform platform;
        const PictureRef picture = platform.loadPicture(path.toStdString());
        QVERIFY(picture);
        QCOMPARE(picture->width, 3);
        QCOMPARE(picture->height, 2);
        // 10, 20 and 30 are 0x0A, 0x14 and 0x1E. The bitmap was saved without alpha, and the
        // picture must come out opaque.
        QCOMPARE(picture->at(0, 0), 0xFF0A141Eu);
        QCOMPARE(picture->at(2, 1), 0xFFFF0080u);
    }

    void loadPictureFailsCleanly() {
        QTemporaryDir folder;
        const QString junk = folder.filePath("junk.bmp");
        {
            QFile file(junk);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        QtPlatform platform;
        // The file exists but cannot be decoded; the next one is not there at all. Both give a
        // null picture.
        QVERIFY(!platform.loadPicture(junk.toStdString()));
        QVERIFY(!platform.loadPicture(folder.filePath("absent.bmp").toStdString()));
    }

    // The picture is decoded from the file's bytes, and they decide the
    // format, whatever the name's extension says: as Qt reads a file by name.
    void loadPictureTakesTheFormatFromTheContent_data() {
        // Name and format are separate columns, so that they can contradict each other.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("bitmap named .bmp") << "skin.bmp" << QByteArray("BMP");
        QTest::newRow("bitmap with a capital extension") << "SKIN.BMP" << QByteArray("BMP");
        QTest::newRow("bitmap named .png") << "skin.png" << QByteArray("BMP");
        QTest::newRow("bitmap without extension") << "skin" << QByteArray("BMP");
        QTest::newRow("png named .bmp") << "skin.bmp" << QByteArray("PNG");
    }
    void loadPictureTakesTheFormatFromTheContent() {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QTemporaryDir folder;
        QImage image(144, 122, QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        image.setPixel(143, 121, qRgb(200, 100, 50));
        const QString path = folder.filePath(name);
        // The format is given outright; without it Qt would choose one from the extension, and
        // name and content could not differ.
        QVERIFY(image.save(path, format.constData()));
        QtPlatform platform;
        const PictureRef picture = platform.loadPicture(path.toStdString());
        QVERIFY(picture);
        QCOMPARE(picture->width, 144);
        QCOMPARE(picture->height, 122);
        // 200, 100 and 50 are 0xC8, 0x64 and 0x32.
        QCOMPARE(picture->at(143, 121), 0xFFC86432u);
    }

    // A skin path that names a pipe (a stored path, or one chosen in the
    // dialog) must not hold the game: an ordinary open waits for a writer
    // for ever. A device or a folder is refused as fast, and so is a file
    // far larger than any picture, without being read.
    void loadPictureNeverWaitsOnASpecialFile() {
        QTemporaryDir folder;
        // Declared after the folder and so destroyed before it, while the folder that holds it
        // still exists.
        const testing::NamedPipe pipe(folder.filePath("skin.bmp").toStdString());
        QVERIFY(pipe.made());
        const QString huge = folder.filePath("huge.bmp");
        {
            QFile file(huge);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 65 << 20 is 68157440 bytes, set as the file's length without writing any data.
            QVERIFY(file.resize(qint64(65) << 20));  // sparse: costs no disk
        }
        QtPlatform platform;
        for (const std::string& path : {pipe.path(), std::string("/dev/zero"), folder.path().toStdString(),
                                        huge.toStdString()}) {
            // Starts as a real picture, so a null afterwards shows that the load ran and refused
            // the path, not that the variable was left alone.
            PictureRef picture = std::make_shared<Picture>();
            // The time limit is checked before the result, and the path serves as the message,
            // since the loop would not otherwise tell which of the four failed.
            QVERIFY2(pipe.returnsWithin([&] { picture = platform.loadPicture(path); }), path.c_str());
            QVERIFY2(!picture, path.c_str());
        }
    }
};

}  // namespace quarnel

// The suite object lives on the stack for the whole run. The result is the number of failed tests,
// so 0 means success.
int runPlatformTests(int argc, char** argv) {
    quarnel::PlatformTest suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "platform_tests.moc"

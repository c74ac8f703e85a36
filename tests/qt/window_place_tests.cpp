// Where the main window stands: the placement rule on its own, over made-up
// screens, and the real window under the offscreen platform, placed from the
// options file and kept on its screen.

#include "input/main_form.h"
#include "qt_suites.h"
#include "running_game.h"
#include "storage/options_file.h"
#include "test_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"
#include "view/qt/window_place.h"
#include "window_test_case.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using Screens = QList<QRect>;
Q_DECLARE_METATYPE(std::optional<QPoint>)

namespace quarnel {
namespace {

// The real game window, placed from the options file in `folder` the way the
// program's start-up places it, and recording its place as it closes. Its
// settings file is a fresh one of its own, so it always starts at Beginner.
struct PlacedGame {
    QTemporaryDir settingsFolder;
    testing::TestPlatform platform{settingsFolder.path().toStdString()};
    frmQuarnel game{platform};
    MainWindow window{game, platform};

    explicit PlacedGame(const QString& folder) {
        game.templates = loadBuiltInSkins();
        window.onClose = [this, folder] { saveMainWindowPlace(window, folder); };
        placeMainWindow(window, folder);
        window.run([this] { game.Form_Load(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ~PlacedGame() { testing::closeGameWindows(platform); }
    PlacedGame(const PlacedGame&) = delete;
    PlacedGame& operator=(const PlacedGame&) = delete;

    QPoint corner() const { return window.frameGeometry().topLeft(); }
};

QRect primaryArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QPoint centredCorner(const QRect& area, const QSize& frame) {
    return {area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2};
}

QString optionsFile(const QString& folder) { return QString::fromStdString(optionsFilePath(folder.toStdString())); }

std::optional<QPoint> savedCorner(const QString& folder) {
    const StoredOptions options = loadOptions(optionsFilePath(folder.toStdString()));
    if (!options.window) return std::nullopt;
    return QPoint(options.window->x, options.window->y);
}

QByteArray fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void putFileText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

class WindowPlaceTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void placesTheFrameInsideAScreen_data() {
        QTest::addColumn<std::optional<QPoint>>("saved");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<Screens>("screens");
        QTest::addColumn<QRect>("primary");
        QTest::addColumn<QPoint>("expected");

        const QSize frame(300, 400);
        const QRect single(0, 0, 1280, 1024);
        const QRect underPanel(0, 30, 1280, 994);  // a 30-pixel panel along the top
        const QRect main(0, 0, 1920, 1050);
        const QRect right(1920, 0, 1280, 1024);
        const QRect left(-1280, 0, 1280, 1024);
        const std::optional<QPoint> firstStart;

        QTest::newRow("saved inside") << std::optional(QPoint(700, 150)) << frame << Screens{single} << single
                                      << QPoint(700, 150);
        QTest::newRow("saved touching the bottom right edges")
            << std::optional(QPoint(980, 624)) << frame << Screens{single} << single << QPoint(980, 624);
        QTest::newRow("partly off the right") << std::optional(QPoint(1100, 150)) << frame << Screens{single}
                                              << single << QPoint(980, 150);
        QTest::newRow("partly off the bottom") << std::optional(QPoint(700, 900)) << frame << Screens{single}
                                               << single << QPoint(700, 624);
        QTest::newRow("partly off the left") << std::optional(QPoint(-50, 150)) << frame << Screens{single}
                                             << single << QPoint(0, 150);
        QTest::newRow("partly under the top panel") << std::optional(QPoint(700, 10)) << frame
                                                    << Screens{underPanel} << underPanel << QPoint(700, 30);
        QTest::newRow("off a corner") << std::optional(QPoint(1200, -100)) << frame << Screens{single} << single
                                      << QPoint(980, 0);
        QTest::newRow("on the second screen") << std::optional(QPoint(2200, 300)) << frame
                                              << Screens{main, right} << main << QPoint(2200, 300);
        QTest::newRow("on a screen left of the primary")
            << std::optional(QPoint(-1000, 100)) << frame << Screens{left, main} << main << QPoint(-1000, 100);
        QTest::newRow("across two screens, mostly the right one")
            << std::optional(QPoint(1800, 100)) << frame << Screens{main, right} << main << QPoint(1920, 100);
        QTest::newRow("across two screens, mostly the left one")
            << std::optional(QPoint(1700, 100)) << frame << Screens{main, right} << main << QPoint(1620, 100);
        QTest::newRow("on a screen that is gone") << std::optional(QPoint(2200, 300)) << frame << Screens{single}
                                                  << single << QPoint(980, 300);
        // Below both screens, nearer the right one's bottom than the primary's.
        QTest::newRow("beyond every screen, nearest the second")
            << std::optional(QPoint(2500, 2000)) << frame << Screens{main, right} << main << QPoint(2500, 624);
        QTest::newRow("first start") << firstStart << frame << Screens{single} << single << QPoint(490, 312);
        QTest::newRow("first start on a primary that is not the first screen")
            << firstStart << frame << Screens{left, QRect(0, 30, 1920, 1020)} << QRect(0, 30, 1920, 1020)
            << QPoint(810, 340);
        QTest::newRow("bigger than the screen") << std::optional(QPoint(100, 100)) << QSize(1400, 1100)
                                                << Screens{underPanel} << underPanel << QPoint(0, 30);
        QTest::newRow("wider than the screen only") << std::optional(QPoint(100, 700)) << QSize(1400, 400)
                                                    << Screens{single} << single << QPoint(0, 624);
        QTest::newRow("first start, bigger than the screen")
            << firstStart << QSize(1400, 1100) << Screens{right, underPanel} << underPanel << QPoint(0, 30);
        QTest::newRow("no screen at all") << std::optional(QPoint(5000, 5000)) << frame << Screens{} << QRect()
                                          << QPoint(5000, 5000);
    }

    void placesTheFrameInsideAScreen() {
        QFETCH(std::optional<QPoint>, saved);
        QFETCH(QSize, frame);
        QFETCH(Screens, screens);
        QFETCH(QRect, primary);
        QFETCH(QPoint, expected);
        QCOMPARE(windowPlace(saved, frame, screens, primary), expected);
    }

    // The path the program takes from one run to the next: the first start
    // centres the window, closing records where the player moved it (keeping
    // the file's other options), and the next start puts it back there.
    void theNextStartPutsTheWindowWhereItWasClosed() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QRect area = primaryArea();
        QPoint moved;
        {
            PlacedGame first(dir.path());
            QCOMPARE(first.corner(), centredCorner(area, first.window.frameGeometry().size()));
            putFileText(optionsFile(dir.path()), "later.option=kept\n");
            moved = area.topLeft() + QPoint(23, 17);
            first.window.move(moved);
            QTRY_COMPARE(first.corner(), moved);
            first.window.close();
        }
        QCOMPARE(savedCorner(dir.path()), std::optional(moved));
        const QByteArray written = fileText(optionsFile(dir.path()));
        QVERIFY2(written.contains("later.option=kept\n"), written.constData());

        PlacedGame second(dir.path());
        QCOMPARE(second.corner(), moved);
    }

    // Before it is shown a window has no frame yet, so its first place rests
    // on an estimate; once shown it is centred by its real frame, even when
    // nothing else about it changes after the show.
    void theFirstShowCentresByTheRealFrame() {
        QWidget window;
        window.resize(200, 100);
        placeMainWindow(window, QString());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.frameGeometry().topLeft(), centredCorner(primaryArea(), window.frameGeometry().size()));
    }

    // A damaged file, a file that cannot be read or written, and no folder
    // at all each start as the first time and close without a word.
    void anUnusableOptionsFileStartsAsTheFirstTime() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString damaged = dir.filePath("damaged");
        QVERIFY(QDir().mkpath(damaged));
        putFileText(optionsFile(damaged), "window.x=abc\nwindow.y=\xFF\n");
        // A folder where the file should be: neither read nor replaced.
        const QString blocked = dir.filePath("blocked");
        QVERIFY(QDir().mkpath(optionsFile(blocked)));

        std::optional<QPoint> closedAt;
        for (const QString& folder : {damaged, blocked, QString()}) {
            PlacedGame game(folder);
            QCOMPARE(game.corner(), centredCorner(primaryArea(), game.window.frameGeometry().size()));
            if (folder == damaged) closedAt = game.corner();
            game.window.close();
        }
        // The damaged file was replaced by a good one; the folder in the way stays.
        QVERIFY(closedAt);
        QCOMPARE(savedCorner(damaged), closedAt);
        QVERIFY(QFileInfo(optionsFile(blocked)).isDir());
    }

    // A bigger board makes the window grow to the right and down: where it
    // still fits it stays put, where it would cross the screen's edge it is
    // pulled back just inside.
    void aGrowingWindowIsKeptInsideTheScreen() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        PlacedGame game(dir.path());
        const QRect area = primaryArea();
        const QSize beginner = game.window.frameGeometry().size();

        const QPoint roomy = area.topLeft() + QPoint(10, 10);
        game.window.move(roomy);
        QTRY_COMPARE(game.corner(), roomy);
        game.window.run([&game] { game.game.Expert_Click(); });
        QTRY_VERIFY(game.window.frameGeometry().width() > beginner.width());
        QCoreApplication::processEvents();
        QCOMPARE(game.corner(), roomy);

        game.window.run([&game] { game.game.Beginner_Click(); });
        QTRY_COMPARE(game.window.frameGeometry().size(), beginner);
        const QPoint nearTheEdge = area.bottomRight() + QPoint(1, 1) - QPoint(beginner.width(), beginner.height());
        game.window.move(nearTheEdge);
        QTRY_COMPARE(game.corner(), nearTheEdge);
        game.window.run([&game] { game.game.Expert_Click(); });
        QTRY_VERIFY(game.window.frameGeometry().width() > beginner.width());
        const QSize expert = game.window.frameGeometry().size();
        const QPoint pulledBack = area.bottomRight() + QPoint(1, 1) - QPoint(expert.width(), expert.height());
        QTRY_COMPARE(game.window.frameGeometry(), QRect(pulledBack, expert));
    }
};

}  // namespace
}  // namespace quarnel

int runWindowPlaceTests(int argc, char** argv) {
    quarnel::WindowPlaceTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "window_place_tests.moc"

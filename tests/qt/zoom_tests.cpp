// The zoom of the game area on the real window: the items of "Z&oom" and
// their keys, the window that grows with the multiple, the multiples the
// screen cannot hold, and the choice kept for the next start. That the zoomed
// picture is the 1x one magnified, and that clicks land on the cells at any
// zoom, is shown beside the screen factors in tests/desktop/scaling_tests.cpp.

#include "dialog_driver.h"
#include "input/main_form.h"
#include "qt_suites.h"
#include "running_game.h"
#include "storage/options_file.h"
#include "test_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"
#include "window_test_case.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace quarnel {
namespace {

using testing::DialogDriver;

// Room for Beginner at every zoom, and for Intermediate and Expert up to 3x.
constexpr ScreenSize kWideScreen{1920, 1080};

// The real game window on a screen of a given size, with its own settings
// folder and options folder (`optionsFolder`, shared between starts).
struct ZoomGame {
    QTemporaryDir settingsFolder;
    testing::TestPlatform platform{settingsFolder.path().toStdString()};
    frmQuarnel game{platform};
    MainWindow window{game, platform};

    ZoomGame(ScreenSize screen, const QString& optionsFolder = {}) {
        platform.setScreenSize(screen);
        platform.setUserSettingsFolder(optionsFolder.toStdString());
        game.templates = loadBuiltInSkins();
        window.run([this] { game.Form_Load(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ~ZoomGame() { testing::closeGameWindows(platform); }
    ZoomGame(const ZoomGame&) = delete;
    ZoomGame& operator=(const ZoomGame&) = delete;

    QAction* item(int zoom) { return window.action(game.menu.zoomItem(zoom)); }
    std::vector<int> offered() {
        std::vector<int> zooms;
        for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom)
            if (item(zoom)->isEnabled()) zooms.push_back(zoom);
        return zooms;
    }
    // The game area is the client area at the multiple, and the window holds it.
    void expectShownAt(int zoom) {
        QCOMPARE(game.options.zoom, zoom);
        QCOMPARE(window.board().zoom(), zoom);
        for (int other = kMinZoom; other <= kMaxZoom; ++other) QCOMPARE(item(other)->isChecked(), other == zoom);
        QCOMPARE(window.board().size(), QSize(game.ClientWidth, game.ClientHeight) * zoom);
        // The window takes the size with its next layout.
        QTRY_VERIFY(window.centralWidget()->geometry().size() == window.board().size() &&
                    window.width() == window.board().width() &&
                    window.height() == window.menuBar()->height() + window.board().height());
    }
};

QString optionsText(const QString& folder) {
    QFile file(QString::fromStdString(optionsFilePath(folder.toStdString())));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

class ZoomTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void theSubmenuHoldsFourMultiplesAsRadioItemsAndTwoSteps() {
        ZoomGame r(kWideScreen);
        const QList<QAction*> bar = r.window.menuBar()->actions();
        QCOMPARE(bar.last()->text(), QString("&Extras"));
        QMenu* zoom = nullptr;
        for (QAction* action : bar.last()->menu()->actions())
            if (action->menu() && action->text() == "Z&oom") zoom = action->menu();
        QVERIFY(zoom);

        const struct {
            const char* caption;
            MenuItem MainMenu::*item;
            Qt::Key access;
            QList<QKeySequence> shortcuts;
        } items[] = {
            {"&1\u00d7", &MainMenu::Zoom1, Qt::Key_1, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
            {"&2\u00d7", &MainMenu::Zoom2, Qt::Key_2, {}},
            {"&3\u00d7", &MainMenu::Zoom3, Qt::Key_3, {}},
            {"&4\u00d7", &MainMenu::Zoom4, Qt::Key_4, {}},
            {"-", nullptr, Qt::Key_unknown, {}},
            {"Zoom &In",
             &MainMenu::ZoomIn,
             Qt::Key_I,
             {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
            {"Zoom &Out", &MainMenu::ZoomOut, Qt::Key_O, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        };
        const QList<QAction*> actions = zoom->actions();
        QCOMPARE(actions.size(), int(std::size(items)));
        for (int i = 0; i < actions.size(); ++i) {
            const auto& expected = items[i];
            if (!expected.item) {
                QVERIFY(actions[i]->isSeparator());
                continue;
            }
            QCOMPARE(actions[i], r.window.action(r.game.menu.*expected.item));
            QCOMPARE(actions[i]->text(), QString::fromUtf8(expected.caption));
            QCOMPARE(QKeySequence::mnemonic(actions[i]->text()), QKeySequence(Qt::ALT | expected.access));
            QCOMPARE(actions[i]->shortcuts(), expected.shortcuts);
            // The multiples are one choice of four, drawn with radio marks.
            const bool multiple = i < 4;
            QCOMPARE(actions[i]->isCheckable(), multiple);
            QCOMPARE(actions[i]->actionGroup() && actions[i]->actionGroup()->isExclusive(), multiple);
        }
        r.expectShownAt(1);
    }

    // The keys as the player types them, through the window system's window.
    void theKeysStepThroughTheMultiplesAndTheItemsPickOne() {
        ZoomGame r(kWideScreen);
        QWindow* window = r.window.windowHandle();
        const std::vector<int> in = {2, 3, 4, 4};  // no step past 4x
        for (const int expected : in) {
            QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Plus));
            r.expectShownAt(expected);
        }
        QVERIFY(!r.window.action(r.game.menu.ZoomIn)->isEnabled());
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        r.expectShownAt(3);
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_0));
        r.expectShownAt(1);
        QVERIFY(!r.window.action(r.game.menu.ZoomOut)->isEnabled());
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Minus));
        r.expectShownAt(1);

        r.item(2)->trigger();
        r.expectShownAt(2);
        // The unshifted key of Plus zooms in too.
        QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Equal));
        r.expectShownAt(3);
        // A new board keeps the zoom; the window follows its size.
        r.window.action(r.game.menu.Intermediate)->trigger();
        r.expectShownAt(3);
        QCOMPARE(r.window.board().size(), QSize(280, 323) * 3);
    }

    // The screen test on the zoomed window: a multiple at which the window
    // would not fit is not offered, and choosing it anyway changes nothing.
    // A board chosen at a multiple that no longer fits for it drops the zoom
    // to the largest that does, without a message, unlike a board too large
    // for the screen at 1x.
    void aZoomThatDoesNotFitIsRefused() {
        // 2x Beginner is 304 x 390, 3x is 456 x 585; 2x Expert is 1008 wide.
        ZoomGame r(ScreenSize{1000, 500});
        DialogDriver noDialogs;
        QCOMPARE(r.offered(), std::vector<int>({1, 2}));
        r.window.run([&r] { r.game.Zoom3_Click(); });
        r.expectShownAt(1);
        r.item(2)->trigger();
        r.expectShownAt(2);
        QVERIFY(!r.window.action(r.game.menu.ZoomIn)->isEnabled());
        QTest::keySequence(r.window.windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
        r.window.run([&r] { r.game.ZoomIn_Click(); });
        r.expectShownAt(2);

        r.window.action(r.game.menu.Expert)->trigger();
        QVERIFY(r.game.menu.Expert.checked);
        r.expectShownAt(1);
        QCOMPARE(r.offered(), std::vector<int>({1}));
        r.window.action(r.game.menu.Beginner)->trigger();
        r.expectShownAt(1);
        QCOMPARE(r.offered(), std::vector<int>({1, 2}));
        QVERIFY2(noDialogs.finished(), noDialogs.report());
    }

    void theZoomIsRestoredAtTheNextStart() {
        QTemporaryDir options;
        QVERIFY(options.isValid());
        QFile file(QString::fromStdString(optionsFilePath(options.path().toStdString())));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("window.x=5\nwindow.y=6\ntheme=dark\n");
        file.close();
        {
            ZoomGame first(kWideScreen, options.path());
            first.expectShownAt(1);
            first.item(3)->trigger();
            first.expectShownAt(3);
        }
        // Kept at once, beside the options already there.
        QCOMPARE(optionsText(options.path()), QString("window.x=5\nwindow.y=6\nview.zoom=3\ntheme=dark\n"));
        {
            ZoomGame second(kWideScreen, options.path());
            second.expectShownAt(3);
        }
        // On a screen too small for 3x the start falls back to the largest
        // multiple that fits, without a word, and the choice stays for a
        // larger screen.
        {
            DialogDriver noDialogs;
            ZoomGame small(ScreenSize{1000, 500}, options.path());
            small.expectShownAt(2);
            QVERIFY2(noDialogs.finished(), noDialogs.report());
        }
        QVERIFY(optionsText(options.path()).contains("view.zoom=3\n"));
        {
            ZoomGame again(kWideScreen, options.path());
            again.expectShownAt(3);
        }
    }
};

}  // namespace
}  // namespace quarnel

int runZoomTests(int argc, char** argv) {
    quarnel::ZoomTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "zoom_tests.moc"

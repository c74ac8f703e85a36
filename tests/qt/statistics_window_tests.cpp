// The statistics window on screen: its frame and labels, its width with the
// hide option, its option menu, its close box and its life beside the game.

#include "analysis/qt/statistics_window.h"
#include "analysis/statistics.h"
#include "dialogs/qt/about_dialog.h"
#include "qt_suites.h"
#include "running_game.h"
#include "window_test_case.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>
#include <QtTest>

#include <algorithm>

namespace quarnel {
namespace {

using testing::RunningGame;

class StatisticsWindowTests : public testing::WindowTestCase {
    Q_OBJECT

private:
    static StatisticsWindow* open(RunningGame& r) {
        r.choose(r.game.menu.mnuStatistics);
        auto* window = r.windowOf<StatisticsWindow>(WindowId::Statistics);
        if (window && !QTest::qWaitForWindowExposed(window)) return nullptr;
        return window;
    }

    // The window as the core's outer width of 80 pixels asks: the time and
    // the clicks whole, none of the 3BV figures. It is that wide or wider,
    // as far as its labels grew to fit their texts.
    static bool showsLeftHalfOnly(const StatisticsWindow& window) {
        const int client = window.client()->width();
        const auto* rightHalf = window.client()->findChild<QLabel*>("lbl3BVTitle");
        return window.frameGeometry().width() >= 80 && client == window.width() &&
               client > window.valueLabel(3)->geometry().right() && client <= rightHalf->x();
    }
    // The window as 160 pixels ask: every label whole.
    static bool showsEverything(const StatisticsWindow& window) {
        const int client = window.client()->width();
        return window.frameGeometry().width() >= 160 && client == window.width() &&
               client > window.valueLabel(7)->geometry().right();
    }
    static bool showsCoreWidth(const StatisticsWindow& window, int outerWidth) {
        return outerWidth == 80 ? showsLeftHalfOnly(window) : showsEverything(window);
    }

    // Sets "&Hide 3BV until end" through its menu item.
    static void setHide(RunningGame& r, StatisticsWindow& window, bool hide) {
        if (window.hide3BVAction()->isChecked() != hide) window.hide3BVAction()->trigger();
        QCOMPARE(r.game.Statistics().mnuHide3BV.checked, hide);
    }

private slots:
    void createdHiddenAndShownByTheMenuItem() {
        RunningGame r;
        // The first board's refresh made the core window; nothing is on screen.
        QVERIFY(r.game.statisticsExists());
        QVERIFY(!r.platform.window(WindowId::Statistics));

        StatisticsWindow* window = open(r);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(r.window.action(r.game.menu.mnuStatistics)->isChecked());
        // It disables nothing.
        QVERIFY(r.window.isEnabled());
    }

    void toolWindowOfFixedSizeAtTheScreenCorner() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QString("Statistics"));
        const Qt::WindowFlags flags = window->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QCOMPARE(window->minimumSize(), window->maximumSize());
        // A tool window of the game window, which owns it; it goes on taking
        // input while a dialog disables the game window.
        QCOMPARE(window->parentWidget(), &r.window);
        QCOMPARE(window->windowHandle()->transientParent(), r.window.windowHandle());
        r.choose(r.game.menu.AboutQuarnel);
        QVERIFY(!r.window.isEnabled());
        QVERIFY(window->isEnabled());
        r.platform.closeWindow(WindowId::About);
        QVERIFY(r.window.isEnabled());
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(0, 0));
        // Once framed, the window takes the core's outer width without
        // waiting for the next refresh.
        QTRY_VERIFY(showsCoreWidth(*window, r.game.Statistics().outerWidth));
        QCOMPARE(window->client()->height(), StatisticsWindow::kClientHeight);
        QCOMPARE(window->client()->y(), window->menuBar()->height());
    }

    void labelsSitAtTheirPlacesWithBordersAndTooltips() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        const struct {
            const char* name;
            QRect geometry;
            const char* text;  // null: a value label, checked against the core
            const char* tooltip;
        } labels[] = {
            {"lblTimeTitle", {0, 0, 33, 17}, "Time:", ""},
            {"lblLeftTitle", {0, 16, 33, 17}, "Left:", ""},
            {"lblMiddleTitle", {0, 32, 33, 17}, "Middle:", ""},
            {"lblRightTitle", {0, 48, 33, 17}, "Right:", ""},
            {"lbl3BVTitle", {80, 0, 41, 17}, "3BV:", ""},
            {"lblSolvedTitle", {80, 16, 41, 17}, "Solved:", ""},
            {"lbl3BVSpeedTitle", {80, 32, 41, 17}, "3BV/s:", ""},
            {"lblEstTitle", {80, 48, 41, 17}, "Est:", ""},
            {"lblTime", {40, 0, 33, 17}, nullptr, "Time since game started"},
            {"lblLeftClicks", {40, 16, 33, 17}, nullptr, "Left click counter"},
            {"lblMiddleClicks", {40, 32, 33, 17}, nullptr, "Middle / both Left & Right click counter"},
            {"lblRightClicks", {40, 48, 33, 17}, nullptr, "Right click counter"},
            {"lbl3BV", {120, 0, 33, 17}, nullptr, "Bechtel's Board Benchmark Value"},
            {"lblSolved", {120, 16, 33, 17}, nullptr, "Amount of 3BV solved in current board"},
            {"lbl3BVSpeed", {120, 32, 33, 17}, nullptr, "Average 3BV cleared per second"},
            {"lblEst", {120, 48, 33, 17}, nullptr, "Estimated time with current 3BV speed"},
        };
        for (const auto& expected : labels) {
            auto* label = window->client()->findChild<QLabel*>(expected.name);
            QVERIFY2(label, expected.name);
            QCOMPARE(label->toolTip(), QString(expected.tooltip));
            // In their rows; a label too narrow for its text (or, for a value,
            // the widest it can show) grows, and the columns right of it
            // move as far.
            QCOMPARE(label->y(), expected.geometry.y());
            QCOMPARE(label->height(), expected.geometry.height());
            QVERIFY2(label->x() >= expected.geometry.x(), expected.name);
            QVERIFY2(label->width() >= expected.geometry.width(), expected.name);
            if (expected.geometry.x() == 0) QCOMPARE(label->x(), 0);
            if (expected.text) {
                QCOMPARE(label->text(), QString(expected.text));
                QCOMPARE(label->frameShape(), QFrame::NoFrame);
            } else {
                QCOMPARE(label->frameShape(), QFrame::Box);
                QCOMPARE(label->lineWidth(), 1);
                QCOMPARE(label->alignment(), Qt::AlignCenter);
            }
        }
        const frmStatistics& core = r.game.Statistics();
        const std::string frmStatistics::*texts[] = {
            &frmStatistics::lblTime, &frmStatistics::lblLeftClicks, &frmStatistics::lblMiddleClicks,
            &frmStatistics::lblRightClicks, &frmStatistics::lbl3BV, &frmStatistics::lblSolved,
            &frmStatistics::lbl3BVSpeed, &frmStatistics::lblEst,
        };
        for (int i = 0; i < 8; ++i)
            QCOMPARE(window->valueLabel(i)->text(), QString::fromStdString(core.*texts[i]));
        window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("statistics_window.png"));
        QVERIFY(r.game.counters.int3BV > 0);
        QCOMPARE(window->valueLabel(4)->text(), QString::number(r.game.counters.int3BV));
    }

    void labelsFollowClicksAndTheClock() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(0, 0));
        QCOMPARE(window->valueLabel(1)->text(), QString("1"));
        QTRY_VERIFY(r.game.gameClock.TimeTenths >= 3);
        QTRY_COMPARE(window->valueLabel(0)->text(), QString::fromStdString(r.game.Statistics().lblTime));
        QVERIFY(window->valueLabel(0)->text() != QString("0"));
        QCOMPARE(window->valueLabel(5)->text(), QString::number(r.game.counters.intSolved3BV));

        QTest::keyClick(&r.window, Qt::Key_F2);
        QCOMPARE(window->valueLabel(1)->text(), QString("0"));
        QCOMPARE(window->valueLabel(0)->text(), QString::fromStdString(r.game.Statistics().lblTime));
    }

    void hideOptionNarrowsTheWindowUntilTheGameEnds() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        // The outer width is the core's; the client takes what the frame leaves.
        setHide(r, *window, true);
        QVERIFY(window->hide3BVAction()->isChecked());
        QCOMPARE(r.game.Statistics().outerWidth, 80);
        QVERIFY(showsLeftHalfOnly(*window));
        // The right half, the 3BV figures, lies outside the narrow client.
        QVERIFY(window->valueLabel(4)->x() >= window->client()->width());
        const int narrow = window->frameGeometry().width();

        r.window.run([&r] {
            r.game.GameOver = true;
            r.game.Statistics().RefreshStats();
        });
        QVERIFY(showsEverything(*window));
        const int full = window->frameGeometry().width();
        r.window.run([&r] { r.game.New_Click(); });
        r.window.run([&r] { r.game.Statistics().RefreshStats(); });
        QCOMPARE(window->frameGeometry().width(), narrow);

        setHide(r, *window, false);
        QVERIFY(!window->hide3BVAction()->isChecked());
        QCOMPARE(window->frameGeometry().width(), full);
        window->grab().save(
            QDir(QCoreApplication::applicationDirPath()).filePath("statistics_window_full.png"));
        QVERIFY(r.game.Show3BV);
        // Shown with the 3BV visible: the game is marked.
        QVERIFY(r.game.Cheated);
    }

    void countUsefulItemRunsItsHandler() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        QCOMPARE(window->countUsefulAction()->text(), QString("&Only count useful clicks"));
        QCOMPARE(window->hide3BVAction()->text(), QString("&Hide 3BV until end"));
        const QList<QAction*> menus = window->menuBar()->actions();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.front()->text(), QString("&Options"));
        QVERIFY(window->countUsefulAction()->isCheckable());

        const bool before = r.game.ClickUseful;
        window->countUsefulAction()->trigger();
        QCOMPARE(static_cast<bool>(r.game.ClickUseful), !before);
        QCOMPARE(window->countUsefulAction()->isChecked(), !before);
        window->countUsefulAction()->trigger();
        QCOMPARE(static_cast<bool>(r.game.ClickUseful), before);
        QCOMPARE(window->countUsefulAction()->isChecked(), before);
    }

    void closeBoxUnchecksTheItemAndTheNextWindowIsNew() {
        RunningGame r;
        StatisticsWindow* first = open(r);
        QVERIFY(first);
        setHide(r, *first, false);
        first->move(200, 150);
        QPointer<StatisticsWindow> closed(first);
        // As the window system closes it when the close box is clicked.
        QVERIFY(first->windowHandle());
        first->windowHandle()->close();
        QVERIFY(!r.game.menu.mnuStatistics.checked);
        QVERIFY(!r.window.action(r.game.menu.mnuStatistics)->isChecked());
        QVERIFY(!r.platform.window(WindowId::Statistics));
        QTRY_VERIFY(!closed);

        // The next reference makes a new core window, with its load steps.
        StatisticsWindow* second = open(r);
        QVERIFY(second);
        QVERIFY(second->isVisible());
        QVERIFY(r.game.menu.mnuStatistics.checked);
        QCOMPARE(second->frameGeometry().topLeft(), QPoint(0, 0));
        QCOMPARE(second->hide3BVAction()->isChecked(), !r.game.Show3BV);
    }

    void showingItWithThe3BVVisibleMarksTheRunningGame_data() {
        QTest::addColumn<bool>("hide");
        QTest::newRow("3BV visible") << false;
        QTest::newRow("3BV hidden until the end") << true;
    }
    void showingItWithThe3BVVisibleMarksTheRunningGame() {
        QFETCH(bool, hide);
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        setHide(r, *window, hide);
        r.choose(r.game.menu.mnuStatistics);
        QVERIFY(!window->isVisible());
        // A fresh game with nothing that marks it, under way.
        r.deal({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}});
        QVERIFY(!r.game.Cheated);
        QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(0, 0));
        QVERIFY(r.game.Playing);
        QVERIFY(!r.game.Cheated);

        QCOMPARE(open(r), window);
        QCOMPARE(bool(r.game.Cheated), !hide);
        QTRY_VERIFY(showsCoreWidth(*window, hide ? 80 : 160));
        // The clock's refreshes keep to the same rule.
        QTRY_VERIFY(r.game.gameClock.TimeTenths > 2);
        QCOMPARE(bool(r.game.Cheated), !hide);

        // Closing the window unmarks nothing.
        window->windowHandle()->close();
        QVERIFY(!r.game.menu.mnuStatistics.checked);
        QTRY_VERIFY(r.game.gameClock.TimeTenths > 4);
        QCOMPARE(bool(r.game.Cheated), !hide);
        QVERIFY(r.game.Playing);
    }

    void theMenuItemHidesAndShowsTheSameWindow() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        window->move(200, 150);
        r.choose(r.game.menu.mnuStatistics);
        QVERIFY(!window->isVisible());
        QVERIFY(!r.window.action(r.game.menu.mnuStatistics)->isChecked());
        QCOMPARE(open(r), window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->frameGeometry().topLeft(), QPoint(200, 150));
    }

    // The separator is asked of the locale once, not at every tick: a change
    // of the system's locale, which Qt passes on to the game's window, is
    // what makes the figures take the new one.
    void figuresTakeTheSeparatorOfAChangedLocale() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        r.window.run([&] { r.game.Statistics().ShowTime(125, TimeShownBy::step); });
        QCOMPARE(window->valueLabel(0)->text(), QString("12.5"));

        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        r.window.run([&] { r.game.Statistics().ShowTime(126, TimeShownBy::tick); });
        QLocale::setDefault(saved);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(window->valueLabel(0)->text(), QString("12,6"));
        QCOMPARE(window->valueLabel(6)->text(), QString("0,0"));
    }

    void hiddenWhileTheMainWindowIsMinimised() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        r.window.showMinimized();
        QTRY_VERIFY(!window->isVisible());
        r.window.showNormal();
        QTRY_VERIFY(window->isVisible());
    }

    void staysUsableWhileADialogIsOpen() {
        RunningGame r;
        StatisticsWindow* window = open(r);
        QVERIFY(window);
        r.choose(r.game.menu.AboutQuarnel);
        auto* about = r.windowOf<AboutDialog>(WindowId::About);
        QVERIFY(about);
        QVERIFY(!r.window.isEnabled());
        QVERIFY(window->isEnabled());
        QVERIFY(window->menuBar()->isEnabled());
        about->close();
        QVERIFY(r.window.isEnabled());
    }
};

}  // namespace
}  // namespace quarnel

int runStatisticsWindowTests(int argc, char** argv) {
    quarnel::StatisticsWindowTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "statistics_window_tests.moc"

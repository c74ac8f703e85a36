// The replay viewer on the real windows: a game played in the main window
// and watched again ends in the same picture, pixel for pixel; the viewer's
// clock, speed, pause and slider; the pointer; and replay files written and
// read back, bad ones refused with their message.

#include "analysis/statistics.h"
#include "dialog_driver.h"
#include "input/replay_playback.h"
#include "qt_suites.h"
#include "running_game.h"
#include "storage/replay_file.h"
#include "view/qt/replay_files.h"
#include "view/qt/replay_viewer.h"
#include "window_test_case.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using quarnel::testing::DialogDriver;

namespace quarnel {
namespace {

class KeepLast final : public GameRecordSink {
public:
    void gameRecorded(const GameRecord& record) override { records.push_back(record); }
    std::vector<GameRecord> records;
};

QImage shot(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Empty when the pictures are the same, else where they first differ.
QString difference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return QString("size %1 x %2 against %3 x %4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    int differing = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && differing++ == 0) first = {x, y};
    if (differing == 0) return {};
    return QString("%1 pixels differ, the first at %2, %3").arg(differing).arg(first.x()).arg(first.y());
}

std::vector<std::uint8_t> bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return {data.begin(), data.end()};
}

bool putBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
}

// The statistics figures in the viewer's order.
std::array<std::string, ReplayViewer::kFigureCount> figuresOf(frmStatistics& s) {
    return {s.lblTime,       s.lbl3BV,         s.lblSolved,       s.lbl3BVSpeed,
            s.lblLeftClicks, s.lblRightClicks, s.lblMiddleClicks, s.lblEst};
}

// A game played in the main window on a Beginner board with mines at (0, 0),
// (2, 0), (0, 2) and (7, 7), the clock held and stepped by the test, every
// event recorded. The first click at (4, 4) opens all but (1, 0) and (0, 1).
struct PlayedGame : testing::RunningGame {
    KeepLast sink;
    GameRecord record;
    QImage endShot;
    std::array<std::string, ReplayViewer::kFigureCount> endFigures;

    explicit PlayedGame(bool won) {
        // No win here sets a best time, so no record dialog opens.
        game.bestTimes[0].time = game.bestTimes[1].time = game.bestTimes[2].time = 0;
        for (MenuItem* option : {&game.menu.Marks, &game.menu.AllowContinues, &game.menu.DebugCheat,
                                 &game.menu.mnuShowNumbers, &game.menu.Zeros})
            if (option->checked) choose(*option);
        if (!game.menu.Win98Skin.checked) choose(game.menu.Win98Skin);
        if (!game.menu.Beginner.checked) choose(game.menu.Beginner);
        platform.holdClock(36000.0);
        game.recorder.setSink(&sink);
        deal({{0, 0}, {2, 0}, {0, 2}, {7, 7}});

        click(Qt::RightButton, 0, 0);            // a flag before the first click
        if (!won) click(Qt::RightButton, 6, 6);  // a wrong one
        wait(300);
        click(Qt::LeftButton, 4, 4);
        wait(700);
        if (won) {
            click(Qt::LeftButton, 1, 0);
            wait(450);
            // The middle button on the 3 at (1, 1) with one flag: nothing opens.
            click(Qt::MiddleButton, 1, 1);
            wait(500);
            click(Qt::LeftButton, 0, 1);
            QVERIFY(game.WinGame);
        } else {
            click(Qt::LeftButton, 1, 0);
            wait(600);
            click(Qt::LeftButton, 2, 0);
            QVERIFY(game.GameOver);
        }
        game.recorder.setSink(nullptr);
        QCOMPARE(sink.records.size(), std::size_t{1});
        record = sink.records.back();
        QCOMPARE(record.outcome, won ? GameOutcome::won : GameOutcome::lost);
        endShot = shot(window.board());
        endFigures = figuresOf(game.Statistics());
    }

    void click(Qt::MouseButton button, int column, int row) {
        QTest::mouseClick(&window.board(), button, {}, cellCentre(column, row));
    }
    // The clock moves on, with the ticks its timer gives on the way.
    void wait(int ms) {
        for (int step = 0; step < ms; step += 100) {
            platform.advanceClock(0.1);
            window.run([this] { game.tmrTime_Timer(); });
        }
    }
};

// A viewer whose clock the test drives: `now` milliseconds.
struct DrivenViewer {
    std::int64_t now = 0;
    QPointer<ReplayViewer> viewer;

    DrivenViewer(const GameRecord& record, testing::RunningGame& running)
        : viewer(openReplayViewer(record, running.game, &running.window)) {
        viewer->setClock([this] { return now; });
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
    }
    ~DrivenViewer() {
        if (viewer) viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    DrivenViewer(const DrivenViewer&) = delete;
    DrivenViewer& operator=(const DrivenViewer&) = delete;

    ReplayViewer* operator->() const { return viewer; }
    // Frames of `step` milliseconds until the film stops.
    void playToEnd(int step = 40) {
        viewer->play();
        for (int frames = 0; viewer->playback().playing() && frames < 100000; ++frames) {
            now += step;
            viewer->frame();
        }
    }
};

}  // namespace

class ReplayViewerTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void theEndLooksAsInTheMainWindow_data() {
        QTest::addColumn<bool>("won");
        QTest::newRow("won") << true;
        QTest::newRow("lost") << false;
    }

    // Played frame by frame, the replay ends on the main window's last
    // picture, pixel for pixel, with its figures; the main window's game and
    // best times are as the game left them.
    void theEndLooksAsInTheMainWindow() {
        QFETCH(bool, won);
        PlayedGame played(won);
        const BestTimeRecords bestTimes = played.game.bestTimes;
        DrivenViewer viewer(played.record, played);
        viewer.playToEnd();

        QVERIFY(!viewer->frameTimerActive());
        QCOMPARE(viewer->playback().eventsPlayed(), played.record.events.size());
        const QString differs = difference(shot(viewer->board()), played.endShot);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        for (int i = 0; i < ReplayViewer::kFigureCount; ++i)
            QCOMPARE(viewer->figure(i)->text().toStdString(), played.endFigures[static_cast<std::size_t>(i)]);

        QVERIFY(difference(shot(played.window.board()), played.endShot).isEmpty());
        QCOMPARE(bool(played.game.WinGame), won);
        for (std::size_t level = 0; level < bestTimes.size(); ++level) {
            QCOMPARE(played.game.bestTimes[level].time, bestTimes[level].time);
            QCOMPARE(played.game.bestTimes[level].name, bestTimes[level].name);
        }
    }

    // The buttons and the speed box drive the film; only the viewer's clock
    // moves it, the paused time not counted; the slider follows.
    void theClockMovesTheFilmAtTheChosenSpeed() {
        PlayedGame played(true);
        DrivenViewer viewer(played.record, played);
        const std::int32_t first = viewer->playback().firstMs();
        QCOMPARE(viewer->speedBox()->count(), int(kReplaySpeeds.size()));
        QCOMPARE(viewer->speedBox()->currentText(), QString::fromUtf8("1\u00d7"));
        viewer->speedBox()->setCurrentIndex(3);
        QCOMPARE(viewer->speedBox()->currentText(), QString::fromUtf8("2\u00d7"));

        QTest::mouseClick(viewer->playButton(), Qt::LeftButton);
        QVERIFY(viewer->frameTimerActive());
        QCOMPARE(viewer->playButton()->text(), QString("&Pause"));
        viewer.now += 250;
        viewer->frame();
        QCOMPARE(viewer->playback().position(), first + 500);
        QCOMPARE(viewer->slider()->value(), first + 500);

        QTest::mouseClick(viewer->playButton(), Qt::LeftButton);
        QVERIFY(!viewer->frameTimerActive());
        QCOMPARE(viewer->playButton()->text(), QString("&Play"));
        viewer.now += 5000;
        viewer->frame();
        QCOMPARE(viewer->playback().position(), first + 500);

        // The frame timer itself reads the clock: the time set passes at 2x.
        QTest::mouseClick(viewer->playButton(), Qt::LeftButton);
        viewer.now += 300;
        QTRY_COMPARE(viewer->playback().position(), first + 1100);
        QVERIFY(viewer->playback().eventsPlayed() > 0);
        QCOMPARE(viewer->slider()->value(), first + 1100);

        // The handle held: the film waits at the time the watcher sets, and
        // plays on from there once it is let go.
        emit viewer->slider()->sliderPressed();
        QVERIFY(!viewer->frameTimerActive());
        viewer->slider()->setValue(first + 300);
        viewer.now += 1000;
        viewer->frame();
        QCOMPARE(viewer->playback().position(), first + 300);
        emit viewer->slider()->sliderReleased();
        QVERIFY(viewer->frameTimerActive());
        viewer.now += 100;
        viewer->frame();
        QCOMPARE(viewer->playback().position(), first + 500);
    }

    // The slider sets the film anywhere: back in time the board is made
    // anew, and shows what a viewer sent straight to that time shows.
    void theSliderShowsTheGameAsItStoodThen() {
        PlayedGame played(true);
        DrivenViewer there(played.record, played);
        const std::int32_t middle = played.record.events.back().ms - 600;  // before the last click
        there->slider()->setValue(there->slider()->maximum());
        QVERIFY(difference(shot(there->board()), played.endShot).isEmpty());
        there->slider()->setValue(middle);
        QCOMPARE(there->playback().position(), middle);
        QVERIFY(there->playback().generation() > 0);

        DrivenViewer straight(played.record, played);
        straight->slider()->setValue(middle);
        const QImage expected = shot(straight->board());
        QVERIFY(!difference(expected, played.endShot).isEmpty());
        const QString differs = difference(shot(there->board()), expected);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        QCOMPARE(there->figure(0)->text(), straight->figure(0)->text());
        QVERIFY(!there->playback().game().WinGame);
    }

    // The arrow's tip stands where the last event had the pointer, drawn
    // over the board: white inside its black outline.
    void thePointerIsDrawnWhereTheInputWas() {
        PlayedGame played(true);
        DrivenViewer viewer(played.record, played);
        // The first click's release, on the centre of (4, 4).
        std::int32_t at = 0;
        RecordedEvent release;
        for (const RecordedEvent& event : played.record.events)
            if (event.kind == InputKind::release && event.cell == cellIndex(4, 4)) {
                release = event;
                at = event.ms;
                break;
            }
        viewer->seek(at);
        const QRect cell = viewer->board().shownRect({BoardControlKind::Cell, cellIndex(4, 4)});
        const QPoint tip = cell.topLeft() + QPoint(int(release.x / kUnitsPerPixel), int(release.y / kUnitsPerPixel));
        QCOMPARE(tip, cell.topLeft() + QPoint(8, 8));
        QCOMPARE(viewer->pointer().tip(), std::optional<QPoint>(tip));
        const QImage area = shot(*viewer->pointer().parentWidget());
        QCOMPARE(area.pixel(tip), qRgb(0, 0, 0));
        QCOMPARE(area.pixel(tip + QPoint(1, 3)), qRgb(255, 255, 255));
        QCOMPARE(shot(viewer->board()).pixel(tip + QPoint(1, 3)), played.endShot.pixel(tip + QPoint(1, 3)));
    }

    // A dialog of the game disables the game's window, not the viewer; the
    // viewer goes with the window whose game lends it its pictures.
    void theViewerLivesBesideTheGamesWindow() {
        auto played = std::make_unique<PlayedGame>(false);
        QPointer<ReplayViewer> viewer = openReplayViewer(played->record, played->game, &played->window);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        played->platform.setWindowEnabled(WindowId::Main, false);
        QVERIFY(!played->window.isEnabled());
        QVERIFY(viewer->isEnabled());
        QVERIFY(viewer->playButton()->isEnabled());
        played->platform.setWindowEnabled(WindowId::Main, true);

        // A second and a third viewer of the same game each open a step down
        // and to the right of the one before, not over it.
        QPointer<ReplayViewer> second = openReplayViewer(played->record, played->game, &played->window);
        QPointer<ReplayViewer> third = openReplayViewer(played->record, played->game, &played->window);
        QVERIFY(QTest::qWaitForWindowExposed(third));
        QCOMPARE(second->pos(), viewer->pos() + QPoint(24, 24));
        QCOMPARE(third->pos(), viewer->pos() + QPoint(48, 48));

        viewer->seek(viewer->playback().lastMs());
        played.reset();
        QVERIFY(viewer.isNull());
        QVERIFY(second.isNull());
        QVERIFY(third.isNull());
    }

    void aBadFileIsRefusedWithItsReason_data() {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a replay") << 0 << "This is not a replay file.";
        QTest::newRow("cut short") << 1 << "The replay file is cut short.";
        QTest::newRow("newer version") << 2 << "The replay file was written by a newer version of the game.";
    }

    void aBadFileIsRefusedWithItsReason() {
        QFETCH(int, damage);
        QFETCH(QString, reason);
        PlayedGame played(false);
        QTemporaryDir folder;
        std::vector<std::uint8_t> bytes = writeReplayFile(played.record);
        if (damage == 0) bytes.assign({'h', 'e', 'l', 'l', 'o'});
        if (damage == 1) bytes.resize(bytes.size() - 5);
        if (damage == 2) bytes[3] = kReplayFileVersion + 1;
        const QString path = folder.filePath("bad.qrv");
        QVERIFY(putBytes(path, bytes));

        ReplayViewer* viewer = nullptr;
        {
            DialogDriver dialogs;
            dialogs.fileDialog(path).messageBox(QMessageBox::Ok);
            viewer = importReplay(&played.window);
            QVERIFY2(dialogs.finished(), dialogs.report());
            QCOMPARE(dialogs.shown().at(0).nameFilters, QStringList{"Quarnel Replay Files (*.qrv)"});
            QCOMPARE(dialogs.shown().at(1).text, path + " cannot be watched:\n" + reason);
            QCOMPARE(dialogs.shown().at(1).title, QString("Quarnel"));
            QCOMPARE(dialogs.shown().at(1).parent, &played.window);
        }
        QVERIFY(!viewer);
        for (QWidget* window : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<ReplayViewer*>(window));
        QVERIFY(difference(shot(played.window.board()), played.endShot).isEmpty());
    }

    // Export writes the record as the replay file (the extension added to a
    // name typed without one); import opens it, and it plays to the same end.
    void anExportedGameImportsAndPlaysToTheSameEnd() {
        PlayedGame played(true);
        QTemporaryDir folder;
        const QString path = folder.filePath("fastest.qrv");
        {
            DialogDriver dialogs;
            dialogs.fileDialog(folder.filePath("fastest"));
            QVERIFY(exportReplay(&played.window, played.record));
            QVERIFY2(dialogs.finished(), dialogs.report());
        }
        QVERIFY(bytesOf(path) == writeReplayFile(played.record));

        QPointer<ReplayViewer> viewer;
        {
            DialogDriver dialogs;
            dialogs.fileDialog(path);
            viewer = importReplay(&played.window);
            QVERIFY2(dialogs.finished(), dialogs.report());
        }
        QVERIFY(viewer);
        QVERIFY(writeReplayFile(viewer->playback().record()) == writeReplayFile(played.record));
        viewer->seek(viewer->playback().lastMs());
        const QString differs = difference(shot(viewer->board()), played.endShot);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        viewer->close();
    }

    void aFailedExportIsReported() {
        PlayedGame played(false);
        QTemporaryDir folder;
        const QString path = folder.filePath("no/such/folder/game.qrv");
        DialogDriver dialogs;
        dialogs.fileDialog(path).messageBox(QMessageBox::Ok);
        QVERIFY(!exportReplay(&played.window, played.record));
        QVERIFY2(dialogs.finished(), dialogs.report());
        QVERIFY(dialogs.shown().at(1).text.startsWith("The replay could not be saved to " + path + ":\n"));
        QVERIFY(!QFile::exists(path));
    }
};

}  // namespace quarnel

int runReplayViewerTests(int argc, char** argv) {
    quarnel::ReplayViewerTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "replay_viewer_tests.moc"

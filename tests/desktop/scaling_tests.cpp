// The game window under Qt's high-DPI scaling and the game's own zoom, and
// the windows' icon.
//
// A scale factor is fixed for the life of a process, so the test runs this
// same program again as a probe, once per factor and zoom: the probe starts
// the real game window under the offscreen platform with QT_SCALE_FACTOR set,
// chooses the zoom from its menu, saves the window's picture in device pixels
// and, when told where the board lies in it, clicks cells at their scaled
// centres and reports what happened. The test compares each picture with the
// one taken at a factor of 1 and no zoom, magnified by nearest neighbour.

#include "game_session.h"
#include "view/qt/desktop_integration.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

namespace quarnel {
namespace {

// Mines next to every cell the probe clicks, so each click uncovers a number
// and nothing else: a click that reached a neighbouring cell would show.
const std::initializer_list<std::pair<int, int>> kMines = {{1, 1}, {6, 1}, {1, 6}, {6, 6}, {4, 4}};
// Corners and a cell inside: a mapping that drifts shows at the far corner.
const std::vector<std::pair<int, int>> kClicks = {{0, 0}, {7, 0}, {0, 7}, {7, 7}, {3, 4}};
// Flagged before the picture is taken, so it holds flags and a changed counter.
const std::vector<std::pair<int, int>> kFlags = {{1, 1}, {6, 6}};

constexpr int kBoardLeft = 12;
constexpr int kBoardTop = 55;
constexpr int kCellSide = 16;

// The cells of the probe's board, in board pixels: the counters are left out
// once the clock runs.
QRect cells() { return QRect(kBoardLeft, kBoardTop, 8 * kCellSide, 8 * kCellSide); }

// ---- The probe ----------------------------------------------------------

struct PressSeen {
    BoardControlId target;
    float x = 0;
    float y = 0;
};

int runProbe(const QStringList& args) {
    // --probe <zoom> <picture.png> <facts.txt> [<board x> <board y>] (device pixels)
    const int zoom = args.value(0).toInt();
    const QString picturePath = args.value(1);
    const QString factsPath = args.value(2);
    const bool clicking = args.size() >= 5;

    desktop::GameSession session;
    if (!session.exposed) return 2;
    MainWindow& window = session.window;
    // As the player chooses it, before the board is played on.
    window.action(session.game.menu.zoomItem(zoom))->trigger();
    // The window takes its new size with its next layout.
    const QSize zoomed = window.board().widgetSizeFor(QSize(152, 195));
    if (session.game.options.zoom != zoom ||
        !QTest::qWaitFor([&] { return window.board().size() == zoomed && window.width() == zoomed.width(); }))
        return 2;
    session.deal(kMines);
    for (const auto& [column, row] : kFlags) session.clickCell(column, row, 2);

    QFile facts(factsPath);
    if (!facts.open(QIODevice::WriteOnly | QIODevice::Text)) return 2;
    QTextStream out(&facts);
    const QRect board(window.board().mapTo(&window, QPoint(0, 0)), window.board().size());
    out << "zoom " << session.game.options.zoom << "\n";
    out << "ratio " << window.devicePixelRatioF() << "\n";
    out << "menu " << window.menuBar()->geometry().bottom() + 1 << "\n";
    out << "board " << board.x() << ' ' << board.y() << ' ' << board.width() << ' ' << board.height() << "\n";
    if (!clicking) return session.picture().save(picturePath) ? 0 : 2;

    // Every press the board hands on, as the game receives it.
    std::vector<PressSeen> presses;
    BoardWidget& widget = window.board();
    const BoardWidget::MouseHandler forward = widget.mouseHandler();
    widget.setMouseHandler([&](const BoardMouseEvent& event) {
        if (event.action == BoardMouseAction::Press) presses.push_back({event.target, event.x, event.y});
        forward(event);
    });

    const QPointF origin(args.value(3).toDouble(), args.value(4).toDouble());
    const int scale = widget.wholeScale();
    const qreal ratio = window.devicePixelRatioF();
    for (const auto& [column, row] : kClicks) {
        std::set<std::pair<int, int>> before;
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 8; ++r)
                if (session.game.grids.Revealed(c, r)) before.insert({c, r});
        // The cell's centre, magnified, in the window's own units.
        const QPointF centre(kBoardLeft + kCellSide * column + kCellSide / 2,
                             kBoardTop + kCellSide * row + kCellSide / 2);
        const QPoint at = ((origin + centre * scale) / ratio).toPoint();
        presses.clear();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        out << "click " << column << ' ' << row << " at " << at.x() << ' ' << at.y() << " uncovered";
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 8; ++r)
                if (session.game.grids.Revealed(c, r) && !before.count({c, r})) out << ' ' << c << ' ' << r;
        out << " presses " << presses.size();
        for (const PressSeen& press : presses)
            out << " target " << int(press.target.kind) << ' ' << press.target.index << ' ' << press.x << ' '
                << press.y;
        out << "\n";
    }
    // The uncovered cells too must be the 1x picture magnified.
    return session.picture().save(picturePath) ? 0 : 2;
}

// ---- The test -----------------------------------------------------------

struct ProbeResult {
    QImage picture;
    int zoom = 0;
    qreal ratio = 0;
    int menuBottom = 0;
    QRect board;
    QStringList clicks;
};

// Every pixel repeated into a scale x scale block.
QImage magnify(const QImage& image, int scale) {
    QImage result(image.width() * scale, image.height() * scale, QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x) result.setPixel(x, y, image.pixel(x / scale, y / scale));
    return result;
}

// The first place where `part` lies in `whole` pixel for pixel.
std::optional<QPoint> find(const QImage& whole, const QImage& part) {
    for (int y = 0; y + part.height() <= whole.height(); ++y) {
        for (int x = 0; x + part.width() <= whole.width(); ++x) {
            bool same = true;
            for (int py = 0; same && py < part.height(); ++py) {
                const auto* a = reinterpret_cast<const QRgb*>(whole.constScanLine(y + py)) + x;
                const auto* b = reinterpret_cast<const QRgb*>(part.constScanLine(py));
                same = std::equal(b, b + part.width(), a);
            }
            if (same) return QPoint(x, y);
        }
    }
    return std::nullopt;
}

class ScalingTests : public QObject {
    Q_OBJECT

private:
    QTemporaryDir scratch_;
    QImage oneTimes_;        // the game area at a factor of 1
    QImage oneTimesCells_;   // its cells after the probe's clicks
    QString screenConfig_;   // the offscreen platform's screen

    ProbeResult probe(const QString& factor, int zoom, const QString& name, const QStringList& boardAt = {}) {
        ProbeResult result;
        const QString picture = scratch_.filePath(name + ".png");
        const QString facts = scratch_.filePath(name + ".txt");
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A screen of 1920 x 1080 device pixels, which holds the window at
        // every zoom tried here.
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + screenConfig_);
        environment.insert("QT_SCALE_FACTOR", factor);
        environment.remove("QT_SCREEN_SCALE_FACTORS");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      QStringList{"--probe", QString::number(zoom), picture, facts} + boardAt);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            qWarning("probe at %s failed with %d", qPrintable(factor), process.exitCode());
            return result;
        }
        result.picture = QImage(picture).convertToFormat(QImage::Format_RGB32);
        // Kept beside the test program for a look by eye.
        result.picture.save(QDir(QCoreApplication::applicationDirPath()).filePath("scaling-" + name + ".png"));
        QFile file(facts);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return result;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(' ');
            if (f[0] == "zoom") result.zoom = f[1].toInt();
            if (f[0] == "ratio") result.ratio = f[1].toDouble();
            if (f[0] == "menu") result.menuBottom = f[1].toInt();
            if (f[0] == "board") result.board = QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt());
            if (f[0] == "click") result.clicks << line;
        }
        return result;
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        screenConfig_ = scratch_.filePath("screen.json");
        QFile config(screenConfig_);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(R"({"screens": [{"name": "probe", "x": 0, "y": 0, "width": 1920, "height": 1080,)"
                     R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        config.close();
        const ProbeResult one = probe("1", 1, "1x");
        QVERIFY(!one.picture.isNull());
        QCOMPARE(one.ratio, 1.0);
        QCOMPARE(one.board.size(), QSize(152, 195));
        oneTimes_ = one.picture.copy(one.board);
        const QPoint board = one.board.topLeft();
        const ProbeResult clicked =
            probe("1", 1, "1x-clicks", {QString::number(board.x()), QString::number(board.y())});
        QVERIFY(!clicked.picture.isNull());
        oneTimesCells_ = clicked.picture.copy(cells().translated(board));
    }

    // The windows' icon comes at every size the icon theme is given, each
    // drawn for its size rather than resampled from another.
    void programIconHasEveryThemeSize() {
        const QIcon icon = programIcon();
        QCOMPARE(icon.availableSizes(),
                 QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
        for (const QSize& size : icon.availableSizes()) {
            const QImage shown = icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage file = QImage(QString(":/icon/hicolor/%1x%1/apps/quarnel.png").arg(size.width()))
                                    .convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), size);
            QVERIFY(shown == file);
        }
    }

    // The zoom multiplies the screen's whole scale; the mouse is mapped back
    // by both.
    void gameAreaIsTheOneTimesPictureMagnified_data() {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("multiple");
        QTest::newRow("2") << "2" << 1 << 2;
        QTest::newRow("3") << "3" << 1 << 3;
        QTest::newRow("1.5 rounds up") << "1.5" << 1 << 2;
        QTest::newRow("1.25 rounds down") << "1.25" << 1 << 1;
        QTest::newRow("2.75 rounds up") << "2.75" << 1 << 3;
        QTest::newRow("zoom 2") << "1" << 2 << 2;
        QTest::newRow("zoom 3") << "1" << 3 << 3;
        QTest::newRow("zoom 4") << "1" << 4 << 4;
        QTest::newRow("zoom 2 at 2") << "2" << 2 << 4;
        QTest::newRow("zoom 3 at 1.5") << "1.5" << 3 << 6;
    }
    void gameAreaIsTheOneTimesPictureMagnified() {
        QFETCH(QString, factor);
        QFETCH(int, zoom);
        QFETCH(int, multiple);
        const QString name = QString(factor).replace('.', '_') + "x-zoom" + QString::number(zoom);
        const ProbeResult shot = probe(factor, zoom, name);
        QVERIFY(!shot.picture.isNull());
        QCOMPARE(shot.ratio, factor.toDouble());
        QCOMPARE(shot.zoom, zoom);

        // Frame, counters, face and cells: all of it, pixel for pixel, just
        // below the menu bar.
        const std::optional<QPoint> at = find(shot.picture, magnify(oneTimes_, multiple));
        QVERIFY2(at, "the magnified game area is nowhere in the window's picture");
        const qreal menuBottom = shot.menuBottom * shot.ratio;
        QVERIFY2(at->y() >= std::floor(menuBottom) && at->y() <= std::ceil(menuBottom),
                 qPrintable(QString("game area at %1, menu bar ends at %2").arg(at->y()).arg(menuBottom)));

        // Clicks at the magnified centres of cells reach those cells, with
        // positions in units of 1/15 of a board pixel.
        const QStringList boardAt{QString::number(at->x()), QString::number(at->y())};
        const ProbeResult clicked = probe(factor, zoom, name + "-clicks", boardAt);
        QCOMPARE(clicked.clicks.size(), qsizetype(kClicks.size()));
        for (std::size_t i = 0; i < kClicks.size(); ++i) {
            const auto [column, row] = kClicks[i];
            const QStringList f = clicked.clicks[i].split(' ');
            // click c r at X Y uncovered c r presses 1 target kind index x y
            QCOMPARE(f.mid(0, 3), QStringList({"click", QString::number(column), QString::number(row)}));
            const QPoint logical(f[4].toInt(), f[5].toInt());
            QCOMPARE(f.mid(6, 3), QStringList({"uncovered", QString::number(column), QString::number(row)}));
            QCOMPARE(f.mid(9, 2), QStringList({"presses", "1"}));
            QCOMPARE(f[12].toInt(), int(BoardControlKind::Cell));
            QCOMPARE(f[13].toInt(), cellIndex(column, row));
            // The board pixel under the device pixel the click landed on.
            const auto boardPixel = [&](int logicalCoordinate, int origin) {
                const int device = static_cast<int>(std::floor(logicalCoordinate * shot.ratio));
                return (device - origin) / multiple;
            };
            const int expectedX = (boardPixel(logical.x(), at->x()) - (kBoardLeft + kCellSide * column)) * 15;
            const int expectedY = (boardPixel(logical.y(), at->y()) - (kBoardTop + kCellSide * row)) * 15;
            QCOMPARE(f[14].toFloat(), float(expectedX));
            QCOMPARE(f[15].toFloat(), float(expectedY));
            // Within a board pixel of the centre.
            QVERIFY(expectedX >= 105 && expectedX <= 135 && expectedY >= 105 && expectedY <= 135);
        }
        const QImage cellsShown = clicked.picture.copy(
            QRect(*at + cells().topLeft() * multiple, cells().size() * multiple));
        QVERIFY2(cellsShown == magnify(oneTimesCells_, multiple),
                 "after the clicks, the cells differ from the 1x cells magnified");
    }
};

}  // namespace
}  // namespace quarnel

int main(int argc, char** argv) {
    if (argc >= 2 && QString(argv[1]) == "--probe") {
        quarnel::useWholeScreenScaleFactors();
        QApplication app(argc, argv);
        QStandardPaths::setTestModeEnabled(true);
        QStringList args = QCoreApplication::arguments().mid(2);
        return quarnel::runProbe(args);
    }
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    quarnel::ScalingTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "scaling_tests.moc"

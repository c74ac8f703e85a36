// Takes the README's pictures from the real windows under the offscreen
// platform: the main window in each built-in skin during a game, the
// statistics window, and each dialog, filled with the longest texts it can
// show where it has texts that change (so a cut text shows in the picture).
//
//     quarnel_screenshot_tool <folder>
//
// The game is dealt from a fixed list of mines and its clock is stopped at a
// fixed time, so the pictures change only when the program's look does. A
// window the program does not have yet is left out with a note.

#include "analysis/statistics.h"
#include "dialogs/qt/search_3bv_dialog.h"
#include "game_session.h"
#include "platform/qt/help_viewer.h"
#include "view/qt/desktop_integration.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace quarnel {
namespace {

constexpr int kColumns = 16;
constexpr int kRows = 16;
constexpr int kMines = 40;

// The same 40 mines on every run: a small linear congruential sequence, not
// the game's random source, which is seeded from the clock.
std::vector<std::pair<int, int>> fixedMines() {
    std::vector<std::pair<int, int>> mines;
    std::uint32_t state = 20240611u;
    while (static_cast<int>(mines.size()) < kMines) {
        state = state * 1664525u + 1013904223u;
        const int cell = static_cast<int>((state >> 8) % (kColumns * kRows));
        const std::pair<int, int> mine{cell / kRows, cell % kRows};
        if (std::find(mines.begin(), mines.end(), mine) == mines.end()) mines.push_back(mine);
    }
    return mines;
}

void dealFixed(desktop::GameSession& session) {
    const std::vector<std::pair<int, int>> mines = fixedMines();
    frmQuarnel& game = session.game;
    session.window.run([&] { testing::dealKnownMines(game, mines); });
}

// A game well under way: two blank regions opened, the mines around the
// first one flagged, and the clock stopped at 42.3 seconds.
void playSomeMoves(desktop::GameSession& session) {
    frmQuarnel& game = session.game;
    int opened = 0;
    for (int column = 0; column < kColumns && opened < 2; ++column) {
        for (int row = 0; row < kRows && opened < 2; ++row) {
            if (game.grids.Board(column, row) != 0 || game.grids.Revealed(column, row)) continue;
            session.clickCell(column, row, 1);
            ++opened;
            if (opened == 1) {
                for (int c = 0; c < kColumns; ++c)
                    for (int r = 0; r < kRows; ++r) {
                        if (game.grids.Board(c, r) != 10 || game.grids.Flagged(c, r)) continue;
                        bool besideOpened = false;
                        for (int dc = -1; dc <= 1; ++dc)
                            for (int dr = -1; dr <= 1; ++dr) {
                                const int nc = c + dc;
                                const int nr = r + dr;
                                // The ring outside the board counts as revealed.
                                if (nc < 0 || nr < 0 || nc >= kColumns || nr >= kRows) continue;
                                besideOpened = besideOpened || game.grids.Revealed(nc, nr);
                            }
                        if (besideOpened && (c + r) % 2 == 0) session.clickCell(c, r, 2);
                    }
            }
        }
    }
    session.window.run([&] {
        game.controls.tmrTime.enabled = false;
        game.gameClock.TimeTenths = 423;
        game.ShowTime();
    });
}

bool save(QWidget* window, const QDir& folder, const QString& name) {
    QCoreApplication::processEvents();
    const QString path = folder.filePath(name);
    if (!window->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("wrote %s\n", qPrintable(path));
    return true;
}

// Opens a dialog by its command, takes its picture and closes it again.
bool saveDialog(desktop::GameSession& session, const QDir& folder, WindowId id, const std::function<void()>& open,
                const QString& name, const std::function<void(QWidget*)>& fill = {}) {
    session.window.run(open);
    QWidget* dialog = session.platform.window(id);
    if (!dialog || !dialog->isVisible()) {
        std::fprintf(stderr, "the dialog for %s did not open\n", qPrintable(name));
        session.window.run([&] { session.game.DialogClosed(); });
        return false;
    }
    if (fill) fill(dialog);
    const bool saved = save(dialog, folder, name);
    session.platform.closeWindow(id);
    return saved;
}

int takePictures(const QDir& folder) {
    desktop::GameSession session;
    if (!session.exposed) return 1;
    frmQuarnel& game = session.game;
    session.window.run([&] { game.Intermediate_Click(); });
    bool ok = true;

    const struct {
        void (frmQuarnel::*select)();
        const char* name;
    } skins[] = {
        {&frmQuarnel::Win98Skin_Click, "win98"},
        {&frmQuarnel::Win95Skin_Click, "win95"},
        {&frmQuarnel::BlackWhite_Click, "bw"},
    };
    for (const auto& skin : skins) {
        session.window.run([&] { (game.*skin.select)(); });
        dealFixed(session);
        playSomeMoves(session);
        ok = save(&session.window, folder, QString("screenshot-%1.png").arg(skin.name)) && ok;
    }

    // The companion windows, over the game in the Win 98 skin.
    session.window.run([&] { game.Win98Skin_Click(); });
    dealFixed(session);
    playSomeMoves(session);
    if (!game.menu.mnuStatistics.checked) session.window.run([&] { game.mnuStatistics_Click(); });
    // With its 3BV half, which the window hides unless asked.
    if (game.Statistics().mnuHide3BV.checked) session.window.run([&] { game.Statistics().mnuHide3BV_Click(); });
    if (QWidget* statistics = session.platform.window(WindowId::Statistics); statistics && statistics->isVisible())
        ok = save(statistics, folder, "screenshot-statistics.png") && ok;
    else
        std::printf("no statistics window yet: screenshot-statistics.png left out\n");

    auto command = [&game](void (frmQuarnel::*click)()) { return [&game, click] { (game.*click)(); }; };
    ok = saveDialog(session, folder, WindowId::Search3BV, command(&frmQuarnel::Search3BV_Click),
                    "screenshot-3bv-search.png",
                    [](QWidget* dialog) {
                        // The widest status the search can end with.
                        qobject_cast<Search3BVDialog*>(dialog)->statusLabel()->setText(
                            "No board found matching search terms.\n999000 boards checked.\n"
                            "Average 3BV: 1600.00");
                    }) &&
         ok;

    // Every record at its longest: the clock's ceiling and a 31-character name.
    const std::int16_t times[] = {game.bestTimes[0].time, game.bestTimes[1].time, game.bestTimes[2].time};
    const std::string names[] = {game.bestTimes[0].name, game.bestTimes[1].name, game.bestTimes[2].name};
    const std::string longestName(31, 'W');
    game.bestTimes[0].time = game.bestTimes[1].time = game.bestTimes[2].time = 9999;
    game.bestTimes[0].name = game.bestTimes[1].name = game.bestTimes[2].name = longestName;
    ok = saveDialog(session, folder, WindowId::BestTimes, command(&frmQuarnel::BestTimes_Click),
                    "screenshot-best-times.png") &&
         ok;
    // The longest of the three messages, intermediate's, over the longest
    // name, as a record opens it; closing it opens "Best Times".
    session.window.run([&] { game.Intermediate_Click(); });
    ok = saveDialog(
             session, folder, WindowId::Congratulations,
             [&session] {
                 session.platform.setWindowEnabled(WindowId::Main, false);
                 session.platform.showWindow(WindowId::Congratulations);
             },
             "screenshot-congratulations.png") &&
         ok;
    game.bestTimes[0].time = times[0], game.bestTimes[1].time = times[1], game.bestTimes[2].time = times[2];
    game.bestTimes[0].name = names[0], game.bestTimes[1].name = names[1], game.bestTimes[2].name = names[2];
    session.platform.closeWindow(WindowId::BestTimes);

    ok = saveDialog(session, folder, WindowId::Custom, command(&frmQuarnel::Custom_Click), "screenshot-custom-field.png") &&
         ok;
    ok = saveDialog(session, folder, WindowId::About, command(&frmQuarnel::AboutQuarnel_Click), "screenshot-about.png") &&
         ok;
    ok = saveDialog(session, folder, WindowId::Skins, command(&frmQuarnel::Skins_Click), "screenshot-custom-skin.png") &&
         ok;

    // The help viewer at its contents, from the help file of the source tree.
    const QString help = QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath("../../src/assets/TOLVANE.HLP");
    if (HelpViewer* viewer = HelpViewer::open(QFileInfo(help).absoluteFilePath())) {
        ok = save(viewer, folder, "screenshot-help.png") && ok;
        viewer->close();
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace quarnel

int main(int argc, char** argv) {
    quarnel::useWholeScreenScaleFactors();
    QApplication app(argc, argv);
    QApplication::setApplicationName("quarnel");
    QApplication::setWindowIcon(quarnel::programIcon());
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "no folder %s\n", argv[1]);
        return 2;
    }
    return quarnel::takePictures(folder);
}

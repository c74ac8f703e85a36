#include "view/qt/window_factory.h"

#include "analysis/qt/history_window.h"
#include "analysis/qt/statistics_window.h"
#include "dialogs/qt/about_dialog.h"
#include "dialogs/qt/best_times_dialog.h"
#include "dialogs/qt/congratulations_dialog.h"
#include "dialogs/qt/custom_field_dialog.h"
#include "dialogs/qt/search_3bv_dialog.h"
#include "platform/qt/qt_platform.h"
#include "storage/qt/history_store.h"
#include "view/qt/custom_skin_dialog.h"
#include "view/qt/main_window.h"
#include "view/qt/replay_files.h"
#include "view/qt/replay_viewer.h"

namespace quarnel {

namespace {

// The history's Watch, Export and Import go to the replay viewer and the
// replay files. A game deleted meanwhile (by another copy of the program)
// is said to be gone rather than passed over.
void connectReplays(HistoryWindow& window, HistoryStore& store, const frmQuarnel& game, QtPlatform& platform,
                    MainWindow& main) {
    const auto stored = [&store, &platform](qint64 id) {
        std::optional<GameRecord> record = store.game(id);
        if (!record) platform.messageBox("This game is no longer in the history.", MessageButtons::OK);
        return record;
    };
    QObject::connect(&window, &HistoryWindow::watchRequested, &main, [stored, &game, &main](qint64 id) {
        if (const std::optional<GameRecord> record = stored(id)) openReplayViewer(*record, game, &main);
    });
    QObject::connect(&window, &HistoryWindow::exportRequested, &window, [stored, &window](qint64 id) {
        if (const std::optional<GameRecord> record = stored(id)) exportReplay(&window, *record);
    });
    QObject::connect(&window, &HistoryWindow::importRequested, &window, [&window] { importReplay(&window); });
}

}  // namespace

QWidget* createWindow(WindowId id, frmQuarnel& game, QtPlatform& platform, MainWindow& main) {
    (void)game;
    (void)platform;
    (void)main;
    switch (id) {
    // Each window adds its case here.
    case WindowId::Skins:
        return new CustomSkinDialog(game, &main);
    case WindowId::Statistics:
        return new StatisticsWindow(game, platform, main);
    case WindowId::Custom:
        return new CustomFieldDialog(game, &main);
    case WindowId::About:
        return new AboutDialog(game, &main);
    case WindowId::Congratulations:
        return new CongratulationsDialog(game, &main);
    case WindowId::BestTimes:
        return new BestTimesDialog(game, &main);
    case WindowId::Search3BV:
        return new Search3BVDialog(game, &main);
    case WindowId::History: {
        if (!main.history()) return nullptr;
        auto* history = new HistoryWindow(*main.history(), platform.decimalSeparator(), &main);
        // Closed, it is gone: the next "History..." makes a new one.
        QObject::connect(history, &HistoryWindow::closed, &main,
                         [&platform] { platform.unregisterWindow(WindowId::History); });
        connectReplays(*history, *main.history(), game, platform, main);
        return history;
    }
    default:
        return nullptr;
    }
}

}  // namespace quarnel

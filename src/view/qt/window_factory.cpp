#include "view/qt/window_factory.h"

#include "analysis/qt/history_window.h"
#include "analysis/qt/statistics_window.h"
#include "dialogs/qt/about_dialog.h"
#include "dialogs/qt/best_times_dialog.h"
#include "dialogs/qt/congratulations_dialog.h"
#include "dialogs/qt/custom_field_dialog.h"
#include "dialogs/qt/search_3bv_dialog.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/custom_skin_dialog.h"
#include "view/qt/main_window.h"

namespace quarnel {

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
        return history;
    }
    default:
        return nullptr;
    }
}

}  // namespace quarnel

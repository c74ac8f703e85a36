#include "running_game.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace quarnel::testing {

void closeGameWindows(QtPlatform& platform) {
    constexpr WindowId kDialogs[] = {WindowId::Statistics, WindowId::Custom,          WindowId::Search3BV,
                                     WindowId::BestTimes,  WindowId::Congratulations, WindowId::About,
                                     WindowId::Skins,      WindowId::History};
    // Closing one window may open another ("Congratulations" opens "Best
    // Times" as it closes): a few rounds, until none is open.
    for (int round = 0; round < 4; ++round) {
        bool closedAny = false;
        for (const WindowId id : kDialogs) {
            QWidget* dialog = platform.window(id);
            if (!dialog || !dialog->isVisible()) continue;
            dialog->close();
            closedAny = true;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!closedAny) break;
    }
}

}  // namespace quarnel::testing

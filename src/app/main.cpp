// Quarnel: start-up of the program.

#include "input/main_form.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/settings_folder.h"
#include "storage/qt/history_database.h"
#include "storage/qt/history_store.h"
#include "storage/safe_file_write.h"
#include "view/qt/desktop_integration.h"
#include "view/qt/main_window.h"
#include "view/qt/replay_files.h"
#include "view/qt/skin_resources.h"
#include "view/qt/window_place.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // A save past "ulimit -f" must fail with its message, not end the game.
    quarnel::ignoreFileSizeSignal();
    quarnel::useWholeScreenScaleFactors();
    QApplication application(argc, argv);
    QApplication::setApplicationName("quarnel");
    // Ties the windows to the installed desktop entry (quarnel.desktop).
    QGuiApplication::setDesktopFileName("quarnel");
    QApplication::setWindowIcon(quarnel::programIcon());

    quarnel::QtPlatform platform;
    platform.setUserSettingsFolder(quarnel::userSettingsFolder().toStdString());
    // Every game that ends is written to the history as it ends. The store
    // outlives the game, whose closing records the game in play.
    quarnel::HistoryStore history(platform, quarnel::userHistoryFolder());
    quarnel::frmQuarnel game(platform);
    game.recorder.setSink(&history);
    game.templates = quarnel::loadBuiltInSkins();
    quarnel::MainWindow window(game, platform);
    window.setHistory(&history);

    // The window's place is the user's own, whichever copy of the program
    // runs, so it is kept in the user's folder, not beside the settings.
    const QString optionsFolder = quarnel::userSettingsFolder();
    bool unloaded = false;
    window.onClose = [&game, &window, &optionsFolder, &unloaded] {
        unloaded = true;
        quarnel::saveMainWindowPlace(window, optionsFolder);
        game.Form_Unload();
    };
    // A logout, Ctrl+C or a closed terminal closes the game as its close box
    // does; so does the end of the desktop session.
    const auto quit = [&platform, &window] {
        quarnel::closeGameForQuit(platform, window, [] { QCoreApplication::quit(); });
    };
    quarnel::QuitSignals quitSignals(quit);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &window, quit);
    // Whatever else ends the event loop, the settings are still saved.
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &window, [&window, &unloaded] {
        if (!unloaded) window.onClose();
    });
    // Placed before the load handler, which shows the window: the window
    // system then takes the place with the window's first appearance.
    quarnel::placeMainWindow(window, optionsFolder);
    window.run([&game] { game.Form_Load(); });
    window.show();
    // "quarnel game.qrv": each file named opens in a viewer beside the game,
    // which starts as always; a file that is no replay is refused with a
    // message. Qt has taken its own options out of the list by now.
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        quarnel::openReplayFile(arguments[i].toStdString(), game, &window);
    return QApplication::exec();
}

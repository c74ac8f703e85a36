// Quarnel: start-up of the program.

#include <QApplication>

#include "engine/board.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/settings_folder.h"
#include "view/qt/desktop_integration.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"
#include "view/qt/window_place.h"

int main(int argc, char* argv[]) {
    quarnel::useWholeScreenScaleFactors();
    QApplication application(argc, argv);
    QApplication::setApplicationName("quarnel");
    // Ties the windows to the installed desktop entry (quarnel.desktop).
    QGuiApplication::setDesktopFileName("quarnel");
    QApplication::setWindowIcon(quarnel::programIcon());

    quarnel::QtPlatform platform;
    quarnel::frmQuarnel game(platform);
    game.templates = quarnel::loadBuiltInSkins();
    quarnel::MainWindow window(game, platform);

    // The window's place is the user's own, whichever copy of the program
    // runs, so it is kept in the user's folder, not beside the settings.
    const QString optionsFolder = quarnel::userSettingsFolder();
    window.onClose = [&game, &window, &optionsFolder] {
        quarnel::saveMainWindowPlace(window, optionsFolder);
        game.Form_Unload();
    };
    // Placed before the load handler, which shows the window: the window
    // system then takes the place with the window's first appearance.
    quarnel::placeMainWindow(window, optionsFolder);
    window.run([&game] { game.Form_Load(); });
    window.show();
    return QApplication::exec();
}

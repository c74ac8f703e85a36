// Quarnel: start-up of the program.

#include <QApplication>

#include "engine/board.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/desktop_integration.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"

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

    window.onClose = [&game] { game.Form_Unload(); };
    window.run([&game] { game.Form_Load(); });
    window.show();
    return QApplication::exec();
}

// Quarnel: start-up of the program.

#include <QApplication>
#include <QIcon>

#include "engine/board.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"
#include "view/qt/skin_resources.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("quarnel");
    QApplication::setWindowIcon(QIcon(":/icon/quarnel.xpm"));

    quarnel::QtPlatform platform;
    quarnel::frmQuarnel game(platform);
    game.templates = quarnel::loadBuiltInSkins();
    quarnel::MainWindow window(game, platform);

    window.run([&game] { game.Form_Load(); });
    window.show();
    return QApplication::exec();
}

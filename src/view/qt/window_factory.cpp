#include "view/qt/window_factory.h"

#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"

namespace quarnel {

QWidget* createWindow(WindowId id, frmQuarnel& game, QtPlatform& platform, MainWindow& main) {
    (void)game;
    (void)platform;
    (void)main;
    switch (id) {
    // Each window adds its case here.
    default:
        return nullptr;
    }
}

}  // namespace quarnel

#pragma once

#include "input/main_form.h"
#include "platform/platform.h"

#include <QWidget>

namespace quarnel {

class MainWindow;
class QtPlatform;

// Creates the widget of a window on its first reference; null for windows
// that have no widget of their own.
QWidget* createWindow(WindowId id, frmQuarnel& game, QtPlatform& platform, MainWindow& main);

}  // namespace quarnel

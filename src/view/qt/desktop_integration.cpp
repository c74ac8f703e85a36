/*
 * Sets Qt's rounding of screen scales and builds the program icon from pictures in the resources.
 */
#include "view/qt/desktop_integration.h"

#include <QGuiApplication>
#include <QString>

namespace quarnel {

void useWholeScreenScaleFactors() {
    // Round takes a factor of 1.5 to 2 and 1.25 to 1.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

QIcon programIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/icon/hicolor/%1x%1/apps/quarnel.png").arg(side), QSize(side, side));
    return icon;
}

}  // namespace quarnel

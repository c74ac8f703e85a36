#include "window_test_case.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace quarnel::testing {

namespace {

// Windows closed with WA_DeleteOnClose, and objects whose owners called
// deleteLater(), go only when deferred deletes are handled.
void flushDeferredDeletes() {
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void closeLeftoverWindows() {
    flushDeferredDeletes();
    QStringList left;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (!window->isVisible()) continue;
        left << QString("%1 \"%2\"").arg(window->metaObject()->className(), window->windowTitle());
        // Hidden, not closed: its close handler may refer to a game that
        // the test has already destroyed.
        window->hide();
    }
    flushDeferredDeletes();
    if (!left.isEmpty() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable("the test left windows open: " + left.join(", ")), __FILE__, __LINE__);
}

}  // namespace quarnel::testing

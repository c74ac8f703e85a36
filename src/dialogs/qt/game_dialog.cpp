#include "dialogs/qt/game_dialog.h"

#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

namespace quarnel {

// Owned by the main window, so the window manager keeps the dialog above it
// and out of the task bar; a title and a close box, and no maximise button
// on a window whose size is fixed.
GameDialog::GameDialog(frmQuarnel& game, QWidget* mainWindow, const QString& caption)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      game_(game),
      mainWindow_(mainWindow) {
    // The main window is disabled while a dialog is open, and Qt hands that
    // on to the windows it owns: this one takes input by its own state, and
    // must be enabled before its controls are made and given the focus.
    setEnabled(true);
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
}

void GameDialog::run(const std::function<void()>& procedure) {
    if (auto* main = qobject_cast<MainWindow*>(mainWindow_))
        main->run(procedure);
    else
        procedure();
    syncFromCore();
}

void GameDialog::showEvent(QShowEvent* event) {
    // The outer corner goes 500 and 1105 units of 1/15 pixel from the main
    // window's outer corner. A window that has not been shown has no frame
    // yet, and placing it by its frame would put its client area there
    // instead; its frame will be the one the main window has, so the client
    // area is placed that far inside.
    if (mainWindow_) {
        const QRect mainFrame = mainWindow_->frameGeometry();
        const QPoint frameInset = mainWindow_->geometry().topLeft() - mainFrame.topLeft();
        const QPoint corner = mainFrame.topLeft() + QPoint(500 / 15, 1105 / 15);
        if (frameGeometry() != geometry())
            move(corner);
        else
            setGeometry(QRect(corner + frameInset, size()));
    }
    QDialog::showEvent(event);
}

void GameDialog::keyPressEvent(QKeyEvent* event) {
    // Enter presses the button that has the focus, as Space does; in a text
    // box it is the box's own key.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
            button->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void GameDialog::finish() {
    if (finished_) return;
    finished_ = true;
    setProperty(kClosedProperty, true);
    run([this] {
        unload();
        if (enablesMainOnClose_) game_.DialogClosed();
    });
}

void GameDialog::done(int result) {
    finish();
    QDialog::done(result);
    close();
}

void GameDialog::closeEvent(QCloseEvent* event) {
    finish();
    QDialog::closeEvent(event);
}

}  // namespace quarnel

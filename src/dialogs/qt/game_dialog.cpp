#include "dialogs/qt/game_dialog.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"

namespace quarnel {

GameDialog::GameDialog(frmQuarnel& game, QWidget* mainWindow, const QString& caption)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      game_(game),
      mainWindow_(mainWindow) {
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
    // 500 and 1105 units of 1/15 pixel from the main window's corner.
    if (mainWindow_) move(mainWindow_->frameGeometry().topLeft() + QPoint(500 / 15, 1105 / 15));
    QDialog::showEvent(event);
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

#pragma once

#include "input/main_form.h"

#include <QDialog>

namespace quarnel {

// The common behaviour of the program's dialogs: shown without blocking,
// placed 33 1/3 pixels right of and 73 2/3 pixels below the main window's
// top-left corner, destroyed when closed; closing by any means (a button,
// Escape, the close box) first runs the dialog's own unload step and then
// enables the main window again.
class GameDialog : public QDialog {
    Q_OBJECT

public:
    GameDialog(frmQuarnel& game, QWidget* mainWindow, const QString& caption);

    // Runs a core procedure of this dialog or the main window, then brings
    // the main window's screen in line with the core.
    void run(const std::function<void()>& procedure);

protected:
    // The dialog's unload step, before the main window is enabled again.
    virtual void unload() {}
    // Refresh this dialog's widgets from its core object.
    virtual void syncFromCore() {}

    frmQuarnel& game() { return game_; }
    // For a dialog whose closing opens another one that keeps the main
    // window disabled: closing this one then leaves it disabled.
    void keepMainWindowDisabledOnClose() { enablesMainOnClose_ = false; }
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish();

    frmQuarnel& game_;
    QWidget* mainWindow_;
    bool finished_ = false;
    bool enablesMainOnClose_ = true;
};

}  // namespace quarnel

#pragma once

#include "dialogs/congratulations.h"
#include "dialogs/qt/game_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace quarnel {

// "Congratulations": the name of a new record's holder. Closing it opens
// "Best Times", which keeps the main window disabled until it closes itself.
class CongratulationsDialog : public GameDialog {
    Q_OBJECT

public:
    CongratulationsDialog(frmQuarnel& game, QWidget* mainWindow);

    frmCongratulations& core() { return core_; }
    QLabel* messageLabel() const { return message_; }
    QLineEdit* nameBox() const { return name_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void unload() override { core_.Form_Unload(); }
    void keyPressEvent(QKeyEvent* event) override;
    // The name box's key filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmCongratulations core_;
    QLabel* message_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace quarnel

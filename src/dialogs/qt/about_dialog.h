#pragma once

#include "dialogs/qt/game_dialog.h"

#include <QRect>

class QPushButton;

namespace quarnel {

// "About Quarnel": the program's icon, credits, contact and version, and an
// OK button that closes it.
class AboutDialog : public GameDialog {
    Q_OBJECT

public:
    AboutDialog(frmQuarnel& game, QWidget* mainWindow);

    QPushButton* okButton() const { return ok_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* ok_ = nullptr;
    QRect greyLine_;
    QRect lightLine_;
};

}  // namespace quarnel

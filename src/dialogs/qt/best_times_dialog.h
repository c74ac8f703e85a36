/*
 * Pairs a toolkit-free core, which holds the record texts and button actions, with the Qt widgets
 * that show them; syncFromCore carries the texts one way, from core to labels.
 */
#pragma once

#include "dialogs/best_times.h"
#include "dialogs/qt/game_dialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace quarnel {

// "Best Times": the three records, and "&Reset Scores".
class BestTimesDialog : public GameDialog {
    Q_OBJECT

public:
    BestTimesDialog(frmQuarnel& game, QWidget* mainWindow);

    frmBestTimes& core() { return core_; }
    QGroupBox* fastestFrame() const { return frame_; }
    // Row 0 Beginner, 1 Intermediate, 2 Expert.
    QLabel* timeLabel(int row) const { return times_[row]; }
    QLabel* nameLabel(int row) const { return names_[row]; }
    QPushButton* resetButton() const { return reset_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void syncFromCore() override;

private:
    // Keeps references to the game and its records, so the game must outlive this dialog.
    frmBestTimes core_;
    QGroupBox* frame_ = nullptr;
    QLabel* times_[3] = {};
    QLabel* names_[3] = {};
    QPushButton* reset_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace quarnel

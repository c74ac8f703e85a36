#pragma once

#include "dialogs/qt/label_fit.h"
#include "input/main_form.h"

#include <QMainWindow>

#include <array>
#include <optional>
#include <string>

class QAction;
class QLabel;

namespace quarnel {

class MainWindow;
class QtPlatform;

// The statistics window on screen: a small tool window beside the game that
// shows the core statistics object's label texts and option check marks. It
// disables nothing and keeps no figures of its own.
//
// The main window calls sync() after every core call, and syncFigures()
// after each clock tick, 40 times a second while a game runs; both only
// touch labels whose text differs from what they last showed.
class StatisticsWindow : public QMainWindow {
    Q_OBJECT

public:
    // The client area beside the menu bar, in pixels, as designed: the
    // labels may make it larger.
    static constexpr int kClientWidth = 154;
    static constexpr int kClientHeight = 66;

    StatisticsWindow(frmQuarnel& game, QtPlatform& platform, MainWindow& main);

    void sync();
    // The labels and the width alone: what a clock tick can change.
    void syncFigures();

    // For tests: the value labels in table order (time, left, middle, right,
    // 3BV, solved, 3BV/s, estimate) and the option actions.
    QLabel* valueLabel(int index) const { return values_[static_cast<std::size_t>(index)].label; }
    QAction* hide3BVAction() const { return hide3BV_; }
    QAction* countUsefulAction() const { return countUseful_; }
    QWidget* client() const { return client_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // The window manager's frame arrives after the window is shown, and with
    // it the client width that gives the core's outer width.
    void moveEvent(QMoveEvent* event) override;

private:
    struct ValueLabel {
        QLabel* label = nullptr;
        std::string frmStatistics::*text = nullptr;
        std::string shown;
    };

    QAction* addOption(QMenu* menu, const char* caption, void (frmStatistics::*handler)());
    void syncLabels(const frmStatistics& statistics);
    void applyWidth(int outerWidth);

    frmQuarnel& game_;
    QtPlatform& platform_;
    MainWindow& main_;
    QWidget* client_;
    std::optional<FitLayout> layout_;
    int clientHeight_ = kClientHeight;
    std::array<ValueLabel, 8> values_{};
    QAction* hide3BV_ = nullptr;
    QAction* countUseful_ = nullptr;
    int shownClientWidth_ = 0;
    int appliedOuterWidth_ = -1;
};

}  // namespace quarnel

#pragma once

#include "engine/game_record.h"
#include "input/replay_playback.h"
#include "view/qt/board_widget.h"
#include "view/qt/replay_pointer.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace quarnel {

// A window that plays one recorded game back: its own board, drawn by the
// board widget with the pictures of the skin in use, so every cell, counter
// and the face show as they did in the game; the recorded pointer over it;
// the statistics figures beside it; and below, play and pause, the speed and
// a slider over the game's time line.
//
// The game is the replay's own (ReplayPlayback), never the main window's:
// watching changes no game, best time or setting. The viewer's clock is an
// input too: a timer asks it every frame how much time has passed and moves
// the game on by that much times the speed.
class ReplayViewer : public QWidget {
    Q_OBJECT

public:
    // The record is copied. `look` (the main window's game) lends its
    // pictures and must outlive the viewer.
    ReplayViewer(const GameRecord& record, const Game& look);
    ~ReplayViewer() override;

    void play();
    void pause();
    // An index into kReplaySpeeds.
    void setSpeed(std::size_t index);
    void seek(std::int32_t ms);
    // What the frame timer runs: moves the game on by the time the clock
    // says has passed since the last frame.
    void frame();
    // Milliseconds of a steady clock; tests give one they drive.
    void setClock(std::function<std::int64_t()> clock);

    ReplayPlayback& playback() { return playback_; }
    BoardWidget& board() { return *board_; }
    ReplayPointer& pointer() { return *pointer_; }
    QPushButton* playButton() const { return playButton_; }
    QComboBox* speedBox() const { return speedBox_; }
    QSlider* slider() const { return slider_; }
    bool frameTimerActive() const { return frameTimer_.isActive(); }
    // The statistics figures in the order of kFigures: time, 3BV, solved,
    // 3BV/s, left, right, middle clicks, estimate.
    QLabel* figure(int index) const { return figures_[static_cast<std::size_t>(index)]; }
    static constexpr int kFigureCount = 8;

private:
    void buildBoard();
    void showState();

    GameRecord record_;
    ReplayPlayback playback_;
    unsigned boardGeneration_ = 0;
    QWidget* boardArea_;
    BoardWidget* board_ = nullptr;
    ReplayPointer* pointer_;
    std::array<QLabel*, kFigureCount> figures_{};
    std::array<std::string, kFigureCount> shownFigures_{};
    QPushButton* playButton_;
    QComboBox* speedBox_;
    QSlider* slider_;
    QLabel* positionLabel_;
    QTimer frameTimer_;
    std::function<std::int64_t()> clock_;
    std::int64_t lastFrame_ = 0;
    bool resumeAfterDrag_ = false;
};

// A viewer for `record`, shown beside `owner`'s window (a step down and to
// the right of any viewer already there), which is the window
// of `look`: the viewer goes when that window goes, and when it is closed.
// It is a window of its own, not the owner's child, so a dialog that
// disables the game's window leaves the viewer to be used.
ReplayViewer* openReplayViewer(const GameRecord& record, const Game& look, QWidget* owner);

}  // namespace quarnel

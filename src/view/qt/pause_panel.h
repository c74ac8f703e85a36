#pragma once

#include <QKeyEvent>
#include <QWidget>

#include <functional>

namespace quarnel {

// What lies over the board while the game is paused: a plain panel saying
// "Paused", so that nothing of the board can be studied meanwhile. Any key
// it receives, or a click on it, asks to resume. A click resumes as it ends,
// on its release: the whole click belongs to the panel, none of it to the
// cell the panel uncovers.
class PausePanel : public QWidget {
    Q_OBJECT

public:
    explicit PausePanel(QWidget* parent);

    void setOnResume(std::function<void()> resume) { onResume_ = std::move(resume); }
    // The caption is drawn this many times its normal size, with the board.
    void setScale(int scale);

    static constexpr const char* kCaption = "Paused";
    // Whether a key resumes the game: any key but a modifier held on its way
    // to a shortcut (Ctrl+Plus zooms even while paused), and no repeat of a
    // key held since before the pause.
    static bool resumesOn(const QKeyEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onResume_;
    int scale_ = 1;
};

}  // namespace quarnel

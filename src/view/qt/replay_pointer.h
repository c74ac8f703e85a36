#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

namespace quarnel {

// The recorded pointer, drawn over a replayed board: an arrow of the
// program's own, its tip on the point the recorded input had reached. The
// overlay lies over the board as a sibling, so a grab of the board itself
// shows the game alone, and it lets every mouse event through.
class ReplayPointer : public QWidget {
    Q_OBJECT

public:
    explicit ReplayPointer(QWidget* parent = nullptr);

    // In board pixels; none hides the arrow.
    void setTip(std::optional<QPoint> tip);
    std::optional<QPoint> tip() const { return tip_; }
    // The area the arrow covers with its tip at `tip`.
    static QRect arrowRect(QPoint tip);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QPoint> tip_;
};

}  // namespace quarnel

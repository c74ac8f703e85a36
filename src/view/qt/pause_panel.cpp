/*
 * Paints a caption on a plain ground and turns a finished click or an accepted key press into one
 * call of the resume callback. After the constructor it neither shows nor hides itself and keeps
 * no pause state, so that stays with its owner.
 */
#include "view/qt/pause_panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace quarnel {

namespace {

// The window's own background colour: the panel reads as the board taken
// away, not as a picture of its own.
const QColor kPanelColour(192, 192, 192);
const QColor kCaptionColour(0, 0, 0);
constexpr int kCaptionPixels = 14;

}  // namespace

PausePanel::PausePanel(QWidget* parent) : QWidget(parent) {
    // Qt won't erase the background first, so paintEvent must fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    hide();
}

void PausePanel::setScale(int scale) {
    if (scale == scale_) return;
    scale_ = scale;
    update();
}

void PausePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kPanelColour);
    QFont font = this->font();
    font.setBold(true);
    // At scale 2 the caption is 28 pixels high; Qt needs a size above zero, so the scale must be
    // at least 1.
    font.setPixelSize(kCaptionPixels * scale_);
    painter.setFont(font);
    painter.setPen(kCaptionColour);
    painter.drawText(rect(), Qt::AlignCenter, QString(kCaption));
}

void PausePanel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void PausePanel::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void PausePanel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (onResume_) onResume_();
}

bool PausePanel::resumesOn(const QKeyEvent& event) {
    const int key = event.key();
    const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
                          key == Qt::Key_AltGr || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
    return !modifier && !event.isAutoRepeat();
}

void PausePanel::keyPressEvent(QKeyEvent* event) {
    if (!resumesOn(*event)) {
        // The base class ignores the key, which lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (onResume_) onResume_();
}

}  // namespace quarnel

#include "view/qt/replay_pointer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>

namespace quarnel {

namespace {

// The classic arrow, tip at the origin, in board pixels: a white body with a
// black outline reads on the light cells and on the dark counters alike.
QPolygon arrowShape() {
    return QPolygon(
        {QPoint(0, 0), QPoint(0, 15), QPoint(4, 11), QPoint(7, 17), QPoint(9, 16), QPoint(6, 10), QPoint(11, 10)});
}

}  // namespace

ReplayPointer::ReplayPointer(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

QRect ReplayPointer::arrowRect(QPoint tip) {
    // One pixel more on every side for the outline's width.
    return arrowShape().boundingRect().translated(tip).adjusted(-1, -1, 1, 1);
}

void ReplayPointer::setTip(std::optional<QPoint> tip) {
    if (tip == tip_) return;
    if (tip_) update(arrowRect(*tip_));
    tip_ = tip;
    if (tip_) update(arrowRect(*tip_));
}

void ReplayPointer::paintEvent(QPaintEvent*) {
    if (!tip_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrowShape().translated(*tip_));
}

}  // namespace quarnel

#pragma once

// Where the main window stands on the desktop: it comes back where the player
// left it, and is never left partly off the screens. Everything is in Qt's
// device-independent pixels, so it holds at any scale factor.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace quarnel {

// The top-left corner for a window whose outer frame has size `frame`.
// `screens` are the screens' available areas (without panels and docks),
// `primary` the primary screen's.
//
// A saved corner is kept when the whole frame fits inside one screen's area;
// otherwise the frame is pulled inside the area of the screen it overlaps
// most (or, touching none, lies nearest), by as little as it takes. With no
// saved corner the frame is centred in the primary area. Along a side where
// the frame is bigger than the area, it goes to the area's top or left edge,
// so its title bar stays within reach.
QPoint windowPlace(const std::optional<QPoint>& saved, const QSize& frame, const QList<QRect>& screens,
                   const QRect& primary);

// Moves the not yet shown main window to where the options file in `folder`
// says it stood (or centres it), and keeps it on the screens from then on:
// once more when the window system has framed it and its real frame size is
// known, and whenever it grows (a bigger board) past a screen's edge. A
// window that still fits is never moved. An empty folder, or a file that
// cannot be read, counts as a first start.
void placeMainWindow(QWidget& window, const QString& folder);

// Records where the main window stands in the options file in `folder`,
// keeping the file's other options. A file that cannot be written is passed
// over: the position is only a convenience.
void saveMainWindowPlace(const QWidget& window, const QString& folder);

}  // namespace quarnel

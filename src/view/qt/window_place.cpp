#include "view/qt/window_place.h"

#include "storage/options_file.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace quarnel {

namespace {

// One side of the placement: the frame's start along it, kept inside the
// area's [start, start + length) when it fits, at the area's start when not.
int pulledInside(int wanted, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return areaStart;
    return std::clamp(wanted, areaStart, areaStart + areaLength - length);
}

QPoint pulledInside(const QPoint& wanted, const QSize& frame, const QRect& area) {
    return {pulledInside(wanted.x(), frame.width(), area.x(), area.width()),
            pulledInside(wanted.y(), frame.height(), area.y(), area.height())};
}

long long overlap(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
}

// Squared distance between two rectangles that do not meet (zero when they do).
long long gap(const QRect& a, const QRect& b) {
    const long long dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const long long dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx * dx + dy * dy;
}

const QRect& nearestArea(const QRect& frame, const QList<QRect>& screens) {
    const auto closer = [&frame](const QRect& a, const QRect& b) {
        const long long overlapA = overlap(frame, a);
        const long long overlapB = overlap(frame, b);
        if (overlapA != overlapB) return overlapA > overlapB;
        return gap(frame, a) < gap(frame, b);
    };
    return *std::min_element(screens.begin(), screens.end(), closer);
}

QList<QRect> availableAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas << screen->availableGeometry();
    return areas;
}

QRect primaryArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window's outer size. Until the window system has framed the window its
// frame is unknown and Qt reports none: a title bar over thin borders, as the
// style draws them, stands in for it until the window is framed.
QSize frameSize(const QWidget& window) {
    const QSize outer = window.frameGeometry().size();
    if (outer != window.size()) return outer;
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return window.size() + QSize(2 * border, titleBar + 2 * border);
}

QPoint placeFor(const QWidget& window, const std::optional<QPoint>& wanted) {
    return windowPlace(wanted, frameSize(window), availableAreas(), primaryArea());
}

// Moves a shown window only when it must move: every move is one the player
// sees.
void keepAt(QWidget& window, const std::optional<QPoint>& wanted) {
    const QPoint place = placeFor(window, wanted);
    if (place != window.frameGeometry().topLeft()) window.move(place);
}

// Watches the main window after it was placed. Until the window system has
// shown it, its size may still change (start-up lays it out for the stored
// board after placing it) and its frame is only an estimate, so every change
// places it anew where it was wanted; once it is on screen with its real
// frame, it is placed a last time, and from then on a window that grows (a
// bigger board) is only pulled back inside the screen it would leave.
class PlaceKeeper : public QObject {
public:
    PlaceKeeper(QWidget& window, std::optional<QPoint> wanted)
        : QObject(&window), window_(window), wanted_(wanted) {
        window.installEventFilter(this);
        watchWindowSystemWindow();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Show) {
                watchWindowSystemWindow();
            } else if (event->type() == QEvent::Resize && !window_.isMinimized()) {
                if (!onScreen_)
                    keepAt(window_, wanted_);
                else if (window_.isVisible())
                    keepAt(window_, window_.frameGeometry().topLeft());
            }
        } else if (event->type() == QEvent::Expose && !onScreen_) {
            onScreen_ = true;
            watched->removeEventFilter(this);
            keepAt(window_, wanted_);
        }
        return false;
    }

private:
    // The window system's window exists only once the window was shown (or
    // its native window was asked for).
    void watchWindowSystemWindow() {
        if (watching_ || onScreen_ || !window_.windowHandle()) return;
        window_.windowHandle()->installEventFilter(this);
        watching_ = true;
    }

    QWidget& window_;
    const std::optional<QPoint> wanted_;
    bool watching_ = false;
    bool onScreen_ = false;
};

}  // namespace

QPoint windowPlace(const std::optional<QPoint>& saved, const QSize& frame, const QList<QRect>& screens,
                   const QRect& primary) {
    if (!saved) {
        const QPoint centred(primary.x() + (primary.width() - frame.width()) / 2,
                             primary.y() + (primary.height() - frame.height()) / 2);
        return pulledInside(centred, frame, primary);
    }
    if (screens.isEmpty()) return *saved;
    const QRect wanted(*saved, frame);
    for (const QRect& area : screens)
        if (area.contains(wanted)) return *saved;
    return pulledInside(*saved, frame, nearestArea(wanted, screens));
}

void placeMainWindow(QWidget& window, const QString& folder) {
    const StoredOptions options = loadOptions(optionsFilePath(folder.toStdString()));
    std::optional<QPoint> saved;
    if (options.window) saved = QPoint(options.window->x, options.window->y);
    // The window takes its board's size only when its layout next runs.
    if (QLayout* layout = window.layout()) layout->activate();
    // Moved even to where it stands, so that the window system takes the
    // place from the program instead of choosing one itself.
    window.move(placeFor(window, saved));
    new PlaceKeeper(window, saved);
}

void saveMainWindowPlace(const QWidget& window, const QString& folder) {
    const std::string path = optionsFilePath(folder.toStdString());
    if (path.empty()) return;
    StoredOptions options = loadOptions(path);
    const QPoint corner = window.frameGeometry().topLeft();
    options.window = WindowPosition{corner.x(), corner.y()};
    saveOptions(path, options);
}

}  // namespace quarnel

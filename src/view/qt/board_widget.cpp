#include "view/qt/board_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace quarnel {

namespace {

const QColor kBackgroundColour(192, 192, 192);
constexpr float kUnitsPerPixel = 15.0f;

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int buttonCodes(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? 1 : 0) | (buttons.testFlag(Qt::RightButton) ? 2 : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? 4 : 0);
}

int shiftCodes(Qt::KeyboardModifiers modifiers) {
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

// The pixel under the pointer; positions can be fractional on scaled screens.
QPoint pixelAt(QPointF position) {
    return QPoint(static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y())));
}

BoardControlId counterId(CounterImage image) {
    return {BoardControlKind::Counter, static_cast<int>(image)};
}

bool samePieces(const std::vector<SurfacePiece>& a, const std::vector<SurfacePiece>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SurfacePiece& p, const SurfacePiece& q) {
        return p.picture == q.picture && p.x == q.x && p.y == q.y && p.width == q.width && p.height == q.height;
    });
}

}  // namespace

BoardWidget::BoardWidget(const frmQuarnel& form, QWidget* parent) : QWidget(parent), form_(form) {
    // Everything is painted here, background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves with no button held go to the image under the pointer too.
    setMouseTracking(true);

    images_.reserve(kMaxBoardSide * kMaxBoardSide + 10);
    addImage(form.imgLEDBack1, counterId(CounterImage::MinesBack));
    addImage(form.imgLEDBack2, counterId(CounterImage::TimeBack));
    for (int i = 0; i < 3; ++i) {
        addImage(form.imgMinesRemaining[i],
                 counterId(static_cast<CounterImage>(static_cast<int>(CounterImage::MinesDigit0) + i)));
        addImage(form.imgTime[i],
                 counterId(static_cast<CounterImage>(static_cast<int>(CounterImage::TimeDigit0) + i)));
    }
    addImage(form.imgStart, {BoardControlKind::Face, 0});
    addImage(form.imgA, {BoardControlKind::Marker, 0});
    for (int column = 0; column < kMaxBoardSide; ++column) {
        for (int row = 0; row < kMaxBoardSide; ++row) {
            const int index = cellIndex(column, row);
            addImage(form.imgCell[index], {BoardControlKind::Cell, index});
        }
    }
    surfaceGeneration_ = form.Surface.generation;
    surface_ = form.Surface.pieces;
    clientSize_ = QSize(form.ClientWidth, form.ClientHeight);
    sync();
    lastRepaintRects_.clear();
}

void BoardWidget::addImage(const ImageControl& control, BoardControlId id) {
    images_.push_back(Image{&control, id, Shown{}});
}

const BoardWidget::Image* BoardWidget::findImage(BoardControlId id) const {
    const auto found =
        std::find_if(images_.begin(), images_.end(), [id](const Image& image) { return image.id == id; });
    return found == images_.end() ? nullptr : &*found;
}

bool BoardWidget::syncSurface() {
    if (form_.Surface.generation == surfaceGeneration_) return false;
    surfaceGeneration_ = form_.Surface.generation;
    if (samePieces(form_.Surface.pieces, surface_)) return false;
    surface_ = form_.Surface.pieces;
    surfaceStale_ = true;
    return true;
}

void BoardWidget::sync() {
    lastRepaintRects_.clear();
    const QSize client(form_.ClientWidth, form_.ClientHeight);
    if (client != clientSize_) {
        clientSize_ = client;
        updateGeometry();
    }
    if (syncSurface()) {
        // The images lie above the surface, so this repaints them too.
        for (Image& image : images_) {
            const ImageControl& control = *image.control;
            image.shown = Shown{control.picture, control.visible, control.left, control.top};
        }
        lastRepaintRects_.push_back(rect());
        update();
        return;
    }
    const auto repaint = [this](const QRect& area) {
        if (area.isEmpty()) return;
        if (std::find(lastRepaintRects_.begin(), lastRepaintRects_.end(), area) != lastRepaintRects_.end()) return;
        lastRepaintRects_.push_back(area);
        update(area);
    };
    for (Image& image : images_) {
        const ImageControl& control = *image.control;
        Shown& shown = image.shown;
        if (control.picture == shown.picture && control.visible == shown.visible && control.left == shown.left &&
            control.top == shown.top) {
            continue;
        }
        const QRect before = shown.rect();
        shown = Shown{control.picture, control.visible, control.left, control.top};
        const QRect after = shown.rect();
        repaint(before);
        repaint(after);
    }
}

BoardControlId BoardWidget::controlAt(QPoint pixel) const {
    for (auto it = images_.rbegin(); it != images_.rend(); ++it) {
        if (it->control->enabled && it->shown.rect().contains(pixel)) return it->id;
    }
    return {};
}

QRect BoardWidget::shownRect(BoardControlId id) const {
    const Image* image = findImage(id);
    return image ? image->shown.rect() : QRect();
}

QSize BoardWidget::sizeHint() const { return clientSize_; }

void BoardWidget::renderSurface() {
    surfacePixmap_ = QPixmap(size());
    surfacePixmap_.fill(kBackgroundColour);
    QPainter painter(&surfacePixmap_);
    // Stretched frame pieces must keep their hard pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const SurfacePiece& piece : surface_) {
        if (!piece.picture || piece.width <= 0 || piece.height <= 0) continue;
        painter.drawPixmap(QRect(piece.x, piece.y, piece.width, piece.height), pixmaps_.pixmap(piece.picture));
    }
    surfaceStale_ = false;
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    if (surfaceStale_ || surfacePixmap_.size() != size()) renderSurface();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect();
    painter.drawPixmap(area, surfacePixmap_, area);
    for (const Image& image : images_) {
        const QRect shown = image.shown.rect();
        if (shown.isEmpty() || !shown.intersects(area)) continue;
        painter.drawPixmap(shown.topLeft(), pixmaps_.pixmap(image.shown.picture));
    }
}

void BoardWidget::mousePressEvent(QMouseEvent* event) { pressOrDoubleClick(event, BoardMouseAction::Press); }

void BoardWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    pressOrDoubleClick(event, BoardMouseAction::DoubleClick);
}

void BoardWidget::pressOrDoubleClick(QMouseEvent* event, BoardMouseAction action) {
    const int code = buttonCode(event->button());
    if (code == 0) return;
    // A button whose release went elsewhere (to a message box opened by a
    // handler, say) no longer holds the capture.
    heldButtons_ &= buttonCodes(event->buttons()) & ~code;
    if (heldButtons_ == 0) capture_ = controlAt(pixelAt(event->position()));
    heldButtons_ |= code;
    deliver(action, capture_, event->position(), code, event->modifiers());
}

void BoardWidget::mouseMoveEvent(QMouseEvent* event) {
    heldButtons_ &= buttonCodes(event->buttons());
    const BoardControlId target = heldButtons_ != 0 ? capture_ : controlAt(pixelAt(event->position()));
    deliver(BoardMouseAction::Move, target, event->position(), buttonCodes(event->buttons()), event->modifiers());
}

void BoardWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int code = buttonCode(event->button());
    if (code == 0) return;
    heldButtons_ &= buttonCodes(event->buttons()) | code;
    const BoardControlId target = heldButtons_ != 0 ? capture_ : controlAt(pixelAt(event->position()));
    heldButtons_ &= ~code;
    deliver(BoardMouseAction::Release, target, event->position(), code, event->modifiers());
}

void BoardWidget::deliver(BoardMouseAction action, BoardControlId target, QPointF position, int button,
                          Qt::KeyboardModifiers modifiers) {
    QPoint origin;
    if (target.kind != BoardControlKind::Background) {
        if (const Image* image = findImage(target)) origin = QPoint(image->shown.left, image->shown.top);
    }
    const QPoint pixel = pixelAt(position);
    BoardMouseEvent mouse;
    mouse.action = action;
    mouse.target = target;
    mouse.button = button;
    mouse.shift = shiftCodes(modifiers);
    mouse.x = static_cast<float>(pixel.x() - origin.x()) * kUnitsPerPixel;
    mouse.y = static_cast<float>(pixel.y() - origin.y()) * kUnitsPerPixel;
    if (mouseHandler_) mouseHandler_(mouse);
    sync();
}

}  // namespace quarnel

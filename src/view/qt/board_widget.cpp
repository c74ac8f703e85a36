#include "view/qt/board_widget.h"

#include "engine/frame_geometry.h"
#include "input/mouse_buttons.h"
#include "platform/hot_path.h"
#include "view/qt/board_accessible.h"
#include "view/qt/board_key_codes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

namespace quarnel {

namespace {

const QColor kBackgroundColour(192, 192, 192);
// No skin draws a cell in it, so the frame reads on every cell and in every
// built-in skin.
const QColor kHintColour(255, 0, 255);
constexpr int kHintFrameWidth = 2;

int buttonCode(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return kLeftButton;
    case Qt::RightButton:
        return kRightButton;
    case Qt::MiddleButton:
        return kMiddleButton;
    default:
        return 0;
    }
}

int buttonCodes(Qt::MouseButtons buttons) {
    return (buttons.testFlag(Qt::LeftButton) ? kLeftButton : 0) |
           (buttons.testFlag(Qt::RightButton) ? kRightButton : 0) |
           (buttons.testFlag(Qt::MiddleButton) ? kMiddleButton : 0);
}

// The whole multiple the board is drawn at for a device pixel ratio: the
// nearest, and never less than one.
int wholeScaleFor(qreal ratio) { return std::max(1, static_cast<int>(std::lround(ratio))); }

int floorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

// The picture with every pixel repeated into a scale x scale block: exactly
// what nearest-neighbour sampling at a whole multiple gives, without relying
// on how a paint engine rounds its sample positions.
QImage magnified(const QImage& image, int scale) {
    if (scale == 1) return image;
    QImage result(image.width() * scale, image.height() * scale, QImage::Format_RGB32);
    const std::size_t rowBytes = static_cast<std::size_t>(result.width()) * sizeof(QRgb);
    for (int y = 0; y < image.height(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        auto* first = reinterpret_cast<QRgb*>(result.scanLine(y * scale));
        for (int x = 0; x < image.width(); ++x) std::fill_n(first + x * scale, scale, source[x]);
        for (int repeat = 1; repeat < scale; ++repeat)
            std::memcpy(result.scanLine(y * scale + repeat), first, rowBytes);
    }
    return result;
}

BoardControlId counterId(CounterImage image) {
    return {BoardControlKind::Counter, static_cast<int>(image)};
}

// QRect's own are calls into the library; these run for every cell.
bool overlaps(const QRect& a, const QRect& b) {
    return !a.isEmpty() && !b.isEmpty() && a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
           b.top() <= a.bottom();
}

void unite(QRect& bounds, const QRect& area) {
    if (bounds.isEmpty()) {
        bounds = area;
        return;
    }
    bounds.setCoords(std::min(bounds.left(), area.left()), std::min(bounds.top(), area.top()),
                     std::max(bounds.right(), area.right()), std::max(bounds.bottom(), area.bottom()));
}

bool samePieces(const std::vector<SurfacePiece>& a, const std::vector<SurfacePiece>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SurfacePiece& p, const SurfacePiece& q) {
        return p.picture == q.picture && p.x == q.x && p.y == q.y && p.width == q.width && p.height == q.height;
    });
}

}  // namespace

// Cell images follow the ten others in images_, column by column.
constexpr int kFirstCellImage = 10;

BoardWidget::BoardWidget(Game& form, QWidget* parent) : QWidget(parent), form_(form) {
    // Everything is painted here, background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves with no button held go to the image under the pointer too.
    setMouseTracking(true);
    // The board keys come here: by click, and by Tab from the menu bar.
    setFocusPolicy(Qt::StrongFocus);
    installBoardAccessibility();

    images_.reserve(kMaxBoardSide * kMaxBoardSide + 10);
    addImage(form.controls.imgLEDBack1, counterId(CounterImage::MinesBack));
    addImage(form.controls.imgLEDBack2, counterId(CounterImage::TimeBack));
    for (int i = 0; i < 3; ++i) {
        addImage(form.controls.imgMinesRemaining[i],
                 counterId(static_cast<CounterImage>(static_cast<int>(CounterImage::MinesDigit0) + i)));
        addImage(form.controls.imgTime[i],
                 counterId(static_cast<CounterImage>(static_cast<int>(CounterImage::TimeDigit0) + i)));
    }
    addImage(form.controls.imgStart, {BoardControlKind::Face, 0});
    addImage(form.controls.imgA, {BoardControlKind::Marker, 0});
    Q_ASSERT(images_.size() == kFirstCellImage);
    for (int column = 0; column < kMaxBoardSide; ++column) {
        for (int row = 0; row < kMaxBoardSide; ++row) {
            const int index = cellIndex(column, row);
            addImage(form.controls.imgCell[index], {BoardControlKind::Cell, index});
        }
    }
    surfaceGeneration_ = form.Surface.generation;
    surface_ = form.Surface.pieces;
    clientSize_ = QSize(form.ClientWidth, form.ClientHeight);
    sync();
    lastRepaintRects_.clear();
    form.controlListener = this;
}

BoardWidget::~BoardWidget() {
    if (form_.controlListener == this) form_.controlListener = nullptr;
}

void BoardWidget::addImage(const ImageControl& control, BoardControlId id) {
    Image image{};
    image.control = &control;
    image.id = id;
    images_.push_back(image);
}

QUARNEL_HOT int BoardWidget::imagePosition(const ImageControl& control) const {
    const std::less_equal<const ImageControl*> notAfter;
    const ImageControl* firstCell = form_.controls.imgCell.data();
    if (notAfter(firstCell, &control) && !notAfter(firstCell + form_.controls.imgCell.size(), &control)) {
        const int index = static_cast<int>(&control - firstCell);
        const int column = indexColumn(index);
        const int row = indexRow(index);
        if (column >= kMaxBoardSide || row >= kMaxBoardSide) return -1;
        return kFirstCellImage + column * kMaxBoardSide + row;
    }
    for (int position = 0; position < kFirstCellImage; ++position)
        if (images_[static_cast<std::size_t>(position)].control == &control) return position;
    return -1;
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
    ++syncCount_;
    clearReported();
    lastRepaintRects_.clear();
    repaintBounds_ = QRect();
    const QSize client(form_.ClientWidth, form_.ClientHeight);
    if (client != clientSize_) {
        clientSize_ = client;
        updateGeometry();
    }
    if (form_.controls.HintCell != shownHint_) {
        askRepaint(hintRect());
        shownHint_ = form_.controls.HintCell;
        askRepaint(hintRect());
    }
    if (syncSurface()) {
        // The images lie above the surface, so this repaints them too.
        for (Image& image : images_) take(image);
        syncCursor();
        lastRepaintRects_.assign(1, rect());
        update();
        syncAccessible();
        return;
    }
    for (Image& image : images_)
        if (image.differs()) take(image);
    syncCursor();
    sendRepaints();
    syncAccessible();
}

void BoardWidget::syncCursor() {
    QRect place;
    if (keyCursor_ && keyCursor_->visible && keyCursor_->column >= 0 && keyCursor_->column < kMaxBoardSide &&
        keyCursor_->row >= 0 && keyCursor_->row < kMaxBoardSide) {
        place = images_[static_cast<std::size_t>(kFirstCellImage + keyCursor_->column * kMaxBoardSide +
                                                 keyCursor_->row)]
                    .rect;
    }
    if (place == cursorRect_) return;
    askRepaint(cursorRect_);
    askRepaint(place);
    cursorRect_ = place;
}

void BoardWidget::syncAccessible() { boardAccessibilityChanged(*this, true); }

QUARNEL_HOT void BoardWidget::syncReported() {
    lastRepaintRects_.clear();
    repaintBounds_ = QRect();
    for (const int position : reported_) {
        Image& image = images_[static_cast<std::size_t>(position)];
        image.reported = false;
        if (image.differs()) take(image);
    }
    reported_.clear();
    sendRepaints();
    // A tick changes the clock alone.
    boardAccessibilityChanged(*this, false);
}

QUARNEL_HOT void BoardWidget::imageChanged(const ImageControl& control) {
    const int position = imagePosition(control);
    if (position < 0) return;
    Image& image = images_[static_cast<std::size_t>(position)];
    if (image.reported) return;
    image.reported = true;
    reported_.push_back(position);
}

void BoardWidget::clearReported() {
    for (const int position : reported_) images_[static_cast<std::size_t>(position)].reported = false;
    reported_.clear();
}

QUARNEL_HOT void BoardWidget::take(Image& image) {
    const ImageControl& control = *image.control;
    const QRect before = image.rect;
    image.tile = tileOf(control.picture);
    image.visible = control.visible;
    image.left = control.left;
    image.top = control.top;
    const Picture* picture = image.picture();
    const bool onScreen = image.visible && picture && picture->width > 0 && picture->height > 0;
    image.rect = onScreen ? QRect(image.left, image.top, picture->width, picture->height) : QRect();
    if (image.id.kind == BoardControlKind::Cell) cellCoverStale_ = true;
    // A cell that changes its picture stays where it was.
    if (before != image.rect) askRepaint(before);
    askRepaint(image.rect);
}

QUARNEL_HOT const BoardWidget::Tile* BoardWidget::tileOf(const PictureRef& picture) {
    if (!picture) return nullptr;
    if (lastTile_ && lastTile_->picture == picture) return lastTile_;
    auto found = tiles_.find(picture.get());
    if (found == tiles_.end()) {
        if (tiles_.size() >= sweepTilesAt_) {
            dropUnusedTiles();
            sweepTilesAt_ = std::max<std::size_t>(64, tiles_.size() * 2);
        }
        auto tile = std::make_unique<Tile>();
        tile->picture = picture;
        tile->pixmap = pixmaps_.pixmap(picture);
        tile->opaque = !tile->pixmap.isNull() && !tile->pixmap.hasAlphaChannel();
        found = tiles_.emplace(picture.get(), std::move(tile)).first;
    }
    lastTile_ = found->second.get();
    return lastTile_;
}

void BoardWidget::dropUnusedTiles() {
    std::unordered_map<const Picture*, std::unique_ptr<Tile>> used;
    for (const Image& image : images_) {
        const auto found = tiles_.find(image.picture());
        if (found != tiles_.end()) used.emplace(found->first, std::move(found->second));
    }
    tiles_ = std::move(used);
    lastTile_ = nullptr;
}

QUARNEL_HOT void BoardWidget::askRepaint(const QRect& area) {
    if (area.isEmpty()) return;
    unite(repaintBounds_, area);
    // Past the limit only the bounds count: looking for repeats would cost
    // more than the one rectangle saves.
    if (lastRepaintRects_.size() > kListedRepaints) return;
    if (std::find(lastRepaintRects_.begin(), lastRepaintRects_.end(), area) != lastRepaintRects_.end()) return;
    lastRepaintRects_.push_back(area);
}

QUARNEL_HOT void BoardWidget::sendRepaints() {
    if (lastRepaintRects_.size() > kListedRepaints) {
        // One rectangle: a region of hundreds of cells would make every
        // picture drawn into it pay for clipping to them.
        lastRepaintRects_.assign(1, repaintBounds_);
    }
    for (const QRect& area : lastRepaintRects_) update(widgetRect(area));
}

BoardControlId BoardWidget::controlAt(QPoint pixel) const {
    for (auto it = images_.rbegin(); it != images_.rend(); ++it) {
        if (it->control->enabled && it->rect.contains(pixel)) return it->id;
    }
    return {};
}

QRect BoardWidget::shownRect(BoardControlId id) const {
    const Image* image = findImage(id);
    return image ? image->rect : QRect();
}

QSize BoardWidget::sizeHint() const { return widgetSizeFor(clientSize_); }

int BoardWidget::screenScale() const { return wholeScaleFor(devicePixelRatioF()); }

int BoardWidget::wholeScale() const { return screenScale() * zoom_; }

void BoardWidget::setZoom(int zoom) {
    if (zoom == zoom_) return;
    zoom_ = zoom;
    update();
}

QSize BoardWidget::widgetSizeFor(QSize client) const {
    const qreal ratio = devicePixelRatioF();
    const int scale = wholeScale();
    if (ratio == screenScale()) return client * zoom_;
    // Room for the board at the whole multiple, and for the part of a device
    // pixel it moves by to start on a whole device pixel.
    const auto side = [&](int pixels) { return static_cast<int>(std::ceil((pixels * scale + 1) / ratio)); };
    return QSize(side(client.width()), side(client.height()));
}

QPointF BoardWidget::boardOffset(QPointF widgetOrigin) {
    // Painting and the mouse reach the origin by different arithmetic; a
    // whole number give or take rounding noise must not move the board by a
    // device pixel in one of them only.
    constexpr qreal kNoise = 1e-6;
    const auto up = [](qreal origin) {
        const qreal offset = std::ceil(origin - kNoise) - origin;
        return offset > kNoise ? offset : 0.0;
    };
    return QPointF(up(widgetOrigin.x()), up(widgetOrigin.y()));
}

QPointF BoardWidget::screenBoardOffset() const {
    return boardOffset(QPointF(mapTo(window(), QPoint(0, 0))) * devicePixelRatioF());
}

QPoint BoardWidget::pixelAt(QPointF position) const {
    const qreal ratio = devicePixelRatioF();
    const QPointF device = position * ratio - screenBoardOffset();
    const int scale = wholeScale();
    // Device pixels first, then board pixels: a board pixel is a block of
    // whole device pixels, so every device pixel belongs to exactly one.
    const auto board = [scale](qreal d) { return floorDiv(static_cast<int>(std::floor(d)), scale); };
    return QPoint(board(device.x()), board(device.y()));
}

QRect BoardWidget::widgetRect(QRect board) const {
    const qreal ratio = devicePixelRatioF();
    const int scale = wholeScale();
    const QPointF offset = screenBoardOffset();
    if (ratio == scale && offset.isNull()) return board;
    const QRectF device(offset + QPointF(board.topLeft()) * scale, QSizeF(board.size()) * scale);
    const QRectF logical(device.topLeft() / ratio, device.size() / ratio);
    return logical.toAlignedRect();
}

QSize BoardWidget::boardExtent() const {
    const int scale = wholeScale();
    const qreal ratio = devicePixelRatioF();
    const auto side = [&](int logical) { return static_cast<int>(std::ceil(logical * ratio / scale)); };
    return QSize(side(width()), side(height()));
}

void BoardWidget::renderSurface(QSize extent) {
    surfaceImage_ = QImage(extent, QImage::Format_RGB32);
    surfaceImage_.fill(kBackgroundColour);
    QPainter painter(&surfaceImage_);
    // Stretched frame pieces must keep their hard pixel edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const SurfacePiece& piece : surface_) {
        if (!piece.picture || piece.width <= 0 || piece.height <= 0) continue;
        painter.drawPixmap(QRect(piece.x, piece.y, piece.width, piece.height), pixmaps_.pixmap(piece.picture));
    }
    surfaceStale_ = false;
}

void BoardWidget::findCellCover() {
    cellCoverStale_ = false;
    cellBounds_ = QRect();
    cellCover_ = QRect();
    bool tiled = true;
    int count = 0;
    QSize size;
    for (auto position = static_cast<std::size_t>(kFirstCellImage); position < images_.size(); ++position) {
        const Image& cell = images_[position];
        if (cell.rect.isEmpty()) continue;
        unite(cellBounds_, cell.rect);
        if (count == 0) size = cell.rect.size();
        tiled = tiled && cell.tile->opaque && cell.rect.size() == size;
        ++count;
    }
    if (count == 0 || !tiled) return;
    // Cells of one size that fill their bounds are a gapless tiling if each
    // lies on the grid of that size and no two share a place.
    const int columns = cellBounds_.width() / size.width();
    const int rows = cellBounds_.height() / size.height();
    if (columns * size.width() != cellBounds_.width() || rows * size.height() != cellBounds_.height() ||
        columns * rows != count) {
        return;
    }
    std::bitset<kMaxBoardSide * kMaxBoardSide> taken;
    for (auto position = static_cast<std::size_t>(kFirstCellImage); position < images_.size(); ++position) {
        const QRect& rect = images_[position].rect;
        if (rect.isEmpty()) continue;
        const int dx = rect.left() - cellBounds_.left();
        const int dy = rect.top() - cellBounds_.top();
        if (dx % size.width() != 0 || dy % size.height() != 0) return;
        const auto place = static_cast<std::size_t>((dx / size.width()) * rows + dy / size.height());
        if (taken[place]) return;
        taken[place] = true;
    }
    cellCover_ = cellBounds_;
}

const QPixmap& BoardWidget::rowOf(const Tile& tile) {
    if (tile.row.isNull()) {
        const QSize size = tile.pixmap.size();
        tile.row = QPixmap(size.width() * kMaxBoardSide, size.height());
        QPainter painter(&tile.row);
        for (int column = 0; column < kMaxBoardSide; ++column) painter.drawPixmap(column * size.width(), 0, tile.pixmap);
    }
    return tile.row;
}

void BoardWidget::paintCells(QPainter& painter, QRect area) {
    // Row by row, each run of neighbours that show the same opaque picture
    // is one copy from that picture's row: a copy of whole lines, where a
    // picture at a time would pay the paint engine's set-up 1,600 times.
    // (A tiled fill would do the same, but the paint engine hands large
    // fills to a pool of threads, whose wake-ups cost more than the fill.)
    const Tile* runTile = nullptr;
    QRect run;
    const auto endRun = [&] {
        if (!runTile) return;
        if (run.width() == runTile->pixmap.width())
            painter.drawPixmap(run.topLeft(), runTile->pixmap);
        else
            painter.drawPixmap(run.topLeft(), rowOf(*runTile), QRect(QPoint(0, 0), run.size()));
        runTile = nullptr;
    };
    for (int row = 0; row < kMaxBoardSide; ++row) {
        for (int column = 0; column < kMaxBoardSide; ++column) {
            const Image& cell = images_[static_cast<std::size_t>(kFirstCellImage + column * kMaxBoardSide + row)];
            if (!overlaps(cell.rect, area)) {
                endRun();
                continue;
            }
            if (cell.tile == runTile && cell.rect.top() == run.top() && cell.rect.left() == run.right() + 1) {
                run.setRight(cell.rect.right());
                continue;
            }
            endRun();
            if (cell.tile->opaque) {
                runTile = cell.tile;
                run = cell.rect;
            } else {
                painter.drawPixmap(cell.rect.topLeft(), cell.tile->pixmap);
            }
        }
        endRun();
    }
}

void BoardWidget::paintBoard(QPainter& painter, QRect area) {
    if (cellCoverStale_) findCellCover();
    // The surface, but not under the opaque cells: at most four bands round
    // them.
    const QRect cover = cellCover_ & area;
    if (cover.isEmpty()) {
        painter.drawImage(area.topLeft(), surfaceImage_, area);
    } else {
        const QRect bands[] = {
            QRect(QPoint(area.left(), area.top()), QPoint(area.right(), cover.top() - 1)),
            QRect(QPoint(area.left(), cover.bottom() + 1), QPoint(area.right(), area.bottom())),
            QRect(QPoint(area.left(), cover.top()), QPoint(cover.left() - 1, cover.bottom())),
            QRect(QPoint(cover.right() + 1, cover.top()), QPoint(area.right(), cover.bottom())),
        };
        for (const QRect& band : bands)
            if (!band.isEmpty()) painter.drawImage(band.topLeft(), surfaceImage_, band);
    }
    for (std::size_t position = 0; position < static_cast<std::size_t>(kFirstCellImage); ++position) {
        const Image& shown = images_[position];
        if (overlaps(shown.rect, area)) painter.drawPixmap(shown.rect.topLeft(), shown.tile->pixmap);
    }
    // A counter's digit repainted looks at no cell.
    if (overlaps(cellBounds_, area)) paintCells(painter, area);
    paintHint(painter, area);
    paintCursor(painter, area);
}

QRect BoardWidget::hintRect() const {
    if (shownHint_ < 0) return {};
    const int column = indexColumn(shownHint_);
    const int row = indexRow(shownHint_);
    if (column >= kMaxBoardSide || row >= kMaxBoardSide) return {};
    return images_[static_cast<std::size_t>(kFirstCellImage + column * kMaxBoardSide + row)].rect;
}

void BoardWidget::paintHint(QPainter& painter, QRect area) const {
    const QRect cell = hintRect();
    if (!overlaps(cell, area)) return;
    // Four bands inside the cell: hard pixel edges at any scale.
    const int w = kHintFrameWidth;
    painter.fillRect(QRect(cell.left(), cell.top(), cell.width(), w), kHintColour);
    painter.fillRect(QRect(cell.left(), cell.bottom() - w + 1, cell.width(), w), kHintColour);
    painter.fillRect(QRect(cell.left(), cell.top() + w, w, cell.height() - 2 * w), kHintColour);
    painter.fillRect(QRect(cell.right() - w + 1, cell.top() + w, w, cell.height() - 2 * w), kHintColour);
}

void BoardWidget::paintCursor(QPainter& painter, QRect area) const {
    if (!overlaps(cursorRect_, area)) return;
    // Black outside, white inside: one of the two stands out on any
    // picture, the black and white skin's included.
    const auto ring = [&painter](const QRect& r, const QColor& colour) {
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
    };
    ring(cursorRect_, Qt::black);
    ring(cursorRect_.adjusted(1, 1, -1, -1), Qt::white);
}

QImage BoardWidget::composed(QRect area) {
    QImage image(area.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.translate(-area.topLeft());
    paintBoard(painter, area);
    return image;
}

void BoardWidget::paintEvent(QPaintEvent* event) {
    ++paintCount_;
    const QSize extent = boardExtent();
    if (surfaceStale_ || surfaceImage_.size() != extent) renderSurface(extent);

    // The board is put together at its own size and magnified by a whole
    // multiple, then laid on whole device pixels: at any device pixel ratio
    // every picture pixel becomes the same square block, with no blur and
    // no seam where two pictures meet.
    QPainter painter(this);
    const QTransform toDevice = painter.deviceTransform();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    const QPointF offset = boardOffset(origin);
    const int scale = wholeScale();
    if (offset.isNull() && devicePixelRatioF() == 1.0 && scale == 1) {
        // One board pixel to one device pixel: the pictures go straight into
        // the window's buffer, with nothing put together first.
        const QRect area = event->rect() & QRect(QPoint(0, 0), surfaceImage_.size());
        paintBoard(painter, area);
        return;
    }
    if (!offset.isNull() || devicePixelRatioF() != screenScale()) painter.fillRect(event->rect(), kBackgroundColour);

    const QPoint boardOrigin = (origin + offset).toPoint();
    const QRect device = toDevice.mapRect(QRectF(event->rect())).toAlignedRect().translated(-boardOrigin);
    const QRect area = QRect(QPoint(floorDiv(device.left(), scale), floorDiv(device.top(), scale)),
                             QPoint(floorDiv(device.right(), scale), floorDiv(device.bottom(), scale))) &
                       QRect(QPoint(0, 0), surfaceImage_.size());
    if (area.isEmpty()) return;
    painter.setWorldTransform(QTransform::fromTranslate(boardOrigin.x() + area.x() * scale,
                                                        boardOrigin.y() + area.y() * scale) *
                              toDevice.inverted());
    painter.drawImage(QPoint(0, 0), magnified(composed(area), scale));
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
    // When the capture ends, the image under the pointer hears of it at once
    // through a move with no button, as from a window system that announces
    // every change of capture; X11 sends none. Without it the cell handlers'
    // pointer tracking would still hold the cell a left release set, and the
    // second press of a double click would act on that cell instead of the
    // one under the pointer.
    if (heldButtons_ == 0 && rect().contains(event->position().toPoint())) {
        deliver(BoardMouseAction::Move, controlAt(pixelAt(event->position())), event->position(), 0,
                event->modifiers());
    }
}

void BoardWidget::keyPressEvent(QKeyEvent* event) {
    const std::optional<BoardKey> key = boardKeyOf(event->key());
    if (!key) {
        QWidget::keyPressEvent(event);
        return;
    }
    // While a mouse button holds the board the mouse plays; a key would
    // press a second cell under the mouse's press.
    if (heldButtons_ != 0) return;
    deliverKey({BoardKeyAction::Press, *key, shiftCodes(event->modifiers()), event->isAutoRepeat()});
}

void BoardWidget::keyReleaseEvent(QKeyEvent* event) {
    const std::optional<BoardKey> key = boardKeyOf(event->key());
    if (!key) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    deliverKey({BoardKeyAction::Release, *key, shiftCodes(event->modifiers()), event->isAutoRepeat()});
}

void BoardWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The cursor's cell becomes the focus of a screen reader.
    syncAccessible();
}

void BoardWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The release of a key held now will go to the window that took the
    // keyboard.
    if (keyCursor_ && keyCursor_->heldKey) deliverKey({BoardKeyAction::FocusLost, BoardKey::Space, 0, false});
}

void BoardWidget::deliverKey(const BoardKeyEvent& key) {
    const unsigned syncsBefore = syncCount_;
    if (keyHandler_) keyHandler_(key);
    if (syncCount_ == syncsBefore) sync();
}

void BoardWidget::deliver(BoardMouseAction action, BoardControlId target, QPointF position, int button,
                          Qt::KeyboardModifiers modifiers) {
    QPoint origin;
    if (target.kind != BoardControlKind::Background) {
        if (const Image* image = findImage(target)) origin = QPoint(image->left, image->top);
    }
    const QPoint pixel = pixelAt(position);
    BoardMouseEvent mouse;
    mouse.action = action;
    mouse.target = target;
    mouse.button = button;
    mouse.shift = shiftCodes(modifiers);
    mouse.x = static_cast<float>(pixel.x() - origin.x()) * kUnitsPerPixel;
    mouse.y = static_cast<float>(pixel.y() - origin.y()) * kUnitsPerPixel;
    const unsigned syncsBefore = syncCount_;
    if (mouseHandler_) mouseHandler_(mouse);
    // The main window's handler ends by bringing the whole window in line;
    // a second look at every control would find nothing.
    if (syncCount_ == syncsBefore) sync();
}

}  // namespace quarnel

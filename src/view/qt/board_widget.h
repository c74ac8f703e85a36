#pragma once

#include "engine/board.h"
#include "engine/control_listener.h"
#include "input/board_keys.h"
#include "input/keyboard_cursor.h"
#include "platform/qt/picture_convert.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace quarnel {

// What a mouse event on the main window is addressed to.
enum class BoardControlKind {
    Background,  // the window's own surface, frame included
    Cell,        // index: the CellIndex of the imgCell image
    Face,        // imgStart
    Counter,     // index: one of CounterImage
    Marker,      // imgA
};

// The counter images, as the index of a Counter target.
enum class CounterImage : int {
    MinesDigit0, MinesDigit1, MinesDigit2,  // imgMinesRemaining(0 ... 2)
    TimeDigit0, TimeDigit1, TimeDigit2,     // imgTime(0 ... 2)
    MinesBack,                              // imgLEDBack1
    TimeBack,                               // imgLEDBack2
};

struct BoardControlId {
    BoardControlKind kind = BoardControlKind::Background;
    int index = 0;

    friend bool operator==(const BoardControlId&, const BoardControlId&) = default;
};

enum class BoardMouseAction { Press, Move, Release, DoubleClick };

struct BoardMouseEvent {
    BoardMouseAction action = BoardMouseAction::Move;
    BoardControlId target;
    // 1 left, 2 right, 4 middle; for a move, the sum of the buttons held.
    int button = 0;
    // 1 shift, 2 control, 4 alt.
    int shift = 0;
    // Pointer position relative to the target's top left corner, in mouse
    // units of 1/15 pixel. For the background, relative to the client area.
    float x = 0.0f;
    float y = 0.0f;
};

enum class BoardKeyAction { Press, Release, FocusLost };

// A board key, or the board losing the keyboard (no key then).
struct BoardKeyEvent {
    BoardKeyAction action = BoardKeyAction::Press;
    BoardKey key = BoardKey::Space;
    // 1 shift, 2 control, 4 alt.
    int shift = 0;
    bool autoRepeat = false;
};

// The main window's client area: the drawing surface (Game::Surface,
// the frame pieces over the background colour), and above it every image
// control of the game window.
//
// The widget paints from its own record of what is on screen, not from the
// game state directly; sync() brings the record in line with the game and
// repaints just what differs, so a click that changes one cell repaints one
// cell, and a frame painted again with the same pieces repaints nothing.
// Whatever one sync finds, it is painted in one paint event: the changed
// rectangles themselves when they are few, their bounding rectangle when a
// click opened a large part of the board. A paint leaves the surface out
// where opaque cells tile it, and copies each row's run of cells that show
// the same picture at once: a whole board costs about one copy of its pixels.
//
// A hint's frame is drawn over its cell's picture; it comes and goes as the
// cell's own change would, repainting that cell alone.
//
// The widget is the game's control listener: after a procedure that reports
// its changes (the clock's tick), syncReported() looks at the reported
// images alone.
//
// Mouse input is mapped to the image under the pointer, as a window system
// with image controls would: a hidden or disabled image is transparent to the
// mouse; while a button is held the image that took the first press receives
// every move and release (wherever the pointer is) until all buttons are up;
// the second press of a double click comes only as a DoubleClick event,
// followed by its release.
//
// The board keys go to the key handler, except while a mouse button holds
// the board; other keys go on to the window (its menus). The keyboard
// cursor is drawn as a black and white frame over its cell, above the
// cell's picture, so it shows on every skin; moving it repaints the cell it
// left and the cell it entered.
class BoardWidget : public QWidget, public ControlListener {
    Q_OBJECT

public:
    using MouseHandler = std::function<void(const BoardMouseEvent&)>;

    // Becomes the form's control listener until it is destroyed.
    explicit BoardWidget(Game& form, QWidget* parent = nullptr);
    ~BoardWidget() override;

    // Receives every mouse event; after each one the widget syncs itself,
    // unless the handler did.
    void setMouseHandler(MouseHandler handler) { mouseHandler_ = std::move(handler); }
    const MouseHandler& mouseHandler() const { return mouseHandler_; }
    // Receives the board keys; after each one the widget syncs itself,
    // unless the handler did.
    using KeyHandler = std::function<void(const BoardKeyEvent&)>;
    void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }
    // The cursor to frame; none, no frame.
    void setKeyboardCursor(const KeyboardCursor* cursor) { keyCursor_ = cursor; }
    const KeyboardCursor* keyboardCursor() const { return keyCursor_; }
    Game& game() const { return form_; }

    // Repaints the images whose picture, visibility or position changed since
    // the last sync, and the whole surface when its pieces changed. Call it
    // after the game state changed outside a mouse event (timer ticks, menu
    // commands, dialogs).
    void sync();
    // Repaints the images reported changed since the last sync, if they did;
    // nothing else is looked at. For after a procedure that reports every
    // control it changes.
    void syncReported();
    void imageChanged(const ImageControl& image) override;

    // The control that would receive a press at `pixel` (client coordinates).
    BoardControlId controlAt(QPoint pixel) const;

    // Where the image of `id` was last shown; empty for the background and for
    // images not on screen.
    QRect shownRect(BoardControlId id) const;
    // shownRect() in the widget's own units (which differ from board pixels
    // on high-DPI screens).
    QRect widgetRectOf(BoardControlId id) const { return widgetRect(shownRect(id)); }
    // Where the keyboard cursor's frame was last drawn; empty when hidden.
    QRect shownCursorRect() const { return cursorRect_; }

    // The rectangles the last sync asked to repaint (the one bounding
    // rectangle when there were more than kListedRepaints), and the number of
    // paint events handled; they show that repainting stays local.
    static constexpr std::size_t kListedRepaints = 32;
    const std::vector<QRect>& lastRepaintRects() const { return lastRepaintRects_; }
    int paintCount() const { return paintCount_; }

    // The client size the game's layout asks for (Game::ClientWidth and
    // ClientHeight); sync() announces a change through updateGeometry().
    QSize sizeHint() const override;

    // High-DPI screens: the board is drawn with every picture pixel as a
    // square of wholeScale() device pixels (the device pixel ratio rounded to
    // the nearest whole number, times the zoom), starting on a whole device
    // pixel. Board pixels are the units of controlAt(), shownRect(),
    // lastRepaintRects() and of the mouse events' positions, at any zoom.
    int wholeScale() const;
    // The whole multiple the player chose on top of the screen's scale
    // (Game::options.zoom); the widget's size follows through widgetSizeFor().
    int zoom() const { return zoom_; }
    void setZoom(int zoom);
    // The widget size, in the widget's own units, that holds a board of
    // `client` pixels at the zoom: `client` times the zoom at a whole device
    // pixel ratio, a little more at a fractional one.
    QSize widgetSizeFor(QSize client) const;
    // The board pixel under a position in the widget's own units.
    QPoint pixelAt(QPointF position) const;
    // Where board pixels lie in the widget's own units, rounded outwards.
    QRect widgetRect(QRect board) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A picture as the widget paints it: made once per picture, and kept
    // while an image may show it. It holds the picture, so the address that
    // identifies it cannot be reused for another while the tile lives.
    struct Tile {
        PictureRef picture;
        QPixmap pixmap;
        // Every pixel opaque: whatever lies under it need not be painted.
        bool opaque = false;
        // An opaque picture side by side as many times as a board row has
        // cells, made when first needed.
        mutable QPixmap row;
    };
    struct Image {
        const ImageControl* control;
        BoardControlId id;
        // What the image showed when last painted; no tile for no picture.
        const Tile* tile = nullptr;
        bool visible = false;
        int left = 0;
        int top = 0;
        // Where it lies on screen; empty when it is not on screen.
        QRect rect;
        bool reported = false;

        const Picture* picture() const { return tile ? tile->picture.get() : nullptr; }
        bool differs() const {
            return control->picture.get() != picture() || control->visible != visible || control->left != left ||
                   control->top != top;
        }
    };

    void addImage(const ImageControl& control, BoardControlId id);
    const Image* findImage(BoardControlId id) const;
    // The position in images_ of the image of `control`; -1 if none.
    int imagePosition(const ImageControl& control) const;
    bool syncSurface();
    // Takes the control's state as shown and asks to repaint where the
    // image was and where it is now.
    void take(Image& image);
    const Tile* tileOf(const PictureRef& picture);
    void dropUnusedTiles();
    void clearReported();
    void askRepaint(const QRect& area);
    void sendRepaints();
    // The device-pixel distance from a widget origin at `widgetOrigin` (in
    // device pixels) to the whole device pixel the board starts at.
    static QPointF boardOffset(QPointF widgetOrigin);
    QPointF screenBoardOffset() const;
    // The device pixels of one board pixel at zoom 1: the screen's whole scale.
    int screenScale() const;
    // The board pixels the widget covers: its client area and, at
    // fractional ratios, the margin beside it.
    QSize boardExtent() const;
    void renderSurface(QSize extent);
    // The surface and the images over it, at one pixel per board pixel:
    // into the window's buffer, or into an image to be magnified.
    void paintBoard(QPainter& painter, QRect area);
    void paintCells(QPainter& painter, QRect area);
    static const QPixmap& rowOf(const Tile& tile);
    void findCellCover();
    // Where the hint's frame is on screen; empty when there is none.
    QRect hintRect() const;
    void paintHint(QPainter& painter, QRect area) const;
    QImage composed(QRect area);
    void pressOrDoubleClick(QMouseEvent* event, BoardMouseAction action);
    void deliver(BoardMouseAction action, BoardControlId target, QPointF position, int button,
                 Qt::KeyboardModifiers modifiers);
    void deliverKey(const BoardKeyEvent& key);
    // Takes the cursor's place as shown, asking to repaint the cells it
    // left and entered.
    void syncCursor();
    void paintCursor(QPainter& painter, QRect area) const;
    // Tells the accessibility tree what this sync changed.
    void syncAccessible();

    Game& form_;
    // Bottom to top: the order of painting; hit tests run the other way.
    std::vector<Image> images_;
    // The surface as last painted, and the generation it was taken at.
    std::vector<SurfacePiece> surface_;
    unsigned surfaceGeneration_ = 0;
    QSize clientSize_;
    QImage surfaceImage_;  // one pixel per board pixel
    bool surfaceStale_ = true;
    PixmapCache pixmaps_;
    std::unordered_map<const Picture*, std::unique_ptr<Tile>> tiles_;
    std::size_t sweepTilesAt_ = 64;
    // The last tile looked up: neighbouring cells mostly show the same
    // picture.
    const Tile* lastTile_ = nullptr;
    // Where the cells on screen lie, and the part of it that opaque cells
    // tile without a gap (empty if they do not): the surface is not painted
    // there, as every pixel of it would be painted over.
    QRect cellBounds_;
    QRect cellCover_;
    bool cellCoverStale_ = true;
    // The cell framed by a hint when last painted (Game::controls.HintCell).
    int shownHint_ = -1;
    // Positions in images_ of the images reported changed.
    std::vector<int> reported_;

    int zoom_ = 1;

    MouseHandler mouseHandler_;
    BoardControlId capture_;
    int heldButtons_ = 0;  // button codes pressed here and not yet released

    KeyHandler keyHandler_;
    const KeyboardCursor* keyCursor_ = nullptr;
    QRect cursorRect_;

    std::vector<QRect> lastRepaintRects_;
    QRect repaintBounds_;
    int paintCount_ = 0;
    unsigned syncCount_ = 0;
};

}  // namespace quarnel

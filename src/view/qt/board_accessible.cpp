/*
 * Presents the board widget to assistive technology as a tree of Qt accessible interfaces. Qt
 * calls the factory for the widget, and the root interface it gets back registers its labels and
 * its table, while the table makes a cell's interface when that cell is first needed. Texts,
 * states and rectangles are worked out from the live game and widget at each query, so the tree
 * holds no copy that could go stale. The one copy kept is what was last told: a change report
 * compares the game with it and sends events for the differences. Registered interfaces belong to
 * Qt's registry, so they are kept by id and deleted through QAccessible.
 */
#include "view/qt/board_accessible.h"

#include "platform/hot_path.h"
#include "view/qt/board_widget.h"
#include "view/spoken_board.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace quarnel {

namespace {

class BoardAccessible;
class BoardTableAccessible;

QString spoken(const std::string& text) { return QString::fromStdString(text); }

// Null sends the events to QAccessible.
AccessibleEventSink eventSink = nullptr;

// A set sink gets the event instead of QAccessible, not as well. The events are locals of the
// callers, so a sink must not keep the pointer after it returns.
void tellReader(QAccessibleEvent& event) {
    if (eventSink)
        eventSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

// What a part of the board that is no widget of its own has in common: it
// lives as long as its widget and has no children of its own.
class BoardPart : public QAccessibleInterface {
public:
    // The QPointer turns null when the widget is destroyed, which an interface may outlive; that
    // is why the queries test board_ before they use it.
    explicit BoardPart(BoardWidget* board) : board_(board) {}

    bool isValid() const override { return !board_.isNull(); }
    // With no QObject behind it, a part is not dropped by Qt along with an object. It stays
    // registered until it is deleted by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Where `id`'s image lies on screen.
    QRect screenRect(BoardControlId id) const {
        // An image that is not shown has an empty rectangle, and mapping its corner to the screen
        // would give it a place it does not have.
        if (!board_) return {};
        const QRect local = board_->widgetRectOf(id);
        return local.isEmpty() ? QRect() : QRect(board_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::State visibleState() const {
        QAccessible::State state;
        // Visibility is that of the whole widget, not of the single image.
        if (!board_ || !board_->isVisible()) state.invisible = true;
        return state;
    }

    QPointer<BoardWidget> board_;
};

// One of the two counters, or the face: text that follows the game.
class BoardLabel : public BoardPart {
public:
    enum class Kind { MinesLeft, Face, Time };
    BoardLabel(BoardWidget* board, QAccessibleInterface* parent, Kind kind)
        : BoardPart(board), parent_(parent), kind_(kind) {}

    QAccessibleInterface* parent() const override { return parent_; }
    QRect rect() const override {
        switch (kind_) {
        // The back image stands for the whole counter; the digits are images of their own.
        case Kind::MinesLeft: return screenRect({BoardControlKind::Counter, static_cast<int>(CounterImage::MinesBack)});
        case Kind::Time: return screenRect({BoardControlKind::Counter, static_cast<int>(CounterImage::TimeBack)});
        case Kind::Face: return screenRect({BoardControlKind::Face, 0});
        }
        return {};
    }
    QAccessible::Role role() const override {
        return kind_ == Kind::Face ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State state = visibleState();
        state.readOnly = kind_ != Kind::Face;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (!board_) return {};
        const Game& game = board_->game();
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            // A counter answers with the same text as name and as value. The face's name is fixed,
            // so the game's state has to go into its description.
            if (kind_ == Kind::MinesLeft) return spoken(minesLeftText(game));
            if (kind_ == Kind::Time) return spoken(timeText(game));
            return t == QAccessible::Name ? QString(kFaceName) : QString();
        case QAccessible::Description:
            return kind_ == Kind::Face ? spoken(gameStateText(game)) : QString();
        default:
            return {};
        }
    }

private:
    QAccessibleInterface* parent_;
    Kind kind_;
};

class BoardCellAccessible : public BoardPart, public QAccessibleTableCellInterface {
public:
    // The cell keeps just its place and a plain pointer to its table. It must not outlive the
    // table, whose destructor therefore drops the cells.
    BoardCellAccessible(BoardWidget* board, BoardTableAccessible* table, int column, int row)
        : BoardPart(board), table_(table), column_(column), row_(row) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The two base classes lie at different addresses inside the object, so the cast has to
        // come before the pointer becomes void*; a bare this would lead the caller to the wrong
        // base.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }
    QAccessibleInterface* parent() const override;
    QRect rect() const override { return screenRect({BoardControlKind::Cell, cellIndex(column_, row_)}); }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state = visibleState();
        state.focusable = true;
        if (board_) {
            const KeyboardCursor* cursor = board_->keyboardCursor();
            // The cursor on this cell is not enough: while another widget has the keyboard, no
            // cell reports itself focused.
            state.focused = cursor && cursor->visible && cursor->column == column_ && cursor->row == row_ &&
                            board_->hasFocus();
        }
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (!board_ || t != QAccessible::Name) return {};
        return spoken(cellName(board_->game(), column_, row_));
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

private:
    BoardTableAccessible* table_;
    int column_;
    int row_;
};

// The board: a table of cells, made as they are asked for and dropped when
// the board's size changes.
class BoardTableAccessible : public BoardPart, public QAccessibleTableInterface {
public:
    BoardTableAccessible(BoardWidget* board, QAccessibleInterface* parent) : BoardPart(board), parent_(parent) {}
    ~BoardTableAccessible() override { dropCells(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
    }
    QAccessibleInterface* parent() const override { return parent_; }
    QRect rect() const override {
        // An empty board has no corner cells, and the last one would be asked for at column or row
        // -1.
        if (!board_ || columnCount() == 0 || rowCount() == 0) return {};
        const QRect first = screenRect({BoardControlKind::Cell, cellIndex(0, 0)});
        const QRect last = screenRect({BoardControlKind::Cell, cellIndex(columnCount() - 1, rowCount() - 1)});
        // The first and last cells are opposite corners of the grid, so uniting the two covers the
        // board without visiting the rest.
        return first.united(last);
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    QAccessible::State state() const override { return visibleState(); }
    QString text(QAccessible::Text t) const override {
        if (!board_) return {};
        if (t == QAccessible::Name) return QStringLiteral("board");
        if (t == QAccessible::Description) return spoken(boardSizeText(board_->game()));
        return {};
    }
    int childCount() const override { return columnCount() * rowCount(); }
    // Row by row, as a table is read.
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        // This test must stay ahead of the division: with no columns childCount() is 0, so every
        // index returns here before anything is divided by zero. With 8 columns, index 10 gives
        // row 1, column 2.
        if (index < 0 || index >= childCount()) return nullptr;
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The parent test turns away cells of another table and the cast below anything that is
        // not a cell. The result is the reverse of child(): row 1, column 2 of 8 columns gives 10.
        if (!child || child->parent() != this) return -1;
        const auto* cell = dynamic_cast<const BoardCellAccessible*>(child);
        return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!board_) return nullptr;
        // The point goes from screen to widget to board pixels and then through the hit test the
        // mouse uses, so a reader and a click agree on the cell.
        const BoardControlId id = board_->controlAt(board_->pixelAt(QPointF(board_->mapFromGlobal(QPoint(x, y)))));
        if (id.kind != BoardControlKind::Cell) return nullptr;
        // cellAt() takes the row first, while cellIndex() takes the column first; swapping them
        // would go unnoticed by the compiler.
        return cellAt(indexRow(id.index), indexColumn(id.index));
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        const int index = cellIndex(column, row);
        const auto found = cells_.find(index);
        // Finding an id is not enough, since Qt may have deleted the interface behind it. The
        // lookup then gives null, and a new cell is made whose id replaces the old one.
        if (found != cells_.end()) {
            if (QAccessibleInterface* cell = QAccessible::accessibleInterface(found->second)) return cell;
        }
        // Qt declares this method const, yet a cell needs a non-const table as its parent, and
        // remembering it changes cells_, which is mutable for that reason.
        auto* cell = new BoardCellAccessible(board_, const_cast<BoardTableAccessible*>(this), column, row);
        cells_[index] = QAccessible::registerAccessibleInterface(cell);
        return cell;
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    // Columns and rows count from 0 in the code and from 1 in the spoken text: column 0 is read as
    // "column 1".
    QString columnDescription(int column) const override { return QStringLiteral("column %1").arg(column + 1); }
    QString rowDescription(int row) const override { return QStringLiteral("row %1").arg(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    // Read from the game at each call. Once the widget is gone both sizes are 0, so the range
    // tests in child() and cellAt() turn every place away.
    int columnCount() const override { return board_ ? board_->game().BWidth : 0; }
    int rowCount() const override { return board_ ? board_->game().BHeight : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The board changed size: cells of the old size would name places that
    // are gone or moved in the row-by-row order.
    void dropCells() {
        // Deleting by id also frees the cell, so a cell pointer obtained earlier is invalid after
        // this. Ids Qt no longer knows are skipped.
        for (const auto& [index, id] : cells_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
        cells_.clear();
    }
    // The cell's interface if one was made; it is made only when asked for.
    QAccessibleInterface* madeCell(int column, int row) const {
        const auto found = cells_.find(cellIndex(column, row));
        return found == cells_.end() ? nullptr : QAccessible::accessibleInterface(found->second);
    }

private:
    QAccessibleInterface* parent_;
    mutable std::unordered_map<int, QAccessible::Id> cells_;
};

// Defined after the table class because turning its pointer into one to a base needs the complete
// type.
QAccessibleInterface* BoardCellAccessible::parent() const { return table_; }
QAccessibleInterface* BoardCellAccessible::table() const { return table_; }

// What was last told of the board, to tell only what changed.
struct ToldState {
    int width = -1;
    int height = -1;
    // Column by column, unlike the table's children: with 8 rows, column 2, row 1 is at 2 * 8 + 1
    // = 17.
    std::vector<std::string> cells;
    std::string minesLeft;
    std::string time;
    std::string gameState;
    // remember() leaves the cursor fields alone, so a cursor already shown when the interface is
    // made is announced by the next look at the cells.
    bool cursorShown = false;
    int cursorColumn = -1;
    int cursorRow = -1;
};

// The interface of each board widget that has one. It is made when an
// assistive technology first asks for it; until then nobody listens, and
// the board's changes are told to nobody.
std::unordered_map<const BoardWidget*, BoardAccessible*>& madeInterfaces() {
    // The pointers are not owned. The interface's constructor adds its entry and its destructor
    // removes it, so a lookup cannot return a deleted interface.
    static std::unordered_map<const BoardWidget*, BoardAccessible*> made;
    return made;
}

class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(BoardWidget* board)
        : QAccessibleWidget(board, QAccessible::Grouping), board_(board), key_(board) {
        madeInterfaces()[key_] = this;
        // The slots fix the order of the children: changed() tells of slots 0, 1 and 2 by number,
        // and kTable names slot 3. Moving a part means changing those too.
        parts_[0] = QAccessible::registerAccessibleInterface(new BoardLabel(board, this, BoardLabel::Kind::MinesLeft));
        parts_[1] = QAccessible::registerAccessibleInterface(new BoardLabel(board, this, BoardLabel::Kind::Face));
        parts_[2] = QAccessible::registerAccessibleInterface(new BoardLabel(board, this, BoardLabel::Kind::Time));
        table_ = new BoardTableAccessible(board, this);
        parts_[3] = QAccessible::registerAccessibleInterface(table_);
        // Without this starting state the first report would find the default sizes of -1 and send
        // a reset for a board that had not changed.
        remember();
    }
    ~BoardAccessible() override {
        madeInterfaces().erase(key_);
        // Deleting the table's interface runs its destructor, which in turn drops the cells.
        for (const QAccessible::Id id : parts_)
            if (QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("game");
        return QAccessibleWidget::text(t);
    }
    // The parts are not child widgets, so the base class would not count them.
    int childCount() const override { return kParts; }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < kParts ? QAccessible::accessibleInterface(parts_[static_cast<std::size_t>(index)])
                                            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int index = 0; index < kParts; ++index)
            if (QAccessible::accessibleInterface(parts_[static_cast<std::size_t>(index)]) == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int index = 0; index < kParts; ++index) {
            QAccessibleInterface* part = child(index);
            if (!part || !part->rect().contains(x, y)) continue;
            // A hit on the table is narrowed to the cell under the point. Where no cell is hit,
            // the table itself is the answer.
            QAccessibleInterface* cell = index == kTable ? part->childAt(x, y) : nullptr;
            return cell ? cell : part;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const KeyboardCursor* cursor = board_ ? board_->keyboardCursor() : nullptr;
        if (!cursor || !cursor->visible) return nullptr;
        // This may make the cell's interface; a cursor outside the board gives null.
        return table_->cellAt(cursor->row, cursor->column);
    }

    // Sends an event for each thing that changed since the last look.
    void changed(bool cells) {
        if (!board_) return;
        const Game& game = board_->game();
        // The size is compared first because told_.cells is indexed by the old height. After a
        // change of size one reset replaces the name events, and the old cells go before it is
        // sent, so a reader that asks at once gets new ones.
        if (cells && (game.BWidth != told_.width || game.BHeight != told_.height)) {
            table_->dropCells();
            QAccessibleTableModelChangeEvent reset(table_, QAccessibleTableModelChangeEvent::ModelReset);
            tellReader(reset);
            rememberCells();
        } else if (cells) {
            for (int column = 0; column < game.BWidth; ++column) {
                for (int row = 0; row < game.BHeight; ++row) {
                    std::string& told = told_.cells[static_cast<std::size_t>(column * game.BHeight + row)];
                    std::string now = cellName(game, column, row);
                    if (now == told) continue;
                    told = std::move(now);
                    // An event needs an interface to refer to, so a changed cell that nobody has
                    // asked for yet gets one here.
                    QAccessibleEvent event(table_->cellAt(row, column), QAccessible::NameChanged);
                    tellReader(event);
                }
            }
        }
        // The counters are compared on both kinds of call; with cells false the clock's tick ends
        // after these two.
        tell(told_.minesLeft, minesLeftText(game), 0, QAccessible::NameChanged);
        tell(told_.time, timeText(game), 2, QAccessible::NameChanged);
        if (!cells) return;
        tell(told_.gameState, gameStateText(game), 1, QAccessible::DescriptionChanged);

        const KeyboardCursor* cursor = board_->keyboardCursor();
        const bool shown = cursor && cursor->visible && board_->hasFocus();
        // A hidden cursor or lost focus is stored as -1, -1 and sends nothing. When the keyboard
        // comes back to the same cell, say column 4, row 2, the place differs from -1, -1 again,
        // so the focus is announced anew.
        const int column = shown ? cursor->column : -1;
        const int row = shown ? cursor->row : -1;
        if (shown != told_.cursorShown || column != told_.cursorColumn || row != told_.cursorRow) {
            told_.cursorShown = shown;
            told_.cursorColumn = column;
            told_.cursorRow = row;
            if (QAccessibleInterface* cell = shown ? table_->cellAt(row, column) : nullptr) {
                QAccessibleEvent focus(cell, QAccessible::Focus);
                tellReader(focus);
            }
        }
    }

private:
    static constexpr int kParts = 4;
    static constexpr int kTable = 3;

    // What a reader that has just found the board knows already.
    void remember() {
        const Game& game = board_->game();
        rememberCells();
        told_.minesLeft = minesLeftText(game);
        told_.time = timeText(game);
        told_.gameState = gameStateText(game);
    }
    void rememberCells() {
        const Game& game = board_->game();
        told_.width = game.BWidth;
        told_.height = game.BHeight;
        told_.cells.clear();
        // The nesting of these loops sets the order that changed() relies on when it computes
        // column * BHeight + row.
        for (int column = 0; column < game.BWidth; ++column)
            for (int row = 0; row < game.BHeight; ++row) told_.cells.push_back(cellName(game, column, row));
    }
    void tell(std::string& told, std::string now, int part, QAccessible::Event type) {
        // An unchanged text sends nothing, so a reader does not hear the same count twice.
        if (now == told) return;
        told = std::move(now);
        QAccessibleEvent event(child(part), type);
        tellReader(event);
    }

    QPointer<BoardWidget> board_;
    // A plain copy of the widget's address, used as a key and not followed. board_ may already be
    // null when the destructor runs, and the entry in madeInterfaces() could then not be found.
    const BoardWidget* key_;
    std::array<QAccessible::Id, kParts> parts_{};
    // The same object as slot kTable of parts_, kept with its own type for cellAt() and
    // dropCells(). Qt's registry owns it.
    BoardTableAccessible* table_ = nullptr;
    ToldState told_;
};

QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    // The name is compared with its namespace, so a rename of either must be followed here. It is
    // also what justifies the static_cast below. Null leaves the object to Qt's other factories.
    if (className != QLatin1String("quarnel::BoardWidget") || !object || !object->isWidgetType()) return nullptr;
    return new BoardAccessible(static_cast<BoardWidget*>(object));
}

}  // namespace

void installBoardAccessibility() {
    // Each board widget's constructor calls this; the static's initialiser runs on the first call
    // alone.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
}

// A sink also opens the check in boardAccessibilityChanged(), so events flow even while
// QAccessible is inactive.
void setBoardAccessibleEventSink(AccessibleEventSink sink) { eventSink = sink; }

QUARNEL_HOT void boardAccessibilityChanged(BoardWidget& board, bool cells) {
    // With no reader listening every event would be dropped: the names are
    // not even made (a whole board's of them after every click). A reader
    // that comes later hears of what changed since the last time one heard.
    if (!eventSink && !QAccessible::isActive()) return;
    // find() rather than operator[], which would add a null entry for a board that has no
    // interface yet, and the call below would go through it.
    const auto found = madeInterfaces().find(&board);
    if (found != madeInterfaces().end()) found->second->changed(cells);
}

}  // namespace quarnel

#pragma once

class QAccessibleEvent;

namespace quarnel {

class BoardWidget;

// The board widget as a screen reader reads it. Its accessible interface
// has four children: the mines-left counter, the face, the clock and the
// board, a table of BWidth x BHeight cells named as they look ("row 3,
// column 5: flagged"). The keyboard cursor's cell is the accessible focus.
// A win or a loss is told through the face: its description is the game's
// state ("game won", "game lost"), and a change of it is announced as a
// description change of the face.
//
// Installs, once, the factory that gives the board widget that interface.
void installBoardAccessibility();

// Tells the accessibility tree what changed since it last looked: the
// table's size, the cells' names, the counters, the game's state and the
// cursor. With `cells` false, only the counters are looked at (the clock's
// tick changes nothing else). Does nothing until an assistive technology
// has asked for the board's interface.
void boardAccessibilityChanged(BoardWidget& board, bool cells);

// Where the board's events go: to QAccessible, or, when set, to `sink`,
// for a platform without an accessibility bridge (the offscreen one, under
// which QAccessible passes no event on). Null goes back to QAccessible.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
void setBoardAccessibleEventSink(AccessibleEventSink sink);

}  // namespace quarnel

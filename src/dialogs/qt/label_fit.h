#pragma once

#include <QRect>
#include <QSize>
#include <QStringList>

#include <map>
#include <vector>

class QFont;
class QWidget;

namespace quarnel {

// The font of a window whose controls were drawn for text `designPixels`
// high, under the application font the user chose: the design's size with
// the usual desktop font (12 pixels, 9 points at 96 dpi), scaled with it, so
// a user who asks for larger text gets it here too.
QFont scaledWindowFont(const QFont& base, int designPixels);

// Lays out a fixed-size window from its controls' design rectangles. Each
// control keeps its design position and size as a minimum and grows to what
// its text needs in its own font: first into the free space beside it, and
// where that is not enough, the controls to its right (below it) and the
// window move by as much as it grows. Gaps of the design never shrink, so
// nothing that was apart comes to overlap. Labels whose text changes while
// the window is open are given the longest texts they can show, so the
// window does not change its size while it is in use.
class FitLayout {
public:
    // Where a control stays when its parent grows: at its design distance
    // from the parent's left or from its right edge (the buttons of a
    // dialog's bottom right corner).
    enum class Anchor { Left, Right };

    FitLayout(QWidget* window, QSize designClient);

    // `control` is a child of the window or of a control placed before;
    // `design` is in its parent's coordinates.
    void place(QWidget* control, QRect design, QStringList longest = {}, Anchor anchor = Anchor::Left);
    // A line through the whole window at `designX` that controls left of it
    // must keep clear of: a window shown cut there must still show them whole.
    void addColumnEdge(int designX);

    // Sets every control's geometry and returns the window's client size.
    QSize apply();
    // A design coordinate of the window as laid out by apply().
    int x(int designX) const;
    int y(int designY) const;

private:
    struct Item {
        QWidget* widget;
        QRect design;    // in the parent's coordinates
        QRect absolute;  // in the window's
        QStringList longest;
        Anchor anchor;
        int parent;  // index of the containing item, -1 for the window
        bool container = false;
        QSize text;  // what its text takes
        QSize need;  // its size: the design's, or larger for its text
    };
    // A design coordinate that must come at least `length` pixels after another.
    struct Constraint {
        int from;
        int to;
        int length;
    };
    using Map = std::map<int, int>;

    std::vector<Constraint> constraints(bool horizontal) const;
    static Map solve(std::vector<int> keys, const std::vector<Constraint>& constraints);
    static int mapped(const Map& map, int design);

    QWidget* window_;
    QSize designClient_;
    std::vector<Item> items_;
    std::vector<int> columnEdges_;
    Map x_;
    Map y_;
};

}  // namespace quarnel

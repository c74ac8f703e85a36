#include "dialogs/qt/label_fit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace quarnel {

namespace {

// The application font the windows' text sizes were chosen for.
constexpr int kReferencePixels = 12;
// What a grown control keeps from its neighbour, where the design left more.
constexpr int kMinGap = 4;
// Between a bordered label's text and its border, on each side.
constexpr int kFramedPadding = 2;
// Between a push button's caption and its edges, as the style draws them.
constexpr int kButtonMarginX = 6;
constexpr int kButtonMarginY = 4;
// Between a text box's text and its frame, above and below.
constexpr int kLineEditMarginY = 1;

// Room for the widest of `texts` in the label, borders and margins included.
QSize labelNeed(const QLabel& label, const QStringList& texts, int designWidth) {
    if (!label.pixmap().isNull()) return {};
    const QFontMetrics metrics(label.font());
    const int border = 2 * (label.frameWidth() + label.margin());
    const int padding = label.frameShape() == QFrame::NoFrame ? 0 : 2 * kFramedPadding;
    const int flags = label.buddy() ? Qt::TextShowMnemonic : 0;
    QSize need;
    for (const QString& text : texts) {
        if (text.isEmpty()) continue;
        QSize size;
        if (label.wordWrap()) {
            // A wrapping label keeps its width and takes the lines it needs.
            const QRect room(0, 0, std::max(1, designWidth - border - padding), INT_MAX / 2);
            size = QSize(designWidth - border, metrics.boundingRect(room, flags | Qt::TextWordWrap, text).height());
        } else {
            size = metrics.size(flags, text) + QSize(padding, 0);
        }
        need = need.expandedTo(size + QSize(border, border));
    }
    return need;
}

QSize buttonNeed(const QAbstractButton& button, const QStringList& texts) {
    const QFontMetrics metrics(button.font());
    QSize text;
    for (const QString& caption : texts) text = text.expandedTo(metrics.size(Qt::TextShowMnemonic, caption));
    if (qobject_cast<const QPushButton*>(&button))
        return text + QSize(2 * kButtonMarginX, 2 * kButtonMarginY);
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    const QStyle* style = button.style();
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, &button);
    const int spacing = style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                                           nullptr, &button);
    return {indicator + spacing + text.width(), std::max(indicator, text.height())};
}

// What the control's text needs; an empty size where it needs nothing.
QSize textNeed(const QWidget& widget, QStringList texts, int designWidth) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        texts.prepend(label->text());
        return labelNeed(*label, texts, designWidth);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        texts.prepend(button->text());
        return buttonNeed(*button, texts);
    }
    if (qobject_cast<const QLineEdit*>(&widget)) {
        const int frame = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &widget);
        return {0, QFontMetrics(widget.font()).height() + 2 * (frame + kLineEditMarginY)};
    }
    return {};
}

// Spans that share more than the one-pixel border two adjacent boxes may
// have in common.
bool overlap(int start1, int end1, int start2, int end2) { return std::min(end1, end2) - std::max(start1, start2) > 1; }

bool isBorderedLabel(const QWidget* widget) {
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && label->frameShape() != QFrame::NoFrame;
}

}  // namespace

QFont scaledWindowFont(const QFont& base, int designPixels) {
    QFont font = base;
    const int applicationPixels = QFontInfo(QApplication::font()).pixelSize();
    font.setPixelSize(std::max(1, qRound(static_cast<double>(designPixels) * applicationPixels / kReferencePixels)));
    return font;
}

FitLayout::FitLayout(QWidget* window, QSize designClient) : window_(window), designClient_(designClient) {}

void FitLayout::place(QWidget* control, QRect design, QStringList longest, Anchor anchor) {
    int parent = -1;
    if (control->parentWidget() != window_) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].widget == control->parentWidget()) parent = static_cast<int>(i);
        Q_ASSERT_X(parent >= 0, "FitLayout::place", "the control's parent is not laid out here");
        items_[static_cast<std::size_t>(parent)].container = true;
    }
    const QPoint origin = parent < 0 ? QPoint() : items_[static_cast<std::size_t>(parent)].absolute.topLeft();
    items_.push_back({control, design, design.translated(origin), std::move(longest), anchor, parent, false, QSize(), QSize()});
    control->setGeometry(design);
}

void FitLayout::addColumnEdge(int designX) { columnEdges_.push_back(designX); }

std::vector<FitLayout::Constraint> FitLayout::constraints(bool horizontal) const {
    auto start = [horizontal](const QRect& r) { return horizontal ? r.left() : r.top(); };
    auto length = [horizontal](QSize s) { return horizontal ? s.width() : s.height(); };
    auto crossStart = [horizontal](const QRect& r) { return horizontal ? r.top() : r.left(); };
    auto crossLength = [horizontal](QSize s) { return horizontal ? s.height() : s.width(); };

    auto bordered = [](const Item& item) { return isBorderedLabel(item.widget); };
    std::vector<Constraint> found;
    // A grown control keeps the design's gap to what follows it, up to
    // kMinGap, and never reaches past its parent's edge. Two bordered labels
    // that shared a border go on sharing it; text beside another control
    // keeps a little clear of it (above and below, a line's height has its
    // own spacing).
    auto keepClear = [&found](int from, int end, int to, int need, int least) {
        if (to > from) found.push_back({from, to, need + std::max(std::min(to - end, kMinGap), least)});
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (item.container) {
            // A frame's caption sits above its contents.
            const auto* frame = qobject_cast<const QGroupBox*>(item.widget);
            if (!frame || horizontal) continue;
            const int caption = QFontMetrics(frame->font()).height() + kMinGap;
            for (const Item& child : items_)
                if (child.parent == static_cast<int>(i) && child.design.top() > 0)
                    found.push_back({item.absolute.top(), child.absolute.top(), caption});
            continue;
        }
        // What the control takes: all of its grown size, or where it did not
        // grow, the part its text covers.
        const int need = length(item.need) > length(item.design.size()) ? length(item.need) : length(item.text);
        // Also where the text fits the design: text the design set flush
        // against a neighbour is given the clearance it lacks.
        if (need == 0) continue;
        const int from = start(item.absolute);
        const int end = from + length(item.design.size());
        const int cross0 = crossStart(item.absolute);
        // Neighbours as the design has them: a grown control's reach in
        // design coordinates says little once the columns have moved.
        const int cross1 = cross0 + crossLength(item.design.size());
        for (const Item& other : items_) {
            if (&other == &item || other.parent != item.parent) continue;
            const int otherStart = start(other.absolute);
            const int otherCross0 = crossStart(other.absolute);
            const int otherCross1 = otherCross0 + crossLength(other.design.size());
            if (otherStart >= end - 1 && overlap(cross0, cross1, otherCross0, otherCross1))
                keepClear(from, end, otherStart, need,
                          bordered(item) && bordered(other) ? -1 : horizontal ? kMinGap / 2 : 0);
        }
        if (horizontal && item.parent < 0)
            for (int edge : columnEdges_)
                if (edge >= end - 1) keepClear(from, end, edge, need, 0);
        const QRect parent = item.parent < 0 ? QRect(QPoint(), designClient_)
                                             : items_[static_cast<std::size_t>(item.parent)].absolute;
        keepClear(from, end, start(parent) + length(parent.size()), need, 0);
    }
    return found;
}

FitLayout::Map FitLayout::solve(std::vector<int> keys, const std::vector<Constraint>& constraints) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // Every constraint points forwards, so one pass in order settles each
    // coordinate from those before it: the shortest layout that meets them.
    Map map;
    for (int key : keys) {
        int at = map.empty() ? key : std::prev(map.end())->second + (key - std::prev(map.end())->first);
        for (const Constraint& constraint : constraints)
            if (constraint.to == key) at = std::max(at, mapped(map, constraint.from) + constraint.length);
        map[key] = at;
    }
    return map;
}

int FitLayout::mapped(const Map& map, int design) {
    auto after = map.upper_bound(design);
    if (after == map.begin()) return design;
    const auto& [key, value] = *std::prev(after);
    return value + (design - key);
}

QSize FitLayout::apply() {
    for (Item& item : items_) {
        item.text = item.container ? QSize() : textNeed(*item.widget, item.longest, item.design.width());
        item.need = item.design.size().expandedTo(item.text);
    }
    // Controls of one kind that the design stacks in a column of one width
    // (or lines up in a row of one height) keep it even.
    for (Item& item : items_)
        for (const Item& other : items_) {
            if (item.container || other.container || item.parent != other.parent ||
                item.widget->metaObject() != other.widget->metaObject())
                continue;
            if (item.design.left() == other.design.left() && item.design.width() == other.design.width())
                item.need.setWidth(std::max(item.need.width(), other.need.width()));
            if (item.design.top() == other.design.top() && item.design.height() == other.design.height())
                item.need.setHeight(std::max(item.need.height(), other.need.height()));
        }
    std::vector<int> xs = {0, designClient_.width()};
    std::vector<int> ys = {0, designClient_.height()};
    for (const Item& item : items_) {
        xs.insert(xs.end(), {item.absolute.left(), item.absolute.left() + item.absolute.width()});
        ys.insert(ys.end(), {item.absolute.top(), item.absolute.top() + item.absolute.height()});
    }
    xs.insert(xs.end(), columnEdges_.begin(), columnEdges_.end());
    x_ = solve(xs, constraints(true));
    y_ = solve(ys, constraints(false));


    for (const Item& item : items_) {
        const QRect parent = item.parent < 0 ? QRect(QPoint(), designClient_)
                                             : items_[static_cast<std::size_t>(item.parent)].absolute;
        const int right = item.absolute.left() + item.absolute.width();
        const int bottom = item.absolute.top() + item.absolute.height();
        const QSize size = item.container ? QSize(x(right) - x(item.absolute.left()), y(bottom) - y(item.absolute.top()))
                                          : item.need;
        int left = x(item.absolute.left());
        if (item.anchor == Anchor::Right) {
            const int parentRight = parent.left() + parent.width();
            left = x(parentRight) - (parentRight - right) - size.width();
        }
        const QPoint origin = item.parent < 0 ? QPoint() : QPoint(x(parent.left()), y(parent.top()));
        item.widget->setGeometry(QRect(QPoint(left, y(item.absolute.top())) - origin, size));
    }
    return {x(designClient_.width()), y(designClient_.height())};
}

int FitLayout::x(int designX) const { return mapped(x_, designX); }
int FitLayout::y(int designY) const { return mapped(y_, designY); }

}  // namespace quarnel

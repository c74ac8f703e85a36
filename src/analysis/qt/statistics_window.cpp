#include "analysis/qt/statistics_window.h"

#include "analysis/statistics.h"
#include "dialogs/qt/label_fit.h"
#include "platform/hot_path.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>

#include <algorithm>

namespace quarnel {

namespace {

constexpr int kLabelHeight = 17;
// The client area is 154 wide in a window 160 wide: what a thin frame takes
// when the window manager has not framed the window yet.
constexpr int kDesignFrameWidth = 6;
// Text the size the labels were laid out for; the window's size is fixed.
constexpr int kFontPixels = 11;
// Where the right half, the 3BV figures, begins. The narrow window, as wide
// outside as this, must still show the left half whole.
constexpr int kRightHalfX = 80;

struct TitleSpec {
    const char* name;
    const char* text;
    int x;
    int y;
    int width;
};

constexpr TitleSpec kTitles[] = {
    {"lblTimeTitle", "Time:", 0, 0, 33},     {"lblLeftTitle", "Left:", 0, 16, 33},
    {"lblMiddleTitle", "Middle:", 0, 32, 33}, {"lblRightTitle", "Right:", 0, 48, 33},
    {"lbl3BVTitle", "3BV:", 80, 0, 41},      {"lblSolvedTitle", "Solved:", 80, 16, 41},
    {"lbl3BVSpeedTitle", "3BV/s:", 80, 32, 41}, {"lblEstTitle", "Est:", 80, 48, 41},
};

struct ValueSpec {
    const char* name;
    std::string frmStatistics::*text;
    int x;
    int y;
    const char* tooltip;
    // The widest text the label can show, for which it has room from the
    // start so the window keeps its size during a game.
    const char* widest;
};

constexpr int kValueWidth = 33;

// The widest values: the clock stops at 999.9 seconds and the estimate is
// cut there; the click counters are 16-bit; no board of at most 40 x 40
// cells has a 3BV above 1600, and the speed divides at most that by the
// shortest time shown, 0.1 seconds.
const ValueSpec kValues[] = {
    {"lblTime", &frmStatistics::lblTime, 40, 0, "Time since game started", "999.9"},
    {"lblLeftClicks", &frmStatistics::lblLeftClicks, 40, 16, "Left click counter", "32767"},
    {"lblMiddleClicks", &frmStatistics::lblMiddleClicks, 40, 32, "Middle / both Left & Right click counter",
     "32767"},
    {"lblRightClicks", &frmStatistics::lblRightClicks, 40, 48, "Right click counter", "32767"},
    {"lbl3BV", &frmStatistics::lbl3BV, 120, 0, "Bechtel's Board Benchmark Value", "1600"},
    {"lblSolved", &frmStatistics::lblSolved, 120, 16, "Amount of 3BV solved in current board", "1600"},
    {"lbl3BVSpeed", &frmStatistics::lbl3BVSpeed, 120, 32, "Average 3BV cleared per second", "16000.0"},
    {"lblEst", &frmStatistics::lblEst, 120, 48, "Estimated time with current 3BV speed", "999.9"},
};

}  // namespace

StatisticsWindow::StatisticsWindow(frmQuarnel& game, QtPlatform& platform, MainWindow& main)
    // A tool window of the game's window, which owns it: it stays above the
    // game's window and cannot outlive it (it refers to the game).
    : QMainWindow(&main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      game_(game),
      platform_(platform),
      main_(main) {
    setWindowTitle("Statistics");
    setAttribute(Qt::WA_DeleteOnClose);
    // A companion window: closing the game's window ends the program even
    // while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    setFont(scaledWindowFont(font(), kFontPixels));
    client_ = new QWidget(this);
    layout_.emplace(client_, QSize(kClientWidth, kClientHeight));
    for (const TitleSpec& title : kTitles) {
        auto* label = new QLabel(QString::fromUtf8(title.text), client_);
        label->setObjectName(title.name);
        layout_->place(label, {title.x, title.y, title.width, kLabelHeight});
    }
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const ValueSpec& value = kValues[i];
        auto* label = new QLabel(client_);
        label->setObjectName(value.name);
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setAlignment(Qt::AlignCenter);
        label->setToolTip(QString::fromUtf8(value.tooltip));
        layout_->place(label, {value.x, value.y, kValueWidth, kLabelHeight}, {QString::fromUtf8(value.widest)});
        values_[i].label = label;
        values_[i].text = value.text;
    }
    layout_->addColumnEdge(kRightHalfX - kDesignFrameWidth);
    clientHeight_ = layout_->apply().height();
    setCentralWidget(client_);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QMenu* options = menuBar()->addMenu("&Options");
    // The narrow window shows what of the menu bar fits; the core decides
    // the width, not the menu.
    menuBar()->setMinimumWidth(1);
    hide3BV_ = addOption(options, "&Hide 3BV until end", &frmStatistics::mnuHide3BV_Click);
    countUseful_ = addOption(options, "&Only count useful clicks", &frmStatistics::mnuCountUseful_Click);

    // Created at the position the core's load steps chose: the screen's corner.
    if (game_.statisticsExists()) move(game_.Statistics().left, game_.Statistics().top);
    sync();
}

QAction* StatisticsWindow::addOption(QMenu* menu, const char* caption, void (frmStatistics::*handler)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, action, handler] {
        // The check mark is the core's: undo Qt's own toggle first.
        action->setChecked(!action->isChecked());
        main_.run([this, handler] { (game_.Statistics().*handler)(); });
    });
    return action;
}

void StatisticsWindow::sync() {
    if (!game_.statisticsExists()) return;
    frmStatistics& statistics = game_.Statistics();
    syncLabels(statistics);
    if (hide3BV_->isChecked() != statistics.mnuHide3BV.checked)
        hide3BV_->setChecked(statistics.mnuHide3BV.checked);
    if (countUseful_->isChecked() != statistics.mnuCountUseful.checked)
        countUseful_->setChecked(statistics.mnuCountUseful.checked);
    applyWidth(statistics.outerWidth);
}

QUARNEL_HOT void StatisticsWindow::syncFigures() {
    if (!game_.statisticsExists()) return;
    frmStatistics& statistics = game_.Statistics();
    syncLabels(statistics);
    // The frame, the other input of the width, is followed by moveEvent().
    if (statistics.outerWidth != appliedOuterWidth_) applyWidth(statistics.outerWidth);
}

QUARNEL_HOT void StatisticsWindow::syncLabels(const frmStatistics& statistics) {
    for (ValueLabel& value : values_) {
        const std::string& text = statistics.*value.text;
        if (text == value.shown) continue;
        value.shown = text;
        value.label->setText(QString::fromStdString(text));
    }
}

void StatisticsWindow::applyWidth(int outerWidth) {
    appliedOuterWidth_ = outerWidth;
    // The core sets the outer width; the client takes what the frame leaves.
    const QSize extra = frameGeometry().size() - geometry().size();
    const bool framed = extra.width() > 0 || extra.height() > 0;
    const int frameWidth = framed ? extra.width() : kDesignFrameWidth;
    // The core's widths are those of the design; the labels may have grown.
    const int clientWidth = std::max(1, layout_->x(outerWidth - frameWidth));
    if (clientWidth == shownClientWidth_) return;
    shownClientWidth_ = clientWidth;
    client_->setFixedSize(clientWidth, clientHeight_);
    // Take the new size now, not at the next pass of the event loop.
    layout()->activate();
}

void StatisticsWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (game_.statisticsExists()) applyWidth(game_.Statistics().outerWidth);
}

void StatisticsWindow::closeEvent(QCloseEvent* event) {
    // The close box discards the window: the next reference creates a new
    // one, so this one must not be found again while it waits for deletion.
    platform_.unregisterWindow(WindowId::Statistics);
    main_.run([this] { game_.CloseStatistics(); });
    QMainWindow::closeEvent(event);
}

}  // namespace quarnel

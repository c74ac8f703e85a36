#include "view/qt/main_window.h"

#include "analysis/qt/statistics_window.h"
#include "engine/frame_geometry.h"
#include "platform/hot_path.h"
#include "view/qt/window_factory.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>

namespace quarnel {

namespace {

QUARNEL_HOT StatisticsWindow* statisticsWindow(QtPlatform& platform) {
    // Every tick asks, and the window is mostly closed: no call into Qt's
    // type check for no window.
    QWidget* window = platform.window(WindowId::Statistics);
    return window ? qobject_cast<StatisticsWindow*>(window) : nullptr;
}

// The statistics window shows core labels that every call may rewrite.
void syncStatistics(QtPlatform& platform) {
    if (StatisticsWindow* statistics = statisticsWindow(platform)) statistics->sync();
}

}  // namespace

MainWindow::MainWindow(frmQuarnel& game, QtPlatform& platform)
    // The board decides the window's size: no maximise button.
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(game),
      platform_(platform) {
    setWindowTitle("Quarnel");
    setAttribute(Qt::WA_QuitOnClose);
    board_ = new BoardWidget(game_, this);
    setCentralWidget(board_);
    // The user cannot resize the window: it takes the size of the board.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    board_->setMouseHandler([this](const BoardMouseEvent& event) { routeMouse(event); });
    board_->setKeyHandler([this](const BoardKeyEvent& event) { routeKey(event); });
    board_->setKeyboardCursor(&game_.keyCursor);
    board_->setFocus();
    pausePanel_ = new PausePanel(board_);
    pausePanel_->setOnResume([this] { run([this] { game_.Resume(); }); });

    buildMenus();
    platform_.registerWindow(WindowId::Main, this);
    platform_.setMainWidget(this);
    platform_.setWindowFactory([this](WindowId id) { return createWindow(id, game_, platform_, *this); });
}

// The board outlives this part of the window by a moment: what it hears
// then (the focus leaving as the window goes) must not reach it.
MainWindow::~MainWindow() {
    board_->setMouseHandler({});
    board_->setKeyHandler({});
}

QAction* MainWindow::addItem(QMenu* menu, const char* caption, MenuItem& item,
                             void (frmQuarnel::*handler)(), bool checkable, const QKeySequence& shortcut) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setCheckable(checkable);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (handler) {
        connect(action, &QAction::triggered, this, [this, handler, action] {
            // The check mark is the core's: undo Qt's own toggle first.
            action->setChecked(!action->isChecked());
            run(std::bind(handler, &game_));
        });
    } else {
        action->setEnabled(false);
    }
    menuBindings_.push_back({&item, action, handler != nullptr});
    return action;
}

void MainWindow::buildMenus() {
    frmQuarnel& g = game_;
    QMenu* game = menuBar()->addMenu("&Game");
    addItem(game, "&New", g.menu.New, &frmQuarnel::New_Click, false, QKeySequence(Qt::Key_F2));
    addItem(game, "&Replay", g.menu.mnuRestart, &frmQuarnel::mnuRestart_Click, false, QKeySequence(Qt::Key_F3));
    QAction* pause = addItem(game, "&Pause", g.menu.mnuPause, &frmQuarnel::Pause_Click, false);
    pause->setShortcuts({QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)});
    // A key held down would pause and resume by turns.
    pause->setAutoRepeat(false);
    game->addSeparator();
    addItem(game, "&Beginner", g.menu.Beginner, &frmQuarnel::Beginner_Click, true);
    addItem(game, "&Intermediate", g.menu.Intermediate, &frmQuarnel::Intermediate_Click, true);
    addItem(game, "&Expert", g.menu.Expert, &frmQuarnel::Expert_Click, true);
    addItem(game, "&Custom...", g.menu.Custom, &frmQuarnel::Custom_Click, true);
    game->addSeparator();
    addItem(game, "&Marks (?)", g.menu.Marks, &frmQuarnel::Marks_Click, true);
    game->addSeparator();
    addItem(game, "Best &Times...", g.menu.BestTimes, &frmQuarnel::BestTimes_Click, false);
    game->addSeparator();
    addItem(game, "E&xit", g.menu.Exit, &frmQuarnel::Exit_Click, false, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* help = menuBar()->addMenu("&Help");
    addItem(help, "&Help Topics", g.menu.HelpTopics, &frmQuarnel::HelpTopics_Click, false, QKeySequence(Qt::Key_F1));
    help->addSeparator();
    addItem(help, "&About Quarnel", g.menu.AboutQuarnel, &frmQuarnel::AboutQuarnel_Click, false);

    QMenu* extras = menuBar()->addMenu("&Extras");
    addItem(extras, "&Statistics Window", g.menu.mnuStatistics, &frmQuarnel::mnuStatistics_Click, true);
    addItem(extras, "&3BV Search...", g.menu.Search3BV, &frmQuarnel::Search3BV_Click, false);
    addItem(extras, "&History...", g.menu.mnuHistory, &frmQuarnel::mnuHistory_Click, false);
    extras->addSeparator();
    addItem(extras, "&Edit Board Mode", g.menu.Edit, &frmQuarnel::Edit_Click, true);
    // A command, like "Save Board...": the item draws no check box.
    addItem(extras, "&Load Board...", g.menu.LoadBoard, &frmQuarnel::LoadBoard_Click, false);
    addItem(extras, "Save &Board...", g.menu.SaveBoard, &frmQuarnel::SaveBoard_Click, false);
    extras->addSeparator();
    addItem(extras, "Win 9&8 skin", g.menu.Win98Skin, &frmQuarnel::Win98Skin_Click, true);
    addItem(extras, "Win 9&5 skin", g.menu.Win95Skin, &frmQuarnel::Win95Skin_Click, true);
    addItem(extras, "Black && &White skin", g.menu.BlackWhite, &frmQuarnel::BlackWhite_Click, true);
    addItem(extras, "&Custom skin...", g.menu.Skins, &frmQuarnel::Skins_Click, true);
    extras->addSeparator();
    QMenu* zoom = extras->addMenu("Z&oom");
    // Radio marks: the group only draws them, the core decides which is checked.
    auto* multiples = new QActionGroup(zoom);
    const struct {
        const char* caption;
        MenuItem& item;
        void (frmQuarnel::*handler)();
    } zooms[] = {
        {"&1\u00d7", g.menu.Zoom1, &frmQuarnel::Zoom1_Click},
        {"&2\u00d7", g.menu.Zoom2, &frmQuarnel::Zoom2_Click},
        {"&3\u00d7", g.menu.Zoom3, &frmQuarnel::Zoom3_Click},
        {"&4\u00d7", g.menu.Zoom4, &frmQuarnel::Zoom4_Click},
    };
    for (const auto& multiple : zooms)
        multiples->addAction(addItem(zoom, multiple.caption, multiple.item, multiple.handler, true));
    action(g.menu.Zoom1)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    zoom->addSeparator();
    QAction* zoomIn = addItem(zoom, "Zoom &In", g.menu.ZoomIn, &frmQuarnel::ZoomIn_Click, false);
    // Plus is Shift+= on most keyboards; both reach the item.
    zoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    addItem(zoom, "Zoom &Out", g.menu.ZoomOut, &frmQuarnel::ZoomOut_Click, false,
            QKeySequence(Qt::CTRL | Qt::Key_Minus));
    extras->addSeparator();
    addItem(extras, "&Allow continues", g.menu.AllowContinues, &frmQuarnel::AllowContinues_Click, true);
    addItem(extras, "Show &Mines", g.menu.DebugCheat, &frmQuarnel::DebugCheat_Click, true);
    addItem(extras, "Show &Numbers at end", g.menu.mnuShowNumbers, &frmQuarnel::mnuShowNumbers_Click, true);
    addItem(extras, "&Zeros in default skins", g.menu.Zeros, &frmQuarnel::Zeros_Click, true);
    addItem(extras, "No-&guess boards", g.menu.mnuNoGuess, &frmQuarnel::mnuNoGuess_Click, true);
    extras->addSeparator();
    addItem(extras, "&Hint", g.menu.mnuHint, &frmQuarnel::mnuHint_Click, false, QKeySequence(Qt::CTRL | Qt::Key_H));
}

QAction* MainWindow::action(const MenuItem& item) const {
    for (const MenuBinding& binding : menuBindings_)
        if (binding.item == &item) return binding.action;
    return nullptr;
}

void MainWindow::run(const std::function<void()>& procedure) {
    procedure();
    sync();
}

QUARNEL_HOT void MainWindow::tick() {
    game_.tmrTime_Timer();
    // The tick reports every control it changes and touches no menu, size or
    // surface: 40 times a second, only the digits it reported are looked at,
    // not the four thousand controls of the window, and of the statistics
    // window only its figures.
    board_->syncReported();
    // A tick only ever stops the clock (the game has ended, or the time has
    // reached its ceiling); it neither starts it nor changes its interval.
    if (!game_.controls.tmrTime.enabled) clockTimer_.sync(game_.controls.tmrTime);
    if (StatisticsWindow* statistics = statisticsWindow(platform_)) statistics->syncFigures();
}

void MainWindow::hintTimedOut() {
    run([this] { game_.tmrHint_Timer(); });
}

void MainWindow::sync() {
    for (const MenuBinding& binding : menuBindings_) {
        if (binding.action->isCheckable() && binding.action->isChecked() != binding.item->checked)
            binding.action->setChecked(binding.item->checked);
        if (binding.dispatched && binding.action->isEnabled() != binding.item->enabled)
            binding.action->setEnabled(binding.item->enabled);
    }
    const bool laidOut = game_.ClientWidth != shownClientWidth_ || game_.ClientHeight != shownClientHeight_;
    if (laidOut || board_->zoom() != game_.options.zoom) {
        shownClientWidth_ = game_.ClientWidth;
        shownClientHeight_ = game_.ClientHeight;
        board_->setZoom(game_.options.zoom);
        board_->setFixedSize(board_->widgetSizeFor(QSize(shownClientWidth_, shownClientHeight_)));
        // Setting the size raises the resize event, as for a restore.
        if (laidOut) game_.Form_Resize(false);
    }
    syncPausePanel();
    board_->sync();
    clockTimer_.sync(game_.controls.tmrTime);
    // A hint that frames another cell gives it a moment of its own.
    if (game_.controls.HintCell != timedHint_) {
        timedHint_ = game_.controls.HintCell;
        hintTimer_.stop();
    }
    hintTimer_.sync(game_.controls.tmrHint);
    syncStatistics(platform_);
}

void MainWindow::syncPausePanel() {
    if (game_.Paused) {
        // The cells of the board, whatever its width: the frame, the counters
        // and the face stay in sight.
        const QRect cells(kFrameSide, kFrameTop, kCellPixels * game_.BWidth, kCellPixels * game_.BHeight);
        pausePanel_->setGeometry(board_->widgetRect(cells));
        pausePanel_->setScale(board_->zoom());
        if (pausePanel_->isHidden()) {
            pausePanel_->show();
            pausePanel_->raise();
            pausePanel_->setFocus(Qt::OtherFocusReason);
        }
    } else if (!pausePanel_->isHidden()) {
        pausePanel_->hide();
    }
}

void MainWindow::routeMouse(const BoardMouseEvent& event) {
    frmQuarnel& g = game_;
    // A button pressed on a cell before the pause still sends its moves and
    // release to that cell; the board takes no input until the game resumes.
    if (g.Paused && event.target.kind == BoardControlKind::Cell) return;
    const int b = event.button;
    const int s = event.shift;
    const float x = event.x;
    const float y = event.y;
    const int index = event.target.index;
    switch (event.target.kind) {
    case BoardControlKind::Cell:
        if (event.action == BoardMouseAction::Press || event.action == BoardMouseAction::DoubleClick)
            g.Board_MousePress(index);
        switch (event.action) {
        case BoardMouseAction::Press: g.imgCell_MouseDown(index, b, s, x, y); break;
        case BoardMouseAction::Move: g.imgCell_MouseMove(index, b, s, x, y); break;
        case BoardMouseAction::Release: g.imgCell_MouseUp(index, b, s, x, y); break;
        case BoardMouseAction::DoubleClick: g.imgCell_DblClick(index, b); break;
        }
        break;
    case BoardControlKind::Face:
        switch (event.action) {
        case BoardMouseAction::Press: g.imgStart_MouseDown(b, s, x, y); break;
        case BoardMouseAction::Move: g.imgStart_MouseMove(b, s, x, y); break;
        case BoardMouseAction::Release: g.imgStart_MouseUp(b, s, x, y); break;
        case BoardMouseAction::DoubleClick: g.imgStart_DblClick(b); break;
        }
        break;
    case BoardControlKind::Counter:
        // The counters have no move handler.
        switch (event.action) {
        case BoardMouseAction::Press: g.Counter_MouseDown(b, s, x, y); break;
        case BoardMouseAction::Release: g.Counter_MouseUp(b, s, x, y); break;
        case BoardMouseAction::DoubleClick: g.Counter_DblClick(b); break;
        case BoardMouseAction::Move: break;
        }
        break;
    case BoardControlKind::Background:
        switch (event.action) {
        case BoardMouseAction::Press: g.Form_MouseDown(b, s, x, y); break;
        case BoardMouseAction::Move: g.Form_MouseMove(b, s, x, y); break;
        case BoardMouseAction::Release: g.Form_MouseUp(b, s, x, y); break;
        case BoardMouseAction::DoubleClick: g.Form_DblClick(b); break;
        }
        break;
    case BoardControlKind::Marker:
        break;
    }
    sync();
}

void MainWindow::routeKey(const BoardKeyEvent& event) {
    switch (event.action) {
    case BoardKeyAction::Press: game_.Board_KeyDown(event.key, event.shift, event.autoRepeat); break;
    case BoardKeyAction::Release: game_.Board_KeyUp(event.key, event.shift, event.autoRepeat); break;
    case BoardKeyAction::FocusLost: game_.Board_FocusLost(); break;
    }
    sync();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) run([this] { game_.Form_Resize(isMinimized()); });
    // Qt passes the system's change of locale on to every top-level window;
    // the figures take the new separator at their next refresh.
    if (event->type() == QEvent::LocaleChange) platform_.localeChanged();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys that the panel did not see (the focus was elsewhere in the
    // window) resume the game as well.
    if (game_.Paused && PausePanel::resumesOn(*event)) {
        event->accept();
        run([this] { game_.Resume(); });
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A disabled window takes no input, its close box included: while a
    // dialog is open, a close request only brings that dialog to the front.
    if (!isEnabled()) {
        event->ignore();
        platform_.raiseOpenDialog();
        return;
    }
    if (onClose) onClose();
    event->accept();
}

}  // namespace quarnel

#pragma once

#include "input/main_form.h"
#include "platform/qt/qt_platform.h"
#include "view/qt/board_widget.h"
#include "view/qt/control_timer.h"
#include "view/qt/pause_panel.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class QAction;

namespace quarnel {

class HistoryStore;

// The main window on screen: the menu bar, the board widget and the game
// clock's timer. It owns no game state; it forwards every event to the core
// and then brings the screen in line with the core's controls.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow(frmQuarnel& game, QtPlatform& platform);
    ~MainWindow() override;

    // Runs a core procedure, then shows what it changed. Every event from the
    // window system reaches the core through here.
    void run(const std::function<void()>& procedure);
    // Brings the widgets in line with the core's controls.
    void sync();

    BoardWidget& board() { return *board_; }
    // The game on show: a replay viewer borrows its skin.
    const frmQuarnel& game() const { return game_; }
    // The panel over the board while the game is paused.
    PausePanel& pausePanel() { return *pausePanel_; }
    // The QAction of a menu item, for tests.
    QAction* action(const MenuItem& item) const;

    // Runs when the window closes, before it is destroyed (settings, other windows).
    std::function<void()> onClose;

    // The history of games that "&History..." shows; none, no window.
    void setHistory(HistoryStore* history) { history_ = history; }
    HistoryStore* history() const { return history_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct MenuBinding {
        MenuItem* item;
        QAction* action;
        bool dispatched;  // has a handler: the core decides whether it is enabled
    };

    // One tick of the game clock's timer.
    void tick();
    // The hint's frame has stayed its time.
    void hintTimedOut();
    void buildMenus();
    QAction* addItem(QMenu* menu, const char* caption, MenuItem& item, void (frmQuarnel::*handler)(),
                     bool checkable, const QKeySequence& shortcut = QKeySequence());
    void routeMouse(const BoardMouseEvent& event);
    void routeKey(const BoardKeyEvent& event);
    // The panel over the board while the game is paused, at the board's zoom.
    void syncPausePanel();

    frmQuarnel& game_;
    QtPlatform& platform_;
    BoardWidget* board_;
    PausePanel* pausePanel_;
    ControlTimer clockTimer_{Qt::PreciseTimer, *this, ControlTimer::Calls<&MainWindow::tick>()};
    // How long a hint's frame stays.
    ControlTimer hintTimer_{Qt::CoarseTimer, *this, ControlTimer::Calls<&MainWindow::hintTimedOut>()};
    int timedHint_ = -1;  // the cell whose frame hintTimer_ times
    std::vector<MenuBinding> menuBindings_;
    HistoryStore* history_ = nullptr;
    int shownClientWidth_ = 0;
    int shownClientHeight_ = 0;
};

}  // namespace quarnel

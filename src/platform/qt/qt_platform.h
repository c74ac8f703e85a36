#pragma once

#include "platform/platform.h"
#include "platform/qt/day_clock.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace quarnel {

// The game's window-system services on Qt Widgets.
//
// Windows are known to the core only by WindowId; the front end registers the
// widget that stands for each one as it creates it. Registrations are guarded
// pointers, so a window that is destroyed without being unregistered simply
// drops out, and requests for ids with no live widget are ignored.
// Set on a window's widget once it has closed for good.
inline constexpr char kClosedProperty[] = "quarnelClosed";

class QtPlatform : public Platform {
public:
    QtPlatform();

    // The main window; message boxes and file dialogs belong to the game's
    // open dialog, else to this window (without one, the registered main
    // window).
    void setMainWidget(QWidget* widget) { mainWidget_ = widget; }
    void registerWindow(WindowId id, QWidget* widget);
    void unregisterWindow(WindowId id);
    QWidget* window(WindowId id) const;
    // Creates the widget of a window on its first reference (the program's
    // dialogs are created when they are first shown and destroyed on close).
    using WindowFactory = std::function<QWidget*(WindowId)>;
    void setWindowFactory(WindowFactory factory) { factory_ = std::move(factory); }

    MessageAnswer messageBox(const std::string& text, MessageButtons buttons,
                             const std::string& title = std::string()) override;
    void beep() override;

    double clock() override { return clock_.now(); }
    RandomSource& random() override { return random_; }
    // Asked at every refresh of the statistics, 40 times a second in play:
    // taken from the locale once, and again after localeChanged().
    std::string decimalSeparator() const override;
    // The system's locale changed (the main window hears of it): the next
    // separator asked for is the new locale's.
    void localeChanged() { separator_.reset(); }

    void showWindow(WindowId window) override;
    void hideWindow(WindowId window) override;
    void setWindowEnabled(WindowId window, bool enabled) override;
    void closeWindow(WindowId window) override;
    void focusWindow(WindowId window) override;

    ScreenSize screenSize() const override;
    // The window manager's decoration as far as it is known (none for a
    // window that has not been framed yet), plus the menu and status bars of
    // a main window, which lie outside the board.
    ScreenSize frameExtra(WindowId window) const override;
    std::string programFolder() const override;
    std::string settingsFolder() const override;
    std::string homeFolder() const override;
    bool isWritableFolder(const std::string& folder) const override;
    void pumpEvents() override;

    FileChoice fileDialog(FileDialogMode mode, const std::string& filter,
                          const std::string& initialFolder, const std::string& initialName) override;
    void openHelp(const std::string& path) override;
    PictureRef loadPicture(const std::string& path) override;

    // The game's dialog that is open, if any (the statistics window aside).
    QWidget* openDialog() const;
    // Brings the open dialog to the front, as a click on its disabled owner
    // should.
    void raiseOpenDialog() const;

private:
    QWidget* mainWindow() const;
    QWidget* dialogParent() const;
    bool ownEnabled(WindowId id) const;
    void applyOwnEnabledStates();

    DayClock clock_;
    RandomSource random_;
    QPointer<QWidget> mainWidget_;
    std::map<WindowId, QPointer<QWidget>> windows_;
    // Each window's own enabled state, as the game set it; true when unset.
    std::map<WindowId, bool> enabled_;
    WindowFactory factory_;
    // The separator of the locale, once it has been asked for.
    mutable std::optional<std::string> separator_;
};

}  // namespace quarnel

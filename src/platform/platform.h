#pragma once

#include "platform/picture.h"
#include "platform/random_source.h"

#include <string>
#include <utility>

namespace quarnel {

// The windows of the program, as the platform layer knows them.
enum class WindowId {
    Main,
    Statistics,
    Custom,
    Search3BV,
    BestTimes,
    Congratulations,
    About,
    Skins,
    History,
};

enum class MessageButtons { OK, OKCancel };
enum class MessageAnswer { OK, Cancel };

struct ScreenSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// Result of a file dialog: the chosen path (empty when the user cancelled) and
// the 1-based index of the chosen filter pair.
struct FileChoice {
    std::string path;
    int filterIndex = 0;
};

enum class FileDialogMode { Open, Save };

// Everything the game needs of the window system. The game core reaches the
// desktop only through this interface, so it builds and runs without any
// toolkit; tests drive it through a fake implementation.
class Platform {
public:
    virtual ~Platform() = default;

    // Modal message box. An empty title shows the program's title, "Quarnel".
    virtual MessageAnswer messageBox(const std::string& text, MessageButtons buttons,
                                     const std::string& title = std::string()) = 0;
    virtual void beep() = 0;

    // Seconds since midnight, with a fractional part.
    virtual double clock() = 0;
    // The game's random source; the core mixes the clock into it before deals.
    virtual RandomSource& random() = 0;

    // The user's decimal separator, used both to format numbers with the
    // patterns "0.0" / "0.00" and to read label texts back as numbers.
    virtual std::string decimalSeparator() const = 0;

    // Windows: show without blocking, hide, enable for input.
    virtual void showWindow(WindowId window) = 0;
    virtual void hideWindow(WindowId window) = 0;
    virtual void setWindowEnabled(WindowId window, bool enabled) = 0;
    // Close a window as its close box would (its unload handler runs first).
    virtual void closeWindow(WindowId window) = 0;
    virtual void focusWindow(WindowId window) = 0;

    virtual ScreenSize screenSize() const = 0;
    // What a window's frame adds to its client area (borders, title bar and
    // menu bar), in pixels.
    virtual ScreenSize frameExtra(WindowId window) const = 0;
    // The folder that holds the program, without a trailing separator.
    virtual std::string programFolder() const = 0;
    // The folder that holds the settings file, without a trailing separator:
    // the program's folder while it can be written, else the user's own
    // configuration folder for the program; empty when there is neither.
    virtual std::string settingsFolder() const = 0;
    // The user's home folder, without a trailing separator.
    virtual std::string homeFolder() const = 0;
    // Whether `folder` is a folder in which the user can make files (the
    // folder of an installed program usually is not).
    virtual bool isWritableFolder(const std::string& folder) const = 0;
    // The user's own configuration folder for the program, without a
    // trailing separator; it need not exist yet. The settings go there when
    // the folder above cannot take them (it turned read-only during the run,
    // or holds a settings file that cannot be read). The front end sets it
    // once at start; empty when there is no such folder.
    const std::string& userSettingsFolder() const { return userSettingsFolder_; }
    void setUserSettingsFolder(std::string folder) { userSettingsFolder_ = std::move(folder); }

    // Handle pending input and timer ticks from inside a long loop.
    virtual void pumpEvents() = 0;

    // System file dialog. `filter` is "description|pattern|description|pattern...".
    virtual FileChoice fileDialog(FileDialogMode mode, const std::string& filter,
                                  const std::string& initialFolder,
                                  const std::string& initialName) = 0;
    // Open a help file at its contents page.
    virtual void openHelp(const std::string& path) = 0;
    // Load a picture from a bitmap (or other image) file; null when it cannot be read.
    virtual PictureRef loadPicture(const std::string& path) = 0;

private:
    std::string userSettingsFolder_;
};

}  // namespace quarnel

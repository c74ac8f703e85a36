#pragma once

#include "platform/platform.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace quarnel::testing {

// A null front end: the whole game runs against it without a display.
// Message boxes take scripted answers and are all recorded; the clock is set
// by hand; the random source is seeded.
class FakePlatform : public Platform {
public:
    struct ShownMessage {
        std::string text;
        MessageButtons buttons;
        std::string title;  // as shown: "Quarnel" when none was given
    };

    explicit FakePlatform(std::uint64_t seed = 12345) : random_(seed) {}

    MessageAnswer messageBox(const std::string& text, MessageButtons buttons,
                             const std::string& title) override;
    void beep() override { ++beeps; }
    double clock() override {
        now += clockStep;
        return now;
    }
    RandomSource& random() override { return random_; }
    std::string decimalSeparator() const override { return separator; }

    void showWindow(WindowId window) override { shown.push_back(window); }
    void hideWindow(WindowId window) override { hidden.push_back(window); }
    void setWindowEnabled(WindowId window, bool enabled) override;
    void closeWindow(WindowId window) override { closed.push_back(window); }
    void focusWindow(WindowId window) override { focused.push_back(window); }

    ScreenSize screenSize() const override { return screen; }
    ScreenSize frameExtra(WindowId) const override { return frame; }
    std::string programFolder() const override { return folder; }
    std::string settingsFolder() const override { return settingsDir; }
    std::string homeFolder() const override { return home; }
    bool isWritableFolder(const std::string& path) const override;
    void pumpEvents() override;

    FileChoice fileDialog(FileDialogMode mode, const std::string& filter,
                          const std::string& initialFolder, const std::string& initialName) override;
    void openHelp(const std::string& path) override { helpOpened.push_back(path); }
    PictureRef loadPicture(const std::string& path) override;

    // Scripted answers, taken in order; when none is left every box answers
    // with its first button, OK.
    std::deque<MessageAnswer> answers;
    std::vector<ShownMessage> messages;

    double now = 0.0;
    // Added to `now` at every reading: a clock that runs on by itself, for
    // code that bounds its own time.
    double clockStep = 0.0;
    std::string separator = ".";
    int beeps = 0;
    std::vector<WindowId> shown;
    std::vector<WindowId> hidden;
    std::vector<WindowId> closed;
    std::vector<WindowId> focused;
    std::vector<std::pair<WindowId, bool>> enabledChanges;
    bool mainEnabled = true;
    ScreenSize screen{1920, 1080};
    ScreenSize frame{6, 49};
    std::string folder = ".";
    // Empty: there is no folder for the settings; start-up reads none, and
    // closing tells the user that they could not be saved.
    std::string settingsDir;
    std::string home = "/home/player";
    // Folders the user cannot write to; any other folder counts as writable.
    std::vector<std::string> readOnlyFolders;
    int pumps = 0;
    // Runs at each pump: lets a test act "while" a long loop runs.
    std::function<void()> onPump;

    std::deque<FileChoice> fileChoices;
    // Every file dialog asked for, in order.
    struct FileRequest {
        FileDialogMode mode;
        std::string filter;
        std::string initialFolder;
        std::string initialName;
    };
    std::vector<FileRequest> fileRequests;
    std::vector<std::string> helpOpened;
    // Pictures served by loadPicture, by path; unknown paths give null.
    std::vector<std::pair<std::string, PictureRef>> pictures;

private:
    RandomSource random_;
};

}  // namespace quarnel::testing

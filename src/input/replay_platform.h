#pragma once

#include "platform/platform.h"

#include <string>

namespace quarnel {

// The platform a replayed game runs on: its clock is the replay's, its
// screen takes any board (a replay never falls back to a smaller size), and
// it shows nothing: no message box, window, file or help reaches the desktop.
class ReplayPlatform final : public Platform {
public:
    // Seconds since midnight, as the replay sets it before each event.
    double now = 0.0;
    // The figures' separator: the viewer's, so they read as the game's own.
    std::string separator = ".";

    MessageAnswer messageBox(const std::string&, MessageButtons, const std::string&) override {
        return MessageAnswer::OK;
    }
    void beep() override {}
    double clock() override { return now; }
    // Never drawn from: the mines come from the record.
    RandomSource& random() override { return random_; }
    std::string decimalSeparator() const override { return separator; }
    void showWindow(WindowId) override {}
    void hideWindow(WindowId) override {}
    void setWindowEnabled(WindowId, bool) override {}
    void closeWindow(WindowId) override {}
    void focusWindow(WindowId) override {}
    ScreenSize screenSize() const override { return {1 << 20, 1 << 20}; }
    ScreenSize frameExtra(WindowId) const override { return {}; }
    std::string programFolder() const override { return {}; }
    std::string settingsFolder() const override { return {}; }
    std::string homeFolder() const override { return {}; }
    bool isWritableFolder(const std::string&) const override { return false; }
    void pumpEvents() override {}
    FileChoice fileDialog(FileDialogMode, const std::string&, const std::string&, const std::string&) override {
        return {};
    }
    void openHelp(const std::string&) override {}
    PictureRef loadPicture(const std::string&) override { return nullptr; }

private:
    RandomSource random_{0};
};

}  // namespace quarnel

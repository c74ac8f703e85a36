#pragma once

#include "platform/qt/qt_platform.h"

#include <optional>
#include <string>

namespace quarnel::testing {

// The Qt platform with three things a test may take over: the folder of the
// settings file, the clock and the screen's size. Until `holdClock` is called
// the clock is the real one; from then on it reads what the test set, so that
// a figure worked out from two readings never depends on how fast the machine
// is. The screen is the offscreen platform's until `setScreenSize`.
class TestPlatform : public QtPlatform {
public:
    TestPlatform() = default;
    explicit TestPlatform(std::string settingsFolder) : settingsFolder_(std::move(settingsFolder)) {}

    std::string settingsFolder() const override {
        return settingsFolder_ ? *settingsFolder_ : QtPlatform::settingsFolder();
    }

    ScreenSize screenSize() const override { return screen_ ? *screen_ : QtPlatform::screenSize(); }
    void setScreenSize(ScreenSize screen) { screen_ = screen; }

    double clock() override { return heldClock_ ? *heldClock_ : QtPlatform::clock(); }
    // Seconds since midnight.
    void holdClock(double seconds) { heldClock_ = seconds; }
    void advanceClock(double seconds) { heldClock_ = clock() + seconds; }

private:
    std::optional<std::string> settingsFolder_;
    std::optional<double> heldClock_;
    std::optional<ScreenSize> screen_;
};

}  // namespace quarnel::testing

#include "input/main_form.h"

#include "analysis/statistics.h"
#include "engine/frame_geometry.h"
#include "platform/hot_path.h"
#include "platform/text_format.h"

#include <cmath>

namespace quarnel {

frmQuarnel::frmQuarnel(Platform& platform) : Game(platform) { gameListener = &stepListener_; }

frmQuarnel::~frmQuarnel() = default;

QUARNEL_HOT frmStatistics& frmQuarnel::Statistics() {
    if (!statistics_) statistics_ = std::make_unique<frmStatistics>(*this);
    return *statistics_;
}

void frmQuarnel::CloseStatistics() {
    options.statisticsWindow = false;
    ShowCheckMarks();
    statistics_.reset();
}

// A move is recorded only where it can change what the handler does: on a
// cell, the cell under the pointer and whether it is strictly inside the
// cell that holds the mouse; on the face, whether it is over the face.
InputScope frmQuarnel::recordInput(InputKind kind, InputControl control, int cell, int button, int shift, float x,
                                   float y) {
    if (!recorder.active()) return InputScope(nullptr);
    std::uint64_t moveKey = 0;
    if (kind == InputKind::move) {
        std::uint64_t where = 0;
        if (control == InputControl::cell) {
            const auto dc = static_cast<std::int64_t>(std::floor(x / kCellUnits));
            const auto dr = static_cast<std::int64_t>(std::floor(y / kCellUnits));
            const bool inside = x > 0 && x < kCellUnits && y > 0 && y < kCellUnits;
            where = (static_cast<std::uint64_t>(cell) << 32) | (static_cast<std::uint64_t>(dc & 0xFFF) << 20) |
                    (static_cast<std::uint64_t>(dr & 0xFFF) << 8) | (inside ? 1u : 0u);
        } else if (control == InputControl::face) {
            where = insideFace(x, y) ? 1u : 0u;
        }
        moveKey = (static_cast<std::uint64_t>(control) << 60) | (static_cast<std::uint64_t>(button & 0xF) << 56) |
                  where;
    }
    return recorder.input(platform_.clock(), kind, control, cell, button, shift, x, y, moveKey);
}

void frmQuarnel::StepListener::boardSizeChosen() {
    form_.LayoutBoard();
    form_.keyCursor.clampTo(form_.BWidth, form_.BHeight);
}

// The first reference creates the statistics window, whose load step counts
// the figures too.
void frmQuarnel::StepListener::figuresChanged() { form_.Statistics().RefreshStats(); }

QUARNEL_HOT void frmQuarnel::StepListener::timeShown(TimeShownBy by) {
    form_.Statistics().ShowTime(form_.gameClock.TimeTenths, by);
}

void frmQuarnel::StepListener::clickCountersReset() {
    frmStatistics& statistics = form_.Statistics();
    statistics.lblRightClicks = decimalText(form_.counters.intRightClicks);
    statistics.lblLeftClicks = decimalText(form_.counters.intLeftClicks);
    statistics.lblMiddleClicks = decimalText(form_.counters.intMiddleClicks);
}

void frmQuarnel::StepListener::boardRedrawing() { form_.ApplyZerosOption(); }

void frmQuarnel::StepListener::boardStarting() { form_.recorder.boardStarting(form_); }

void frmQuarnel::StepListener::gameEnded() {
    form_.recorder.gameEnded(form_, form_.WinGame ? GameOutcome::won : GameOutcome::lost);
}

QUARNEL_HOT void frmQuarnel::StepListener::clockTicking() {
    if (form_.recorder.active()) form_.recorder.tick(form_.platform().clock());
}

}  // namespace quarnel

#include "input/main_form.h"

#include "analysis/statistics.h"
#include "platform/text_format.h"

namespace quarnel {

frmQuarnel::frmQuarnel(Platform& platform) : Game(platform) { gameListener = &stepListener_; }

frmQuarnel::~frmQuarnel() = default;

frmStatistics& frmQuarnel::Statistics() {
    if (!statistics_) statistics_ = std::make_unique<frmStatistics>(*this);
    return *statistics_;
}

void frmQuarnel::CloseStatistics() {
    options.statisticsWindow = false;
    ShowCheckMarks();
    statistics_.reset();
}

void frmQuarnel::StepListener::boardSizeChosen() { form_.LayoutBoard(); }

// The first reference creates the statistics window, whose load step counts
// the figures too.
void frmQuarnel::StepListener::figuresChanged() { form_.Statistics().RefreshStats(); }

void frmQuarnel::StepListener::timeShown() {
    frmStatistics& statistics = form_.Statistics();
    statistics.lblTime = formatFixed(form_.gameClock.TimeTenths / 10.0, 1, form_.platform().decimalSeparator());
    statistics.RefreshStats();
}

void frmQuarnel::StepListener::clickCountersReset() {
    frmStatistics& statistics = form_.Statistics();
    statistics.lblRightClicks = decimalText(form_.counters.intRightClicks);
    statistics.lblLeftClicks = decimalText(form_.counters.intLeftClicks);
    statistics.lblMiddleClicks = decimalText(form_.counters.intMiddleClicks);
}

void frmQuarnel::StepListener::boardRedrawing() { form_.ApplyZerosOption(); }

}  // namespace quarnel

#include "analysis/statistics.h"

#include "analysis/calc3bv.h"
#include "engine/board.h"
#include "platform/text_format.h"

namespace quarnel {

namespace {

constexpr int kFullWidth = 160;   // time, clicks and the 3BV figures
constexpr int kClicksWidth = 80;  // time and clicks only
constexpr double kLongestEstimate = 999.9;

}  // namespace

frmStatistics::frmStatistics(Game& main) : main_(main) {
    left = 0;
    top = 0;
    ShowCheckMarks();
    lblRightClicks = decimalText(main_.counters.intRightClicks);
    lblMiddleClicks = decimalText(main_.counters.intMiddleClicks);
    lblLeftClicks = decimalText(main_.counters.intLeftClicks);
    RefreshStats();
}

void frmStatistics::RefreshStats() {
    const double time = labelNumber(lblTime);

    // The speed is taken before the recalculation below, from the solved
    // count the previous refresh left: it lags one refresh behind a click.
    if (time == 0.0)
        lbl3BVSpeed = format(0.0);
    else
        lbl3BVSpeed = format(static_cast<double>(main_.counters.intSolved3BV) / time);

    Calc3BV(main_);
    lbl3BV = decimalText(main_.counters.int3BV);
    lblSolved = decimalText(main_.counters.intSolved3BV);

    if (main_.counters.intSolved3BV != 0) {
        lblEst = format(time * main_.counters.int3BV / main_.counters.intSolved3BV);
        // The cap is applied to the text as shown, so an estimate that only
        // reaches 1000 by rounding (999.96) is capped too.
        if (labelNumber(lblEst) > kLongestEstimate) lblEst = format(kLongestEstimate);
    } else {
        lblEst = format(0.0);
    }

    if (main_.Show3BV && main_.options.statisticsWindow) main_.Cheated = true;
    ApplyHide3BV();
}

void frmStatistics::mnuHide3BV_Click() {
    main_.Show3BV = !main_.Show3BV;
    ShowCheckMarks();
    ApplyHide3BV();
}

void frmStatistics::mnuCountUseful_Click() {
    main_.ClickUseful = !main_.ClickUseful;
    ShowCheckMarks();
    ApplyHide3BV();
}

void frmStatistics::ShowCheckMarks() {
    mnuHide3BV.checked = !main_.Show3BV;
    mnuCountUseful.checked = main_.ClickUseful;
}

void frmStatistics::ApplyHide3BV() {
    if (!main_.Show3BV)
        outerWidth = (main_.GameOver || main_.WinGame) ? kFullWidth : kClicksWidth;
    else
        outerWidth = kFullWidth;

    // The option, not the window's visibility, decides: a window hidden with
    // a minimised main window still shows its figures on restore.
    if (main_.options.statisticsWindow && main_.Show3BV) main_.Cheated = true;
}

// A label that does not read as a number counts as 0: the labels only ever
// hold texts this window or the main window wrote.
double frmStatistics::labelNumber(const std::string& text) const {
    return readNumber(text, main_.platform().decimalSeparator()).value_or(0.0);
}

std::string frmStatistics::format(double value) const {
    return formatFixed(value, 1, main_.platform().decimalSeparator());
}

}  // namespace quarnel

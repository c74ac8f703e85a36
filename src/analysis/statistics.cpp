#include "analysis/statistics.h"

#include "analysis/calc3bv.h"
#include "engine/board.h"
#include "platform/hot_path.h"
#include "platform/text_format.h"

#include <optional>

namespace quarnel {

namespace {

constexpr int kFullWidth = 160;   // time, clicks and the 3BV figures
constexpr int kClicksWidth = 80;  // time and clicks only
constexpr int kLongestEstimateTenths = 9999;
constexpr int kTimePlaces = 1;  // every figure with a fraction: "0.0"

// Labels are written only when their text changes.
QUARNEL_HOT void show(std::string& label, const std::string& text) {
    if (label != text) label = text;
}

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
    takeSeparator(main_.platform().decimalSeparator());
    refresh(true);
}

QUARNEL_HOT void frmStatistics::ShowTime(int tenths, TimeShownBy by) {
    takeSeparator(main_.platform().decimalSeparator());
    if (timeTenths_ != tenths) {
        timeText_ = fixedText(tenths, kTimePlaces, separator_);
        // The number the text reads back as: the tenths over ten, to the double.
        time_ = tenths / 10.0;
        timeTenths_ = tenths;
    }
    show(lblTime, timeText_);
    refresh(by != TimeShownBy::tick);
}

QUARNEL_HOT void frmStatistics::refresh(bool countAgain) {
    const double time = shownTime();
    // The speed is taken before the recalculation below, from the solved
    // count the previous refresh left: it lags one refresh behind a click.
    const std::int16_t solvedBefore = main_.counters.intSolved3BV;
    if (countAgain || !countStands()) {
        Calc3BV(main_);
        ++boardCounts_;
        count_ = {true, main_.BWidth, main_.BHeight, main_.NumMines, main_.counters.int3BV,
                  main_.counters.intSolved3BV};
    }
    if (!figures_.made || figures_.time != time || figures_.solvedBefore != solvedBefore ||
        figures_.threeBV != main_.counters.int3BV || figures_.solved != main_.counters.intSolved3BV)
        makeFigures(time, solvedBefore);
    show(lbl3BVSpeed, figures_.speed);
    show(lbl3BV, figures_.threeBVText);
    show(lblSolved, figures_.solvedText);
    show(lblEst, figures_.estimate);

    if (main_.Show3BV && main_.options.statisticsWindow) main_.Cheated = true;
    ApplyHide3BV();
}

QUARNEL_HOT void frmStatistics::makeFigures(double time, std::int16_t solvedBefore) {
    const std::int16_t threeBV = main_.counters.int3BV;
    const std::int16_t solved = main_.counters.intSolved3BV;
    figures_.made = true;
    figures_.time = time;
    figures_.solvedBefore = solvedBefore;
    figures_.threeBV = threeBV;
    figures_.solved = solved;

    if (time == 0.0)
        figures_.speed = fixedText(0, kTimePlaces, separator_);
    else
        figures_.speed = formatFixed(static_cast<double>(solvedBefore) / time, kTimePlaces, separator_);
    figures_.threeBVText = decimalText(threeBV);
    figures_.solvedText = decimalText(solved);

    if (solved != 0) {
        const double estimate = time * threeBV / solved;
        // The cap is applied to the estimate as shown, so one that only
        // reaches 1000 by rounding (999.96) is capped too. A count too
        // large for 64 bits is far over the cap, unless it is negative.
        const std::optional<long long> tenths = fixedUnits(estimate, kTimePlaces);
        if (tenths ? *tenths > kLongestEstimateTenths : estimate > 0.0)
            figures_.estimate = fixedText(kLongestEstimateTenths, kTimePlaces, separator_);
        else
            figures_.estimate =
                tenths ? fixedText(*tenths, kTimePlaces, separator_) : formatFixed(estimate, kTimePlaces, separator_);
    } else {
        figures_.estimate = fixedText(0, kTimePlaces, separator_);
    }
}

// Nothing but a step that counts again changes the board's size or the two
// counts; a count that stands holds for the board as it is.
QUARNEL_HOT bool frmStatistics::countStands() const {
    return count_.done && count_.width == main_.BWidth && count_.height == main_.BHeight &&
           count_.mines == main_.NumMines && count_.threeBV == main_.counters.int3BV &&
           count_.solved == main_.counters.intSolved3BV;
}

// Every text was written with the separator, and lblTime reads with it.
QUARNEL_HOT void frmStatistics::takeSeparator(const std::string& separator) {
    if (separator == separator_) return;
    separator_ = separator;
    figures_.made = false;
    timeTenths_.reset();
    timeText_.clear();
    time_ = 0.0;
}

// A label that does not read as a number counts as 0: the labels only ever
// hold texts this window or the main window wrote.
QUARNEL_HOT double frmStatistics::shownTime() {
    if (lblTime != timeText_) {
        time_ = readNumber(lblTime, separator_).value_or(0.0);
        timeText_ = lblTime;
        timeTenths_.reset();
    }
    return time_;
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

QUARNEL_HOT void frmStatistics::ApplyHide3BV() {
    if (!main_.Show3BV)
        outerWidth = (main_.GameOver || main_.WinGame) ? kFullWidth : kClicksWidth;
    else
        outerWidth = kFullWidth;

    // The option, not the window's visibility, decides: a window hidden with
    // a minimised main window still shows its figures on restore.
    if (main_.options.statisticsWindow && main_.Show3BV) main_.Cheated = true;
}

}  // namespace quarnel

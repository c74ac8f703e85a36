#include "dialogs/search_3bv.h"

#include "analysis/calc3bv.h"
#include "analysis/event_throttle.h"
#include "analysis/search_run.h"
#include "analysis/statistics.h"
#include "engine/number_key.h"
#include "input/main_form.h"
#include "platform/text_format.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quarnel {

namespace {

constexpr const char* kLineBreak = "\r\n";
constexpr std::int32_t kBoardsPerThousand = 1000;
// How often the search lets pending events run; see EventThrottle.
constexpr double kEventInterval = 0.005;

// A box's value as the search takes it. Typing gives digits only; a paste
// can bring anything: what does not read as a number counts as 0, a fraction
// is rounded to the nearest whole number, halves to even, the way an integer
// assignment rounds, and a value with an exponent is held to what the box's
// digits could say.
double boxValue(const std::string& text, const std::string& separator, int maxLength) {
    const std::optional<double> value = readNumber(text, separator);
    if (!value) return 0.0;
    return std::min(std::nearbyint(*value), std::pow(10.0, maxLength) - 1.0);
}

}  // namespace

frmSearch3BV::frmSearch3BV(frmQuarnel& main) : main_(main) { cmdSearch = "Start Search"; }

void frmSearch3BV::select(OptionButton& option) {
    optAtMost.value = &option == &optAtMost;
    optExactly.value = &option == &optExactly;
    optAtLeast.value = &option == &optAtLeast;
}

int frmSearch3BV::txt_KeyPress(int keyAscii) {
    return filterNumberKey(keyAscii, main_.platform(), [this] { cmdSearch_Click(); });
}

void frmSearch3BV::cmdSearch_Click() {
    if (Searching) {
        // The running loop finishes the board of the pass that let this
        // click through, and stops at that pass's test.
        StopRequested = true;
        return;
    }
    if (main_.ShowMines) main_.DebugCheat_Click();
    if (txtInput.text.empty() || txtNumber.text.empty()) {
        lblStatus = "Enter a value into both fields.";
        return;
    }
    const std::string separator = main_.platform().decimalSeparator();
    const double target = boxValue(txtInput.text, separator, txtInput.maxLength);
    const double thousands = boxValue(txtNumber.text, separator, txtNumber.maxLength);
    if (target <= 0.0 || thousands <= 0.0) {
        lblStatus = "Enter a positive value into both fields.";
        return;
    }
    SearchTarget = static_cast<std::int16_t>(target);
    BoardsToSearch = static_cast<std::int32_t>(thousands);
    BoardsChecked = 1;

    main_.New_Click();
    // The board searched for is kept, even when the first one matches.
    main_.ProvisionalDeal = false;
    Calc3BV(main_);
    Sum3BV = main_.counters.int3BV;
    if (matches(main_.counters.int3BV)) {
        showFound(main_.counters.int3BV);
        return;
    }

    cmdSearch = "Stop Search";
    enableInput(false);
    lblStatus = "Searching...";
    StopRequested = false;
    RunSearch();
    if (CloseRequested) {
        CloseRequested = false;
        main_.platform().closeWindow(WindowId::Search3BV);
    }
}

void frmSearch3BV::cmdCancel_Click() { main_.platform().closeWindow(WindowId::Search3BV); }

bool frmSearch3BV::Form_QueryUnload() {
    if (!Searching) return true;
    CloseRequested = true;
    cmdSearch_Click();
    return false;
}

// Each pass is SetMines and Calc3BV, taken as a step of a SearchRun. The
// boards come in runs between two turns of the events, and a run writes out
// the last board it tried when it goes: before events run, and before the
// pass that ends the search shows its figures (writing the statistics
// window's label may create that window, which then counts the board
// afresh).
void frmSearch3BV::RunSearch() {
    Searching = true;
    Platform& platform = main_.platform();
    EventThrottle events(kEventInterval);
    // The clock is read once a pass, for the deal's reseed; the next pass
    // decides on the events by that reading.
    double now = platform.clock();
    int value = 0;
    bool found = false;
    // Boards until the search ends (true) or events are due (false).
    const auto runBoards = [&] {
        SearchRun run(main_);
        for (;;) {
            ++BoardsChecked;
            now = platform.clock();
            value = run.step(now);
            Sum3BV += value;
            found = matches(value);
            if (found || BoardsChecked == BoardsToSearch * kBoardsPerThousand || StopRequested) return true;
            if (BoardsChecked % kBoardsPerThousand == 0)
                lblStatus = "Searching... " + decimalText(BoardsChecked) + " boards checked.";
            if (events.due(now)) return false;
        }
    };
    if (events.due(now)) platform.pumpEvents();
    while (!runBoards()) platform.pumpEvents();

    if (found) {
        showFound(value);
    } else {
        lblStatus = std::string("No board found matching search terms.") + kLineBreak + decimalText(BoardsChecked) +
                    " boards checked." + kLineBreak + "Average 3BV: " + averageText();
        main_.Statistics().lbl3BV = decimalText(value);
    }
    cmdSearch = "Start Search";
    enableInput(true);
    Searching = false;
}

bool frmSearch3BV::matches(int value) const {
    if (optExactly.value) return value == SearchTarget;
    if (optAtMost.value) return value <= SearchTarget;
    if (optAtLeast.value) return value >= SearchTarget;
    return false;
}

void frmSearch3BV::showFound(int value) {
    lblStatus = "Board found with " + decimalText(value) + " 3BV." + kLineBreak;
    if (BoardsChecked == 1)
        lblStatus += "1 board checked.";
    else
        lblStatus += decimalText(BoardsChecked) + " boards checked." + kLineBreak + "Average 3BV: " +
                     averageText();
    main_.Statistics().lbl3BV = decimalText(value);
    main_.Cheated = true;
}

std::string frmSearch3BV::averageText() const {
    const double average = static_cast<double>(Sum3BV) / static_cast<double>(BoardsChecked);
    return formatFixed(average, 2, main_.platform().decimalSeparator());
}

void frmSearch3BV::enableInput(bool enabled) {
    txtInput.enabled = txtNumber.enabled = enabled;
    optAtMost.enabled = optExactly.enabled = optAtLeast.enabled = enabled;
}

}  // namespace quarnel

#include "dialogs/best_times.h"

#include "input/main_form.h"
#include "storage/settings_format.h"

namespace quarnel {

namespace {

constexpr const char* kResetQuestion = "Are you sure you want to reset all the best times?";
constexpr const char* kResetTitle = "Reset Scores";

}  // namespace

std::string bestTimeText(std::int16_t tenths) {
    // Only the clock and the settings reader set times, both within 0 to
    // 9999; a negative value would still read as one number.
    const int value = tenths < 0 ? -static_cast<int>(tenths) : tenths;
    const std::string sign = tenths < 0 ? "-" : "";
    return sign + std::to_string(value / 10) + "." + std::to_string(value % 10) + " seconds";
}

frmBestTimes::frmBestTimes(frmQuarnel& main) : main_(main) { Form_Load(); }

void frmBestTimes::Form_Load() {
    lblBeginnerTime = bestTimeText(main_.bestTimes[0].time);
    lblIntermediateTime = bestTimeText(main_.bestTimes[1].time);
    lblExpertTime = bestTimeText(main_.bestTimes[2].time);
    lblBeginnerName = main_.bestTimes[0].name;
    lblIntermediateName = main_.bestTimes[1].name;
    lblExpertName = main_.bestTimes[2].name;
}

void frmBestTimes::cmdResetScores_Click() {
    if (main_.platform().messageBox(kResetQuestion, MessageButtons::OKCancel, kResetTitle) != MessageAnswer::OK)
        return;
    main_.bestTimes[0].time = main_.bestTimes[1].time = main_.bestTimes[2].time = kNoBestTime;
    main_.bestTimes[0].name = main_.bestTimes[1].name = main_.bestTimes[2].name = kNoHolder;
    // Written at once: the file's old records, merged in at the next save,
    // would otherwise take their places again.
    main_.SaveSettings();
    Form_Load();
}

void frmBestTimes::cmdOK_Click() { main_.platform().closeWindow(WindowId::BestTimes); }

}  // namespace quarnel

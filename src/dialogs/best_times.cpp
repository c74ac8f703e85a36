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
    lblBeginnerTime = bestTimeText(main_.Time1);
    lblIntermediateTime = bestTimeText(main_.Time2);
    lblExpertTime = bestTimeText(main_.Time3);
    lblBeginnerName = main_.Name1;
    lblIntermediateName = main_.Name2;
    lblExpertName = main_.Name3;
}

void frmBestTimes::cmdResetScores_Click() {
    if (main_.platform().messageBox(kResetQuestion, MessageButtons::OKCancel, kResetTitle) != MessageAnswer::OK)
        return;
    main_.Time1 = main_.Time2 = main_.Time3 = kNoBestTime;
    main_.Name1 = main_.Name2 = main_.Name3 = kNoHolder;
    // Written at once: the file's old records, merged in at the next save,
    // would otherwise take their places again.
    main_.SaveSettings();
    Form_Load();
}

void frmBestTimes::cmdOK_Click() { main_.platform().closeWindow(WindowId::BestTimes); }

}  // namespace quarnel

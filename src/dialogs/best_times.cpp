#include "dialogs/best_times.h"

#include "input/main_form.h"
#include "storage/settings_format.h"

#include <utility>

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

frmBestTimes::frmBestTimes(Platform& platform, BestTimeRecords& records, std::function<void()> storeRecords)
    : platform_(platform), records_(records), storeRecords_(std::move(storeRecords)) {
    Form_Load();
}

frmBestTimes::frmBestTimes(frmQuarnel& main)
    : frmBestTimes(main.platform(), main.bestTimes, [&main] { main.SaveSettings(); }) {}

void frmBestTimes::Form_Load() {
    lblBeginnerTime = bestTimeText(records_[0].time);
    lblIntermediateTime = bestTimeText(records_[1].time);
    lblExpertTime = bestTimeText(records_[2].time);
    lblBeginnerName = records_[0].name;
    lblIntermediateName = records_[1].name;
    lblExpertName = records_[2].name;
}

void frmBestTimes::cmdResetScores_Click() {
    if (platform_.messageBox(kResetQuestion, MessageButtons::OKCancel, kResetTitle) != MessageAnswer::OK) return;
    for (BestTime& record : records_) record = {kNoBestTime, kNoHolder};
    // Written at once: the file's old records, merged in at the next save,
    // would otherwise take their places again.
    storeRecords_();
    Form_Load();
}

void frmBestTimes::cmdOK_Click() { platform_.closeWindow(WindowId::BestTimes); }

}  // namespace quarnel

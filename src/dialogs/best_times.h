#pragma once

// "Best Times": the best time and holder of each preset level, with a reset.

#include "engine/best_time_records.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quarnel {

class frmQuarnel;
class Platform;

// A time in tenths as "12.3 seconds": always with a point, whatever the
// user's decimal separator, because the dialog shows every time that way.
std::string bestTimeText(std::int16_t tenths);

class frmBestTimes {
public:
    static constexpr int kClientWidth = 324;
    static constexpr int kClientHeight = 154;

    // Creating the dialog fills its labels from `records`. A reset clears
    // them and has `storeRecords` write them at once.
    frmBestTimes(Platform& platform, BestTimeRecords& records, std::function<void()> storeRecords);
    // The main window's records, stored in its settings file.
    explicit frmBestTimes(frmQuarnel& main);

    // "&Reset Scores": asks first; on OK every record is cleared and shown.
    void cmdResetScores_Click();
    void cmdOK_Click();

    std::string lblBeginnerTime;
    std::string lblIntermediateTime;
    std::string lblExpertTime;
    std::string lblBeginnerName;
    std::string lblIntermediateName;
    std::string lblExpertName;

private:
    void Form_Load();

    Platform& platform_;
    BestTimeRecords& records_;
    std::function<void()> storeRecords_;
};

}  // namespace quarnel

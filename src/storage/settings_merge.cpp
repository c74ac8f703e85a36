#include "storage/settings_merge.h"

#include <array>
#include <cstdint>
#include <string>

namespace quarnel {

namespace {

struct LevelRecord {
    std::int16_t StoredSettings::*time;
    std::string StoredSettings::*name;
};

constexpr std::array<LevelRecord, 3> kLevels = {{
    {&StoredSettings::time1, &StoredSettings::name1},
    {&StoredSettings::time2, &StoredSettings::name2},
    {&StoredSettings::time3, &StoredSettings::name3},
}};

bool sameRecord(const StoredSettings& a, const StoredSettings& b, const LevelRecord& level) {
    return a.*level.time == b.*level.time && a.*level.name == b.*level.name;
}

void copyRecord(StoredSettings& into, const StoredSettings& from, const LevelRecord& level) {
    into.*level.time = from.*level.time;
    into.*level.name = from.*level.name;
}

void keepBetter(StoredSettings& merged, const StoredSettings& inFile, const LevelRecord& level) {
    if (inFile.*level.time < merged.*level.time) copyRecord(merged, inFile, level);
}

}  // namespace

StoredSettings mergeSettings(const StoredSettings& live, const StoredSettings& lastSeen,
                             const StoredSettings& inFile) {
    // `lastSeen` was read back from the file: this copy's records are
    // compared with it as the file would give them back (an empty name as
    // "Anonymous", a letter Latin-1 lacks as "?"), or a name merely stored
    // differently would count as changed.
    const StoredSettings liveAsStored = readSettings(writeSettings(live));
    StoredSettings merged = live;
    for (const LevelRecord& level : kLevels) {
        if (sameRecord(inFile, lastSeen, level)) continue;  // only this copy may have changed it
        if (sameRecord(liveAsStored, lastSeen, level))
            copyRecord(merged, inFile, level);
        else
            keepBetter(merged, inFile, level);
    }
    return merged;
}

StoredSettings mergeSettings(const StoredSettings& live, const StoredSettings& inFile) {
    StoredSettings merged = live;
    for (const LevelRecord& level : kLevels) keepBetter(merged, inFile, level);
    return merged;
}

void takeBestTimes(StoredSettings& into, const StoredSettings& from) {
    for (const LevelRecord& level : kLevels) copyRecord(into, from, level);
}

}  // namespace quarnel

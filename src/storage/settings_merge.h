#pragma once

// What a copy of the game writes when the settings file may have been
// written by another copy since it last looked: its own options and board
// size (the copy that writes last decides those), and for each level the
// best time that neither copy loses.

#include "storage/settings_format.h"

namespace quarnel {

// `live` is this copy's state, `lastSeen` the file as this copy last read or
// wrote it, `inFile` the file now. Level by level: a record only one side
// changed since `lastSeen` is taken from that side (so a reset made here, or
// in the other copy, stands); when both changed, the better (smaller) time
// wins with its holder, this copy's on a tie.
StoredSettings mergeSettings(const StoredSettings& live, const StoredSettings& lastSeen,
                             const StoredSettings& inFile);
// For a file this copy has never seen (another folder's): the better time of
// the two, level by level.
StoredSettings mergeSettings(const StoredSettings& live, const StoredSettings& inFile);

// Only the best times and holders of `from`, put into `into`.
void takeBestTimes(StoredSettings& into, const StoredSettings& from);

}  // namespace quarnel

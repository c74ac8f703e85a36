#pragma once

// The settings records and the live state of the main window they mirror:
// there is no settings object kept in between; the records are taken from
// the options and public fields when the window closes, and put back by
// running the options' own commands when it starts.

#include "storage/settings_format.h"

namespace quarnel {

class frmQuarnel;

// The records as the close handler writes them.
StoredSettings captureSettings(const frmQuarnel& main);

// The start-up's restoring steps, in their order: the skin first (it must be
// in place before the board is laid out and drawn), then the board size
// (whose first refresh creates the statistics window), then the options (the
// statistics window's two among them), then the best times. `settings` must
// have been through validateSettings.
void restoreSettings(frmQuarnel& main, const StoredSettings& settings);

// Only the best times and their holders.
void restoreBestTimes(frmQuarnel& main, const StoredSettings& settings);

}  // namespace quarnel

#pragma once

#include "engine/game_record.h"

#include <QWidget>

#include <string>

namespace quarnel {

class Game;
class ReplayViewer;

// Replay files (.qrv) on the desktop: one game written out and read back
// into a viewer. The dialogs and messages belong to `parent`'s window.

// Asks where to write `record` (the Save dialog, the extension added to a
// name without one, a question before replacing a file) and writes it
// through a safe replacement; a failed write is reported. True when the
// file was written.
bool exportReplay(QWidget* parent, const GameRecord& record);

// Asks for a replay file and opens a viewer on it, drawn with the skin of
// the program's main window (`parent`'s, or else the one open); a file that
// is no replay is refused with a message saying why. The viewer, or null
// (cancelled, refused, or no main window to take the skin from).
ReplayViewer* importReplay(QWidget* parent);

// The replay file at `path` in a viewer drawn with `look`'s skin, beside
// `owner`; a file that is no replay is refused with a message, and null
// returned.
ReplayViewer* openReplayFile(const std::string& path, const Game& look, QWidget* owner);

}  // namespace quarnel

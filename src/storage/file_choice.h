#pragma once

// The file dialogs of the game's own commands, for board files, skin
// bitmaps and replay files, and what the game does with their answers.
//
// Each kind of file has the folder its dialogs start in: the folder of the
// file last chosen for it, kept in the options file from one run to the
// next; before any choice, the program's folder when the player can write
// there (a copy unpacked in the player's own folder), else the player's home
// folder (the folder of an installed program is not the player's, and a
// save there could only fail).
//
// A save dialog's answer is the file that will be written: a name typed
// without an extension gets the one of the chosen filter, so the Load
// dialog, which lists only that extension, shows the file; and a file that
// is already there is replaced only when the player says so.

#include "platform/platform.h"

#include <string>

namespace quarnel {

enum class FileKind { Boards, Skins, Replays };

// The folder a dialog for this kind of file starts in.
std::string startFolder(const Platform& platform, FileKind kind);

// Keeps the folder of a chosen file as the start of the next dialog of its
// kind, in the options file. A file that cannot be written, or an options
// file that is there but cannot be read, changes nothing: the folder is a
// convenience, never worth an error or the loss of other options.
void rememberFolder(const Platform& platform, FileKind kind, const std::string& chosenPath);

// The extension of the filter pair `filterIndex` (1-based) of a
// "description|pattern|..." filter text, such as ".qbf" for "*.qbf"; empty
// when the pair does not exist or its pattern is not a single "*.ext".
std::string filterExtension(const std::string& filter, int filterIndex);

// `path` with `extension` added when its file name has none of its own: no
// dot after its first character ("board", ".hidden"), or a final dot alone
// ("board."). A name that has one keeps it as typed ("board.bak").
std::string withExtension(const std::string& path, const std::string& extension);

// The open dialog for this kind of file, from its start folder. The folder
// of a chosen file is remembered.
FileChoice chooseFileToOpen(Platform& platform, FileKind kind, const std::string& filter);

// The save dialog for this kind of file. The path returned is the one to
// write: with the chosen filter's extension added where the name had none.
// When a file is there already, the player is asked whether to replace it;
// Cancel shows the dialog again on that name, so that another can be
// chosen. An empty path: the player cancelled the dialog. The folder of the
// chosen file is remembered.
FileChoice chooseFileToSave(Platform& platform, FileKind kind, const std::string& filter);

}  // namespace quarnel

#pragma once

// Loading and saving boards in the main window: the steps between the bytes
// of a file and the game on show. The menu commands LoadBoard_Click and
// SaveBoard_Click (input/main_form.h) add the file dialog and the file access.

#include "storage/board_file.h"

#include <cstdint>
#include <span>

namespace quarnel {

class frmQuarnel;

// The filter pairs of the file dialog: pair 1 the board file, pair 2 the
// reader board file.
enum BoardFileType : int { kBoardFileType = 1, kReaderBoardFileType = 2 };

// Loads the bytes of a chosen file as the format of `fileType`, exactly as
// the load command does once the file has been read: a valid file replaces
// the game; a valid file too large for the screen shows the layout's screen
// message, anything else the format's message, and both deal a fresh board
// of the size in force. Any other type does nothing.
void loadBoardBytes(frmQuarnel& main, int fileType, std::span<const std::uint8_t> bytes);

// What the save command writes: the board file from the size and the mine
// list, and the reader board file from what every cell shows.
BoardFileData boardFileOf(const frmQuarnel& main);
ReaderBoardData readerBoardOf(const frmQuarnel& main);

// The screen test of the layout for a board of this size, made before
// anything is changed, so a loaded board that cannot be shown is refused
// instead of being fitted to another size.
bool boardFitsScreen(frmQuarnel& main, int width, int height);

}  // namespace quarnel

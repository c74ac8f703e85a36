#pragma once

#include "engine/best_time_records.h"
#include "engine/board_grids.h"
#include "engine/cell_grid.h"
#include "engine/clock_state.h"
#include "engine/control_listener.h"
#include "engine/controls.h"
#include "engine/flag.h"
#include "engine/game_counters.h"
#include "engine/game_listener.h"
#include "engine/game_options.h"
#include "engine/input_state.h"
#include "engine/main_controls.h"
#include "engine/mine_limits.h"
#include "engine/mine_source.h"
#include "engine/skin_slots.h"
#include "engine/time_ceiling.h"
#include "platform/picture.h"
#include "platform/platform.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

struct Level;

// The eight neighbours of a cell, in the order every walk visits them:
// below, then round the cell anticlockwise as seen on screen.
struct Offset {
    int dc;
    int dr;
};
constexpr std::array<Offset, 8> kNeighbourOrder = {{
    {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
}};

// The game: its state, the controls and menu items that show it, and the
// rules that change it. The main window, frmQuarnel, is the game with the
// commands on top. The state is grouped by role (grids, counters, clock,
// input, controls, menu, pictures, best times), so a window or a function
// can take the part it works on.
class Game {
public:
    explicit Game(Platform& platform);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& platform() { return platform_; }

    // ---- The game in play and its records ------------------------------
    std::string strSkinPath;
    BestTimeRecords bestTimes;  // Beginner, Intermediate, Expert
    Flag Cheated;
    Flag GameOver;
    Flag WinGame;
    Flag Playing;
    // A game in play with its clock's ticks stopped and its board hidden;
    // only while Playing, and a fresh board ends it.
    bool Paused = false;
    ClockState gameClock;
    GameCounters counters;
    std::int16_t BWidth = 0;
    std::int16_t BHeight = 0;
    std::int16_t NumMines = 0;
    std::int16_t LastWidth = 0;
    std::int16_t LastHeight = 0;
    Flag ClickUseful;  // the statistics window's "&Only count useful clicks"; the click rules read it
    Flag Show3BV;      // the negation of its "&Hide 3BV until end"

    // The 47 skin picture slots: the pictures the window shows now.
    SkinSlots pictures;
    PictureRef& slot(SkinSlot which) { return pictures[which]; }
    const PictureRef& slot(SkinSlot which) const { return pictures[which]; }
    // The count picture bmpNum0 ... bmpNum8 for 0 ... 8.
    const PictureRef& numberPicture(int count) const {
        return pictures[static_cast<SkinSlot>(static_cast<int>(SkinSlot::Num0) + count)];
    }

    // ---- Controls ------------------------------------------------------
    MainControls controls;
    // Hears of the changes of the procedures that report them; none when null.
    ControlListener* controlListener = nullptr;
    // Hears of the steps that the windows above the rules follow; none when null.
    GameListener* gameListener = nullptr;

    // The one-pixel marker templates of imgA.
    PictureRef imgWhite;
    PictureRef imgOffWhite;
    // The built-in skins' templates, supplied by the front end.
    BuiltInSkins templates;

    MainMenu menu;

    // ---- State of the rules and of the handlers ------------------------
    BoardGrids grids;
    std::uint8_t NeighbourCount = 0;

    // The menus' options; the check marks show them (ShowCheckMarks).
    GameOptions options;
    Flag ShowMines;  // "Show &Mines"
    Flag EditMode;   // "&Edit Board Mode"
    Flag ReaderBoard;
    // The mines on show were dealt at random by the last restart, and nothing
    // chose them since (a board file, the editor, the 3BV search, a save): with
    // "No-&guess boards" on, the first uncovering click deals the board anew.
    bool ProvisionalDeal = false;
    // The board in play is a no-guess deal (Replay keeps it one): it enters
    // no best time.
    bool NoGuessGame = false;

    // The stored custom skin could not be used at start-up and Win 98 stands
    // in for it: the settings still name it (skin 3 and strSkinPath), so a
    // bitmap on a folder that was away for a while comes back at the next
    // start. Picking any skin ends it.
    bool CustomSkinKept = false;

    // Pointer and button state shared by the cell, chord and window handlers.
    InputState input;

    // Window layout: the client area's size in pixels, as the front end must
    // show it, and the frame painted on the window's drawing surface.
    int ClientWidth = 394;
    int ClientHeight = 56;
    DrawingSurface Surface;

    // ---- New game and mine placement -----------------------------------
    void Beginner_Click();
    void Intermediate_Click();
    void Expert_Click();
    void NewBoard(MineSource source);
    void Restart(MineSource source);
    void New_Click();
    void mnuRestart_Click();  // Replay
    void SetMines();
    void CountAdjacentMines(int column, int row);
    void AddIfMine(std::uint8_t& counter, int column, int row);

    // ---- Opening cells and the end of a game ----------------------------
    void OpenArea(int column, int row);
    void DrawCell(int index);
    void GameLost();
    void GameWon();
    void RevealAtEnd(int column, int row);
    void RedrawBoard();

    // ---- Counters and clock --------------------------------------------
    void SetLEDDigit(int digit, PictureRef& picture);
    void ShowMinesLeft();
    void ShowTime();
    // Reports every control it changes to `controlListener`: the time digits
    // whose picture changed. It changes no other control; the statistics
    // labels that `gameListener` rewrites are texts.
    void tmrTime_Timer();
    // The first uncovering click starts the clock.
    void StartClock();

    // Writes every check mark of the menus from the option it shows; each
    // command that changes an option calls it.
    void ShowCheckMarks();

    // ---- The deal's working state, for the 3BV search --------------------
    // SetMines with the clock already read, except that Board is left as it
    // was: the mines are in the mine list and in mineColumns() (bit r of
    // column c for a mine at row r; columns from BWidth on are stale).
    void dealRandomMines(double clockReading);
    // Board for every board cell from the mines of the mine list, through a
    // byte mask of the mines (one byte a cell of the arrays).
    void countFromMineList();
    const std::array<std::uint64_t, kMaxBoardSide>& mineColumns() const { return mineColumns_; }

protected:
    // For the commands, which draw cells and the face as the rules do.
    void countAllNeighbours();
    void setFace(const PictureRef& picture) { controls.imgStart.picture = picture; }
    void show(int column, int row, const PictureRef& picture) {
        controls.imgCell[cellIndex(column, row)].picture = picture;
    }

    Platform& platform_;

private:
    void selectPreset(LevelChoice choice, const Level& level);
    void placeMines(MineSource source);
    void resetClickCounters();
    // The blank-region opening, driven by an explicit work list.
    void openFrom(int column, int row);
    void expandBlank(int column, int row);
    void showOpened(int column, int row);
    void showDigits(std::array<ImageControl, 3>& digits, const int (&values)[3]);
    // ShowTime, telling the listener what showed the time.
    void showTime(TimeShownBy by);

    // Cells waiting to be opened; each board cell enters at most once per
    // opening, because it is marked revealed as it enters.
    std::array<std::int16_t, kMaxBoardSide * kMaxBoardSide> openQueue_{};
    // Working mask of the neighbour count, one byte a cell of the arrays.
    std::array<std::uint8_t, CellGrid<std::int16_t>::kStride * CellGrid<std::int16_t>::kStride> mineMask_{};
    // The mines placeMines placed, one mask per column (bit r for row r);
    // entries from BWidth on are stale.
    std::array<std::uint64_t, kMaxBoardSide> mineColumns_{};
    int openQueueSize_ = 0;
};

}  // namespace quarnel

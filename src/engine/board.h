#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/cell_grid.h"
#include "engine/control_listener.h"
#include "engine/controls.h"
#include "engine/flag.h"
#include "engine/game_options.h"
#include "engine/mine_limits.h"
#include "engine/mine_source.h"
#include "engine/time_ceiling.h"
#include "platform/picture.h"
#include "platform/platform.h"
#include "storage/settings_session.h"
#include "view/skin_slots.h"

namespace quarnel {

class frmStatistics;
struct Level;

// Cell values of the Board array.
constexpr std::int16_t kMine = 10;
constexpr std::int16_t kCleared = -1;  // only while a board is being built

// Number of imgCell controls addressed by CellIndex = column * 100 + row,
// columns and rows 0 to 39 (the highest index is 3939).
constexpr int kCellImageCount = 3940;

constexpr std::int16_t cellIndex(int column, int row) {
    return static_cast<std::int16_t>(column * 100 + row);
}
constexpr int indexColumn(int index) { return index / 100; }
constexpr int indexRow(int index) { return index % 100; }

// The eight neighbours of a cell, in the order every walk visits them:
// below, then round the cell anticlockwise as seen on screen.
struct Offset {
    int dc;
    int dr;
};
constexpr std::array<Offset, 8> kNeighbourOrder = {{
    {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1},
}};

// The built-in skins' template pictures, one set of 47 per skin. Each set's
// Num0 entry is its "0" picture; its ButtonPress entry doubles as the blank
// uncovered cell.
struct BuiltInSkins {
    SkinPictures win98;
    SkinPictures win95;
    SkinPictures blackWhite;
};

// The main window: all game state and the procedures that change it. Other
// windows read and write its public fields directly.
class frmQuarnel {
public:
    explicit frmQuarnel(Platform& platform);
    ~frmQuarnel();
    frmQuarnel(const frmQuarnel&) = delete;
    frmQuarnel& operator=(const frmQuarnel&) = delete;

    Platform& platform() { return platform_; }

    // ---- Public fields, in their declared order -------------------------
    std::string strSkinPath;
    std::int16_t Time1 = kTimeCeilingTenths;
    std::int16_t Time2 = kTimeCeilingTenths;
    std::int16_t Time3 = kTimeCeilingTenths;
    std::string Name1;
    std::string Name2;
    std::string Name3;
    std::string strBoardPath;
    std::string strSaveBoard;
    Flag Cheated;
    Flag GameOver;
    Flag WinGame;
    Flag Playing;
    std::int16_t TimeTenths = 0;
    float sngTime = 0.0f;
    std::int16_t int3BV = 0;
    std::int16_t intSolved3BV = 0;
    std::int16_t intLeftClicks = 0;
    std::int16_t intMiddleClicks = 0;
    std::int16_t intRightClicks = 0;
    std::int16_t BWidth = 0;
    std::int16_t BHeight = 0;
    std::int16_t NumMines = 0;
    std::int16_t LastWidth = 0;
    std::int16_t LastHeight = 0;
    Flag ClickUseful;  // the statistics window's "&Only count useful clicks"; the click rules read it
    Flag Show3BV;      // the negation of its "&Hide 3BV until end"

    // The 47 skin picture slots.
    PictureRef bmpNum0, bmpNum1, bmpNum2, bmpNum3, bmpNum4, bmpNum5, bmpNum6, bmpNum7, bmpNum8;
    PictureRef bmpButton, bmpButtonPress, bmpMine, bmpFlag, bmpMineWrong, bmpBombed;
    PictureRef bmpQuestionMark, bmpQuestionPress;
    PictureRef bmpSmiley, bmpSmileyDepressed, bmpSmileyGuess, bmpSmileyWon, bmpSmileyDead;
    PictureRef bmpTopRightCorner, bmpAcrossTop, bmpTopLeftCorner, bmpTopHeightLeft,
        bmpTopHeightRight;
    PictureRef bmpMiddleLeftCorner, bmpAcrossMiddle, bmpMiddleRightCorner;
    PictureRef bmpBottomHeightLeft, bmpBottomHeightRight, bmpBottomLeftCorner, bmpAcrossBottom,
        bmpBottomRightCorner;
    PictureRef bmpLED0, bmpLED1, bmpLED2, bmpLED3, bmpLED4, bmpLED5, bmpLED6, bmpLED7, bmpLED8,
        bmpLED9;
    PictureRef bmpLEDdash;
    PictureRef bmpLEDBack;

    // Slot access by role, for tables (skin loading, tests).
    PictureRef& slot(SkinSlot which);
    const PictureRef& slot(SkinSlot which) const;
    // The count picture bmpNum0 ... bmpNum8 for 0 ... 8.
    const PictureRef& numberPicture(int count) const;

    // ---- Controls ------------------------------------------------------
    std::array<ImageControl, kCellImageCount> imgCell{};
    ImageControl imgStart;
    ImageControl imgA;
    std::array<ImageControl, 3> imgMinesRemaining{};  // 0 units, 1 tens, 2 hundreds
    std::array<ImageControl, 3> imgTime{};
    ImageControl imgLEDBack1;
    ImageControl imgLEDBack2;
    TimerControl tmrTime;
    // Hears of the changes of the procedures that report them; none when null.
    ControlListener* controlListener = nullptr;

    // The one-pixel marker templates of imgA.
    PictureRef imgWhite;
    PictureRef imgOffWhite;
    // The built-in skins' templates, supplied by the front end.
    BuiltInSkins templates;

    // Menu items ("&Game", "&Help", "&Extras").
    MenuItem New, mnuRestart, Beginner, Intermediate, Expert, Custom, Marks, BestTimes, Exit;
    MenuItem HelpTopics, AboutQuarnel;
    MenuItem mnuStatistics, Search3BV, Edit, LoadBoard, SaveBoard;
    MenuItem Win98Skin, Win95Skin, BlackWhite, Skins;
    MenuItem AllowContinues, DebugCheat, mnuShowNumbers, Zeros;

    // ---- State of the main window's own procedures ---------------------
    CellGrid<std::int16_t> Board;
    CellGrid<Flag> Revealed;
    CellGrid<Flag> Flagged;
    CellGrid<Flag> Questioned;
    CellGrid<Flag> Expanded;
    CellGrid<Flag> Marked3BV;
    std::vector<std::uint8_t> MineX;  // indices 1 .. NumMines; entry 0 unused
    std::vector<std::uint8_t> MineY;
    std::uint8_t NeighbourCount = 0;

    // The menus' options; the check marks show them (ShowCheckMarks).
    GameOptions options;
    Flag ShowMines;  // "Show &Mines"
    Flag EditMode;   // "&Edit Board Mode"
    Flag ReaderBoard;

    // The stored custom skin could not be used at start-up and Win 98 stands
    // in for it: the settings still name it (skin 3 and strSkinPath), so a
    // bitmap on a folder that was away for a while comes back at the next
    // start. Picking any skin ends it.
    bool CustomSkinKept = false;

    std::int16_t MinesLeft = 0;
    float StartTime = 0.0f;
    float LastTickTime = 0.0f;
    std::int16_t ShownSeconds = 0;

    // Pointer state shared by the cell, chord and window handlers.
    std::int16_t PressedCell = -1;
    std::int16_t PointerCell = 0;
    std::int16_t LastPointerCell = 0;
    std::int16_t PointerCol = 0;
    std::int16_t PointerRow = 0;
    // The last board cell TrackPointerCell found under the pointer. Unlike
    // PointerCell no left press or release sets it to 0, so a chord whose
    // pointer leaves the board before it crosses another cell still acts on
    // the cell that took the press, not on cell 0.
    std::int16_t LastBoardCell = 0;
    Flag PointerOffBoard;
    Flag LeftDown;
    Flag RightDown;
    Flag MiddleDown;
    Flag PressArmed;
    std::int16_t LastButton = 0;
    float LastX = 0.0f;
    float LastY = 0.0f;

    // Window layout: the client area's size in pixels, as the front end must
    // show it, and the frame painted on the window's drawing surface.
    int ClientWidth = 394;
    int ClientHeight = 56;
    DrawingSurface Surface;

    // ---- Start-up and closing ----------------------------------------------
    void Form_Load();
    // The close handler: leaves the editor, saves the settings and closes the
    // other windows.
    void Form_Unload();
    // Writes the settings file now (a new record or a reset reaches it at
    // once, not only at the close), keeping any better time another copy of
    // the game stored there meanwhile; the best times here become those
    // written.
    void SaveSettings();
    // Which settings file this run reads and writes, chosen at start-up.
    SettingsSession SettingsFile;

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
    // labels it rewrites are texts.
    void tmrTime_Timer();
    // The first uncovering click starts the clock.
    void StartClock();

    // ---- Cell mouse input ------------------------------------------------
    // Positions are in mouse units (15 per pixel) relative to the image that
    // receives the event; buttons 1 left, 2 right, 4 middle (moves: the sum).
    void imgCell_MouseDown(int index, int button, int shift, float x, float y);
    void imgCell_MouseMove(int index, int button, int shift, float x, float y);
    void imgCell_MouseUp(int index, int button, int shift, float x, float y);
    // The second press of a double click, with the button the window system
    // reports as double-clicked.
    void imgCell_DblClick(int index, int button);
    void TrackPointerCell(int index, float x, float y);
    void CountClick(int button);

    // ---- Chording ----------------------------------------------------------
    void PressCell(int index, bool press);
    void PressCellAt(int column, int row, bool press);
    void PressBlock(int centre, bool press);
    void CountIfFlagged(std::int16_t& count, int column, int row);

    // ---- Face button, counters and window background --------------------
    void Form_MouseDown(int button, int shift, float x, float y);
    void Form_MouseMove(int button, int shift, float x, float y);
    void Form_MouseUp(int button, int shift, float x, float y);
    void Form_DblClick(int button);
    // The counter images (both backgrounds and their digits) pass presses on.
    void Counter_MouseDown(int button, int shift, float x, float y);
    void Counter_MouseUp(int button, int shift, float x, float y);
    void Counter_DblClick(int button);
    void imgStart_MouseDown(int button, int shift, float x, float y);
    void imgStart_MouseMove(int button, int shift, float x, float y);
    void imgStart_MouseUp(int button, int shift, float x, float y);
    void imgStart_DblClick(int button);

    // ---- Board editor ------------------------------------------------------
    void Edit_Click();
    void EditorPress(int index);

    // ---- Menu option toggles ---------------------------------------------
    void Marks_Click();
    void AllowContinues_Click();
    void DebugCheat_Click();
    void mnuShowNumbers_Click();
    void mnuStatistics_Click();
    // Writes every check mark of the menus from the option it shows; each
    // command that changes an option calls it.
    void ShowCheckMarks();

    // ---- Commands that open dialogs, and their closing --------------------
    void Custom_Click();
    void BestTimes_Click();
    void AboutQuarnel_Click();
    void Skins_Click();
    void Search3BV_Click();
    void HelpTopics_Click();
    void Exit_Click();
    // Every dialog calls this when it closes, however it is closed.
    void DialogClosed();
    // The help file beside the program.
    std::string HelpFilePath() const;

    // ---- Board files ("&Load Board...", "Save &Board...") ------------------
    void LoadBoard_Click();
    void SaveBoard_Click();
    // The filter pair chosen in the last board-file dialog: 1 board file, 2 reader board file.
    std::uint8_t bytFileType = 0;

    // ---- Layout ----------------------------------------------------------
    void LayoutBoard();
    void ChangeDifficulty();
    // Whether the window for a board of this size fits on the screen.
    bool FitsOnScreen(int width, int height) const;
    void PaintFrame(bool wholeFrame);
    // The window was minimised (true) or restored or resized (false).
    void Form_Resize(bool minimised);

    // ---- Skins -----------------------------------------------------------
    void RefreshSkin();
    void Win98Skin_Click();
    void Win95Skin_Click();
    void BlackWhite_Click();
    void Zeros_Click();
    void ApplyZerosOption();
    // Put a whole set of 47 pictures into the slots.
    void fillSlots(const SkinPictures& pictures);

    // ---- 3BV -------------------------------------------------------------
    void Calc3BV();

    // ---- Statistics window ------------------------------------------------
    // Created, hidden, on first reference.
    frmStatistics& Statistics();
    bool statisticsExists() const { return statistics_ != nullptr; }
    // The statistics window's close box: unchecks its menu item and discards it.
    void CloseStatistics();

private:
    // The 3BV search's fast path, taken only through a SearchRun, which
    // completes the board before anything else can see it.
    friend class SearchRun;
    // SetMines and then Calc3BV, reseeded from `clockReading`, which the
    // caller has just read from the platform. It leaves what the two leave,
    // except Board and Marked3BV: CompleteSearchStep writes those for the
    // last step.
    void SearchStep(double clockReading);
    void CompleteSearchStep();

    void selectPreset(LevelChoice choice, const Level& level);
    void placeMines(MineSource source);
    void countAllNeighbours();
    // SetMines up to the counts, with the clock already read.
    void dealRandomMines(double clockReading);
    // Board for every board cell from the mines of the mine list.
    void countFromMineList();
    void resetClickCounters();
    // The blank-region opening, driven by an explicit work list.
    void openFrom(int column, int row);
    void expandBlank(int column, int row);
    void showOpened(int column, int row);
    void selectBuiltInSkin(SkinChoice choice, const SkinPictures& set);
    void firstUncoveringClick();
    void winTest();
    // A move with no button held: every button is up, whether or not its
    // release reached a cell.
    void forgetButtonsIfNoneHeld(int buttons);
    void chordPress();
    void chordDrag(int index);
    void chordLeaveBoard();
    void chordRelease();
    void changeRightCounter(int delta);
    bool insideFace(float x, float y) const;
    const PictureRef& stateFace() const;
    void setFace(const PictureRef& picture) { imgStart.picture = picture; }
    void show(int column, int row, const PictureRef& picture) {
        imgCell[cellIndex(column, row)].picture = picture;
    }
    void showDigits(std::array<ImageControl, 3>& digits, const int (&values)[3]);

    Platform& platform_;
    std::unique_ptr<frmStatistics> statistics_;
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

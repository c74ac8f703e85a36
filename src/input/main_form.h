#pragma once

#include "engine/board.h"
#include "engine/game_listener.h"
#include "input/game_recorder.h"
#include "input/keyboard_cursor.h"
#include "storage/settings_session.h"

#include <cstdint>
#include <memory>
#include <string>

namespace quarnel {

class frmStatistics;

// The main window: the game with the commands on top. It handles the mouse
// on the board, the face and the background, and the menu commands that
// open dialogs and files; it keeps the settings session and the statistics
// window, and follows the game's steps as their listener, laying the window
// out and refreshing the statistics figures where the steps ask for it.
class frmQuarnel : public Game {
public:
    explicit frmQuarnel(Platform& platform);
    ~frmQuarnel();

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
    // Every game that ends goes to its sink, when one is set.
    GameRecorder recorder{*this};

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

    // ---- The keyboard on the board -----------------------------------------
    // Keys the board widget passes on, with the shift mask of the mouse
    // handlers; the keyboard's own repeats of a held key come with
    // autoRepeat.
    void Board_KeyDown(BoardKey key, int shift, bool autoRepeat);
    void Board_KeyUp(BoardKey key, int shift, bool autoRepeat);
    // The board no longer hears the keys (another window took them).
    void Board_FocusLost();
    // The mouse pressed cell `index`: the keyboard cursor hides there.
    void Board_MousePress(int index);
    KeyboardCursor keyCursor;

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

    // ---- No-guess boards and hints ----------------------------------------
    // "No-&guess boards": switches the option, kept in the options file; the
    // first time it goes on, the player hears that such games enter no best
    // time.
    void mnuNoGuess_Click();
    // "&Hint": frames a cell logic proves safe, or names the covered cell
    // least likely to hold a mine. Marks the game as "Show &Mines" does.
    void mnuHint_Click();
    // The hint's moment is over: its frame goes.
    void tmrHint_Timer();

    // ---- Commands that open dialogs, and their closing --------------------
    void Custom_Click();
    void BestTimes_Click();
    void AboutQuarnel_Click();
    void Skins_Click();
    void Search3BV_Click();
    void mnuHistory_Click();
    void HelpTopics_Click();
    void Exit_Click();
    // Every dialog calls this when it closes, however it is closed.
    void DialogClosed();
    // The help file beside the program.
    std::string HelpFilePath() const;

    // ---- Board files ("&Load Board...", "Save &Board...") ------------------
    void LoadBoard_Click();
    void SaveBoard_Click();
    // The files chosen in the last board-file dialogs.
    std::string strBoardPath;
    std::string strSaveBoard;
    // The filter pair chosen in the last board-file dialog: 1 board file, 2 reader board file.
    std::uint8_t bytFileType = 0;

    // ---- Layout ----------------------------------------------------------
    void LayoutBoard();
    void ChangeDifficulty();
    // Whether the window for a board of this size fits on the screen.
    bool FitsOnScreen(int width, int height) const;
    // Whether a window with a client area of this size fits on the screen.
    bool ClientFits(int clientWidth, int clientHeight) const;
    void PaintFrame(bool wholeFrame);
    // The window was minimised (true) or restored or resized (false).
    void Form_Resize(bool minimised);

    // ---- Pause ("&Pause") ----------------------------------------------------
    // Pauses a game whose clock runs, or resumes a paused one; before the
    // first click and after the end it does nothing.
    void Pause_Click();
    // Any key or click on the hidden board resumes the game.
    void Resume();

    // ---- Zoom ("Z&oom") ------------------------------------------------------
    void Zoom1_Click();
    void Zoom2_Click();
    void Zoom3_Click();
    void Zoom4_Click();
    void ZoomIn_Click();
    void ZoomOut_Click();
    // Draws the game area at `zoom` and keeps the choice for the next start,
    // when the window fits the screen at that multiple; else nothing changes.
    void SetZoom(int zoom);
    // Whether the window laid out now fits the screen at `zoom`.
    bool ZoomFits(int zoom) const;
    // The largest zoom up to the one in use at which the window fits, and
    // the zoom items offered for this board; run after every layout.
    void FitZoomToScreen();
    // The zoom the player last chose, from the options file, before the
    // first board is laid out.
    void RestoreZoom();

    // ---- Skins -----------------------------------------------------------
    void RefreshSkin();
    void Win98Skin_Click();
    void Win95Skin_Click();
    void BlackWhite_Click();
    void Zeros_Click();
    void ApplyZerosOption();
    // Put a whole set of 47 pictures into the slots.
    void fillSlots(const SkinPictures& pictures);

    // ---- Statistics window ------------------------------------------------
    // Created, hidden, on first reference.
    frmStatistics& Statistics();
    bool statisticsExists() const { return statistics_ != nullptr; }
    // The statistics window's close box: unchecks its menu item and discards it.
    void CloseStatistics();

private:
    // What the window adds at the game's steps (engine/game_listener.h). A
    // member rather than a second base class: beside a polymorphic base the
    // game would no longer start the window's object, and the sanitizers'
    // vptr check then refuses every handler of the game called through a
    // pointer to a handler of the window (&frmQuarnel::New_Click, as the
    // menus hold them).
    class StepListener final : public GameListener {
    public:
        explicit StepListener(frmQuarnel& form) : form_(form) {}
        void boardSizeChosen() override;
        void figuresChanged() override;
        void timeShown(TimeShownBy by) override;
        void clickCountersReset() override;
        void boardRedrawing() override;
        void boardStarting() override;
        void gameEnded() override;
        void clockTicking() override;

    private:
        frmQuarnel& form_;
    };

    // The recorder's entry of a mouse handler; the handler holds the scope.
    InputScope recordInput(InputKind kind, InputControl control, int cell, int button, int shift, float x,
                           float y);
    void selectBuiltInSkin(SkinChoice choice, const SkinPictures& set);
    void firstUncoveringClick();
    // With "No-&guess boards" on, deals the board anew for the first click
    // at PointerCol, PointerRow; says so, and leaves the board as it was,
    // when no such board is found in time.
    void dealNoGuessBoard();
    void frameHint(int column, int row);
    void winTest();
    // A move with no button held: every button is up, whether or not its
    // release reached a cell.
    void forgetButtonsIfNoneHeld(int buttons);
    void chordPress();
    void chordDrag(int index);
    void chordLeaveBoard();
    void chordRelease();
    void changeRightCounter(int delta);
    // Adds a click to the tallies of both counting modes (GameCounters).
    void TallyClick(int all, int useful);
    bool insideFace(float x, float y) const;
    const PictureRef& stateFace() const;

    std::unique_ptr<frmStatistics> statistics_;
    // The player was told in this run that no-guess games enter no best time.
    bool noGuessTold_ = false;
    StepListener stepListener_{*this};
};

}  // namespace quarnel

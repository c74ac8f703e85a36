#pragma once

#include "engine/board.h"
#include "engine/game_listener.h"
#include "input/game_recorder.h"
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

    std::unique_ptr<frmStatistics> statistics_;
    StepListener stepListener_{*this};
};

}  // namespace quarnel

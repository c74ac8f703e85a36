#pragma once

#include "engine/skin_slots.h"
#include "fake/fake_platform.h"
#include "input/main_form.h"

#include <gtest/gtest.h>

#include <compare>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::testing {

// A board position, column first, as the mine list stores it.
struct CellPos {
    int column = 0;
    int row = 0;
    auto operator<=>(const CellPos&) const = default;
};

void PrintTo(const CellPos& cell, std::ostream* os);

// The names of every checked level item joined by "+", so a test sees both a
// missing and a doubled check mark ("Beginner", "Custom", "Beginner+Custom").
std::string checkedLevels(const frmQuarnel& game);

// How a dealt board is started: through NewBoard (a full layout, as a level
// or size change does), or through Restart alone, which needs a board of the
// same size to be laid out already.
enum class DealBy { NewBoard, Restart };

// A main window on the fake platform with every skin picture distinct, so
// that "the cell shows bmpFlag" is a pointer comparison.
//
// The Win 98 set is the selected skin: its menu item is checked and its
// templates fill the slots, with bmpNum0 taking the pressed-button template
// the way the built-in skins show a blank uncovered cell. That makes bmpNum0
// and bmpButtonPress one picture; tests that must tell a blank cell from a
// pressed one call showZeroPictures().
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    // Every test's writes to the board, of whatever kind, leave Board's and
    // Revealed's masks in step with their cells.
    void TearDown() override;

    // ---- Dealing known boards ------------------------------------------
    // A width x height board whose mine list is exactly `mines`, in order
    // (NumMines = mines.size()).
    void dealMines(int width, int height, const std::vector<CellPos>& mines,
                   DealBy by = DealBy::NewBoard);
    // A board drawn as text: one string per row, '*' a mine, anything else a
    // safe cell. All rows must be equally long.
    void dealRows(const std::vector<std::string>& rows, DealBy by = DealBy::NewBoard);
    // A board of the given size and mine count with mines placed at random.
    void dealRandom(int width, int height, int mines);

    // ---- Acting like the player ------------------------------------------
    // What a left release does to an unflagged cell: uncover it, then draw it
    // (which opens blank regions and steps on mines).
    void reveal(int column, int row);
    // Puts a flag or a question mark on a covered cell and draws it, leaving
    // MinesLeft alone.
    void flag(int column, int row);
    void question(int column, int row);

    // ---- The mouse on the board -------------------------------------------
    // Events as the window system delivers them. The pointer stands at the
    // centre of cell (column, row), which may lie off the board. The cell that
    // takes the first press keeps every move and release, with positions
    // relative to itself, until the last held button comes up; a move with no
    // button held goes to the cell under the pointer, or off the board to the
    // window background.
    void mouseDown(int column, int row, int button);
    void mouseMove(int column, int row, int buttons);
    void mouseUp(int column, int row, int button);
    // A press and a release of one button on one cell.
    void click(int column, int row, int button = 1);
    // A double click as the platform reports it: press, release, a move over
    // the cell, the double-click event and the closing release.
    void doubleClick(int column, int row, int button = 1);

    // The same events with the pointer at a board pixel, counted from the top
    // left corner of cell (0, 0), for positions a cell centre cannot give
    // (two pixels above the board, say).
    struct Pixel {
        int x = 0;
        int y = 0;
    };
    static Pixel centreOf(int column, int row);
    void mouseDownAt(Pixel at, int button);
    void mouseMoveTo(Pixel to, int buttons);
    void mouseUpAt(Pixel at, int button);
    // The second press of a double click: the platform reports it only as the
    // double-click event, which takes the mouse as a press does.
    void doubleClickPressAt(Pixel at, int button);

    // ---- Reading the board -----------------------------------------------
    // The first slot, in slot order, whose picture the cell's image shows.
    std::optional<SkinSlot> slotShown(int column, int row) const;
    bool shows(int column, int row, SkinSlot slot) const;
    // The board as the player sees it, one string per row:
    //   '#' covered, '.' blank (bmpNum0), '1'..'8' counts, '*' mine,
    //   'F' flag, 'X' wrong flag, '!' stepped-on mine, '?' question mark,
    //   'p' pressed, 'q' pressed question mark, ' ' no picture, '~' anything else.
    // While bmpNum0 and bmpButtonPress are one picture, a pressed cell reads '.'.
    std::vector<std::string> picture() const;
    // The Board array over the board cells: '*' for a mine, the digit for a
    // count, '-' for a cleared cell, '?' for any other value.
    std::vector<std::string> countsPicture() const;

    std::vector<CellPos> minesOnBoard() const;  // sorted
    std::vector<CellPos> mineList() const;      // MineX/MineY entries 1 .. NumMines, in order
    // The number of mines among the in-board neighbours of a cell, counted
    // with explicit bounds rather than through the border ring.
    int referenceCount(int column, int row) const;
    // countsPicture() as it must be for the mines on the board.
    std::vector<std::string> referenceCountsPicture() const;

    // The counters as three characters, hundreds first: a digit, '-' for the
    // dash, '?' for any other picture.
    std::string minesShown() const;
    std::string timeShown() const;
    // The digit a counter image shows: 0 to 9, 10 for the dash, -1 otherwise.
    int ledDigit(const ImageControl& image) const;

    // Puts the Win 98 "0" picture into bmpNum0 with the Zeros option on, so a
    // blank uncovered cell and a pressed cell look different.
    void showZeroPictures();

    const PictureRef& slotPicture(SkinSlot which) const { return game.slot(which); }
    ImageControl& cellImage(int column, int row) { return game.controls.imgCell[cellIndex(column, row)]; }
    const ImageControl& cellImage(int column, int row) const {
        return game.controls.imgCell[cellIndex(column, row)];
    }

    FakePlatform platform;
    frmQuarnel game{platform};
    // A picture no slot holds, to tell "kept its picture" from "redrawn".
    const PictureRef sentinel;

private:
    std::string counterText(const std::array<ImageControl, 3>& digits) const;
    // The column (row) of the cell images holding a pixel column (row).
    static int cellOf(int pixel);
    // The CellIndex of the cell image holding `at`.
    static int cellAt(Pixel at);
    // A pixel's mouse-unit offset from the left (top) edge of column (row) `fromCell`.
    static float unitsFrom(int fromCell, int pixel);

    int captureCell_ = 0;  // CellIndex of the cell holding the mouse
    int buttonsHeld_ = 0;
};

}  // namespace quarnel::testing

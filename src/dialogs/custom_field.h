#pragma once

#include <string>

namespace quarnel {

class frmQuarnel;

// The Custom Field dialog: width, height and mine count of a custom board.
// It writes the main window's BHeight, BWidth and NumMines directly, clamped
// to what a board can hold, and starts the new board on OK.
class frmCustom {
public:
    // What the core knows of a text box: its text and its selection.
    struct TextBox {
        std::string text;
        int selStart = 0;
        int selLength = 0;
    };

    // Creating the dialog fills the boxes from the board in force.
    explicit frmCustom(frmQuarnel& main);

    TextBox txtHeight;
    TextBox txtWidth;
    TextBox txtMines;

    // Focusing a box selects its whole text, except while a mouse button is
    // down over a box: clicking into a box places the caret where clicked.
    bool SelectOnFocus = true;

    // The three boxes share their handlers.
    void txt_GotFocus(TextBox& box);
    void txt_MouseDown();
    void txt_MouseUp();
    // Returns the character to insert, or 0 when the key is swallowed.
    int txt_KeyPress(int keyAscii);

    void cmdOK_Click();
    void cmdCancel_Click();
    // Runs however the dialog is closed.
    void Form_Unload();

private:
    frmQuarnel& main_;
};

}  // namespace quarnel

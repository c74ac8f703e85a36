#pragma once

// "Congratulations": asks the name of a player who has just won a preset
// level in record time. Closing it in any way opens "Best Times"; only OK
// stores the record.

#include <cstddef>
#include <string>

namespace quarnel {

class frmQuarnel;

class frmCongratulations {
public:
    static constexpr int kClientWidth = 222;
    static constexpr int kClientHeight = 114;
    static constexpr std::size_t kNameLength = 31;  // characters

    struct TextBox {
        std::string text;  // UTF-8
        int selStart = 0;  // characters
        int selLength = 0;
    };

    // Creating the dialog shows the board's level's message and selects its
    // holder's name, so that typing replaces it.
    explicit frmCongratulations(frmQuarnel& main);

    // The key filter of the name box, given the typed character's code
    // point (13 Enter, 8 Backspace): a character a name may hold, Enter and
    // Backspace pass (the code is returned); any other beeps and is
    // swallowed (0), so the box never shows what the settings file would
    // not keep.
    int txtName_KeyPress(int keyAscii);
    // The box's text after a change that was not typed key by key (pasted,
    // dropped, from an input method): what the box keeps of it, filtered by
    // the same rule, with one beep when anything was left out.
    std::string txtName_Change(const std::string& text);

    // OK, the button or Enter in the name box: the record is stored and the
    // dialog closed.
    void cmdOK_Click();
    // However the dialog is closed.
    void Form_Unload();

    std::string lblMessage;
    TextBox txtName;

private:
    void Form_Load();

    frmQuarnel& main_;
};

}  // namespace quarnel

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

    // Creating the dialog shows the checked level's message and selects its
    // holder's name, so that typing replaces it.
    explicit frmCongratulations(frmQuarnel& main);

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

#pragma once

#include <cstdint>
#include <string>

namespace quarnel {

class frmQuarnel;

// The "3BV Search" dialog: random boards of the current size and mine count
// until one has a wanted 3BV (at most, exactly or at least a target). The
// board found, or the last one tried, is left on the main window, covered
// and ready to play.
class frmSearch3BV {
public:
    // What the core knows of the dialog's controls; the front end shows them
    // and reports changes back.
    struct TextBox {
        std::string text;
        int maxLength = 0;
        bool enabled = true;
    };
    struct OptionButton {
        bool value = false;
        bool enabled = true;
    };

    // Creating the dialog sets the search button's caption.
    explicit frmSearch3BV(frmQuarnel& main);

    OptionButton optAtMost{true};
    OptionButton optExactly;
    OptionButton optAtLeast;
    TextBox txtInput{"", 4};   // the 3BV wanted
    TextBox txtNumber{"", 3};  // how many boards to try, in thousands
    std::string lblStatus;     // up to three lines, separated by CR LF
    std::string cmdSearch;     // the search button's caption

    // Selects one of the three option buttons, clearing the other two.
    void select(OptionButton& option);
    // Both text boxes share it. Returns the character to insert, 0 when the
    // key is swallowed.
    int txt_KeyPress(int keyAscii);
    void cmdSearch_Click();
    void cmdCancel_Click();
    // The window is about to close, by any means. While a search runs it may
    // not: the search is stopped as by the search button, and it closes the
    // window itself once the current board is done.
    bool Form_QueryUnload();

    bool searching() const { return Searching; }
    std::int32_t boardsChecked() const { return BoardsChecked; }
    std::int32_t sum3BV() const { return Sum3BV; }

private:
    void RunSearch();
    bool matches(int value) const;
    // The "Board found" status, the statistics window's 3BV label, Cheated.
    void showFound(int value);
    std::string averageText() const;
    void enableInput(bool enabled);

    frmQuarnel& main_;
    std::int16_t SearchTarget = 0;
    std::int32_t BoardsToSearch = 0;
    std::int32_t BoardsChecked = 0;
    std::int32_t Sum3BV = 0;
    bool Searching = false;
    bool StopRequested = false;
    bool CloseRequested = false;
};

}  // namespace quarnel

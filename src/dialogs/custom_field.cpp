#include "dialogs/custom_field.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/board.h"
#include "platform/text_format.h"

namespace quarnel {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;
constexpr int kLeastSide = 1;
constexpr double kMineShare = 0.95;

// A number typed with a fraction (only a paste can bring one) is rounded the
// way an integer assignment rounds: to the nearest, halves to even.
int nearestInteger(double value) {
    const double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5) return static_cast<int>(whole) + 1;
    if (fraction < 0.5) return static_cast<int>(whole);
    return static_cast<int>(std::fmod(whole, 2.0) == 0.0 ? whole : whole + 1.0);
}

int clampedSide(double value) {
    if (value < kLeastSide) return kLeastSide;
    if (value > kMaxBoardSide) return kMaxBoardSide;
    return nearestInteger(value);
}

}  // namespace

frmCustom::frmCustom(frmQuarnel& main) : main_(main) {
    txtHeight.text = decimalText(main_.BHeight);
    txtWidth.text = decimalText(main_.BWidth);
    txtMines.text = decimalText(main_.NumMines);
    SelectOnFocus = true;
}

void frmCustom::txt_GotFocus(TextBox& box) {
    if (!SelectOnFocus) return;
    box.selStart = 0;
    box.selLength = static_cast<int>(box.text.size());
}

void frmCustom::txt_MouseDown() { SelectOnFocus = false; }

void frmCustom::txt_MouseUp() { SelectOnFocus = true; }

int frmCustom::txt_KeyPress(int keyAscii) {
    if (keyAscii == kEnter) {
        cmdOK_Click();
        return 0;
    }
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == kBackspace) return keyAscii;
    main_.platform().beep();
    return 0;
}

void frmCustom::cmdOK_Click() {
    const std::string separator = main_.platform().decimalSeparator();
    // A box that does not read as a number (an empty one, or pasted text)
    // leaves its value as it was; a pasted number beyond what a double
    // holds is clamped like any other out of the range.
    const auto read = [&separator](const TextBox& box) {
        return readNumber(box.text, separator, OutOfRange::Saturate);
    };
    if (const std::optional<double> height = read(txtHeight))
        main_.BHeight = static_cast<std::int16_t>(clampedSide(*height));
    if (const std::optional<double> width = read(txtWidth))
        main_.BWidth = static_cast<std::int16_t>(clampedSide(*width));
    if (const std::optional<double> mines = read(txtMines)) {
        // Width times the share first, then times the height, in double
        // precision: 3 x 20 gives 56.99999999999999, so 57 mines become 56.
        const double limit = (main_.BWidth * kMineShare) * main_.BHeight;
        const int most = static_cast<int>(std::floor(limit));
        if (*mines < 0)
            main_.NumMines = 0;
        else if (*mines <= limit)
            // A pasted fraction just under the limit must not round past it.
            main_.NumMines = static_cast<std::int16_t>(std::min(nearestInteger(*mines), most));
        else
            main_.NumMines = static_cast<std::int16_t>(most);
    }
    main_.NewBoard();
    main_.platform().closeWindow(WindowId::Custom);
}

void frmCustom::cmdCancel_Click() { main_.platform().closeWindow(WindowId::Custom); }

void frmCustom::Form_Unload() { main_.ChangeDifficulty(); }

}  // namespace quarnel

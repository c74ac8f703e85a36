#include "dialogs/custom_field.h"

#include "engine/mine_limits.h"
#include "engine/number_key.h"
#include "input/main_form.h"
#include "platform/text_format.h"

#include <cmath>
#include <optional>

namespace quarnel {

namespace {

constexpr int kLeastSide = 1;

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
    return filterNumberKey(keyAscii, main_.platform(), [this] { cmdOK_Click(); });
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
        const int most = customFieldMineLimit(main_.BWidth, main_.BHeight);
        if (*mines < 0)
            main_.NumMines = 0;
        else if (*mines <= most)
            main_.NumMines = static_cast<std::int16_t>(nearestInteger(*mines));
        else
            main_.NumMines = static_cast<std::int16_t>(most);
    }
    main_.NewBoard(MineSource::random);
    main_.platform().closeWindow(WindowId::Custom);
}

void frmCustom::cmdCancel_Click() { main_.platform().closeWindow(WindowId::Custom); }

void frmCustom::Form_Unload() { main_.ChangeDifficulty(); }

}  // namespace quarnel

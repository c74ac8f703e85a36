/*
 * Turns the pictures the controls hold back into words by comparing each one with the skin's slot
 * pictures. Cell names build on cell states, and the texts for mines left and time build on one
 * shared counter reader, which gives no value while a digit cannot be recognised. The texts for
 * the game's state and the board's size read the game's own fields instead of pictures. Nothing
 * here changes the game, so the functions can be called in any order.
 */
#include "view/spoken_board.h"

#include "platform/text_format.h"

namespace quarnel {

namespace {

struct Spoken {
    SkinSlot slot;
    const char* text;
};

// Num0 is not here: see cellState.
constexpr Spoken kCellWords[] = {
    {SkinSlot::Button, "covered"},        {SkinSlot::ButtonPress, "covered"},
    {SkinSlot::Flag, "flagged"},          {SkinSlot::QuestionMark, "question mark"},
    {SkinSlot::QuestionPress, "question mark"},
    {SkinSlot::Mine, "mine"},             {SkinSlot::Bombed, "exploded mine"},
    {SkinSlot::MineWrong, "wrong flag"},
    {SkinSlot::Num1, "1"}, {SkinSlot::Num2, "2"}, {SkinSlot::Num3, "3"}, {SkinSlot::Num4, "4"},
    {SkinSlot::Num5, "5"}, {SkinSlot::Num6, "6"}, {SkinSlot::Num7, "7"}, {SkinSlot::Num8, "8"},
};

}  // namespace

// The picture in the Num0 slot is tested before the word table because it may be the same picture
// as ButtonPress; the table alone would then call an uncovered blank cell "covered".
std::string cellState(const Game& game, int column, int row) {
    const ImageControl& image = game.controls.imgCell[cellIndex(column, row)];
    if (!image.picture) return {};
    if (image.shows(game.pictures.bmpNum0())) {
        // The built-in skins show a blank cell with the pressed button's
        // picture. While a game runs a covered cell showing it is pressed;
        // at the end and in the editor covered cells may show their counts.
        const bool pressed = image.shows(game.pictures.bmpButtonPress()) && !game.grids.Revealed(column, row) &&
                             !game.GameOver && !game.WinGame && !game.EditMode;
        return pressed ? "covered" : "blank";
    }
    // The first match wins, so when a skin uses one picture for two slots, the earlier table entry
    // names it.
    for (const Spoken& word : kCellWords)
        if (image.shows(game.pictures[word.slot])) return word.text;
    return {};
}

std::string cellName(const Game& game, int column, int row) {
    return "row " + decimalText(row + 1) + ", column " + decimalText(column + 1) + ": " + cellState(game, column, row);
}

// Index 0 is the units digit. A minus sign counts as a zero hundreds digit: units 3, tens 0 and a
// dash give 0 * 100 + 0 * 10 + 3, returned as -3.
std::optional<int> counterValue(const Game& game, const std::array<ImageControl, 3>& digits) {
    int shown[3];
    bool negative = false;
    for (int place = 0; place < 3; ++place) {
        const ImageControl& image = digits[static_cast<std::size_t>(place)];
        shown[place] = -1;
        if (place == 2 && image.shows(game.pictures.bmpLEDdash())) {
            negative = true;
            shown[place] = 0;
            continue;
        }
        for (int digit = 0; digit <= 9; ++digit) {
            // Relies on the slots LED0 to LED9 standing in unbroken digit order in SkinSlot.
            const auto slot = static_cast<SkinSlot>(static_cast<int>(SkinSlot::LED0) + digit);
            if (image.shows(game.pictures[slot])) {
                shown[place] = digit;
                break;
            }
        }
        if (shown[place] < 0) return std::nullopt;
    }
    const int value = shown[2] * 100 + shown[1] * 10 + shown[0];
    return negative ? -value : value;
}

std::string minesLeftText(const Game& game) {
    const std::optional<int> value = counterValue(game, game.controls.imgMinesRemaining);
    if (!value) return {};
    return decimalText(*value) + (*value == 1 ? " mine left" : " mines left");
}

std::string timeText(const Game& game) {
    const std::optional<int> value = counterValue(game, game.controls.imgTime);
    return value ? "time " + decimalText(*value) : std::string();
}

std::string gameStateText(const Game& game) {
    // The order decides which flag speaks when several are set: editing hides a finished game, and
    // a finished game hides Playing.
    if (game.EditMode) return "editing the board";
    if (game.GameOver) return "game lost";
    if (game.WinGame) return "game won";
    return game.Playing ? "playing" : "ready";
}

std::string boardSizeText(const Game& game) {
    return decimalText(game.BWidth) + " by " + decimalText(game.BHeight) + " cells, " + decimalText(game.NumMines) +
           (game.NumMines == 1 ? " mine" : " mines");
}

}  // namespace quarnel

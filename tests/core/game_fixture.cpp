/*
 * Sets up a game with plain coloured pictures, deals chosen boards into it, plays on them and
 * reads the outcome back as text. The constructor fills the skin slots, drawing puts slot pictures
 * into the cell images, and the reading helpers find the slot again by comparing pictures. Cells
 * can be changed directly through the grids and DrawCell, or by mouse events as a window would
 * send them. The mouse helpers share the held buttons and the captured cell, so a press, its moves
 * and its release belong together. Deal a board first, since readers and moves go by its width and
 * height.
 */
#include "core/game_fixture.h"

#include "core/masks_check.h"

#include <algorithm>
#include <ostream>

namespace quarnel::testing {

namespace {

// Every template of every built-in set gets its own colour, so no two
// pictures compare equal by accident.
std::uint32_t templateColour(int set, std::size_t slot) {
    // The set goes into bits 16 and up and the slot into the low bits, each plus one, under full
    // opacity. Set 0 with slot 0 gives 0xFF010001, and set 2 with slot 5 gives 0xFF030006.
    return 0xFF000000u | (static_cast<std::uint32_t>(set + 1) << 16) |
           static_cast<std::uint32_t>(slot + 1);
}

SkinPictures makeTemplateSet(int set) {
    SkinPictures pictures;
    const auto& table = skinSlotTable();
    for (std::size_t i = 0; i < kSkinSlotCount; ++i)
        pictures[i] = makeSolidPicture(table[i].width, table[i].height, templateColour(set, i));
    return pictures;
}

// One letter for each picture a cell can show. Other slots, such as the counter digits, fall to
// '~', the same letter picture() uses when no slot matches.
char symbolOf(SkinSlot slot) {
    switch (slot) {
        case SkinSlot::Num0: return '.';
        case SkinSlot::Num1: return '1';
        case SkinSlot::Num2: return '2';
        case SkinSlot::Num3: return '3';
        case SkinSlot::Num4: return '4';
        case SkinSlot::Num5: return '5';
        case SkinSlot::Num6: return '6';
        case SkinSlot::Num7: return '7';
        case SkinSlot::Num8: return '8';
        case SkinSlot::Button: return '#';
        case SkinSlot::ButtonPress: return 'p';
        case SkinSlot::Mine: return '*';
        case SkinSlot::Flag: return 'F';
        case SkinSlot::MineWrong: return 'X';
        case SkinSlot::Bombed: return '!';
        case SkinSlot::QuestionMark: return '?';
        case SkinSlot::QuestionPress: return 'q';
        default: return '~';
    }
}

}  // namespace

void PrintTo(const CellPos& cell, std::ostream* os) {
    *os << "(" << cell.column << ", " << cell.row << ")";
}

// Gives the checked level names joined by '+', or just the one name when marks and level agree. If
// Expert is checked while the level is custom, the result is: Expert (the level is "Custom"). With
// no mark and no level it is empty.
std::string checkedLevels(const frmQuarnel& game) {
    std::string names;
    auto add = [&](const MenuItem& item, const char* name) {
        if (!item.checked) return;
        if (!names.empty()) names += "+";
        names += name;
    };
    add(game.menu.Beginner, "Beginner");
    add(game.menu.Intermediate, "Intermediate");
    add(game.menu.Expert, "Expert");
    add(game.menu.Custom, "Custom");
    // The marks only show the level the board counts as; a mark that says
    // otherwise is reported with the level.
    const char* level = "";
    switch (game.options.level) {
        case LevelChoice::beginner: level = "Beginner"; break;
        case LevelChoice::intermediate: level = "Intermediate"; break;
        case LevelChoice::expert: level = "Expert"; break;
        case LevelChoice::custom: level = "Custom"; break;
        case LevelChoice::none: break;
    }
    // Two marks at once can never equal a single level name, so that mistake is reported here too.
    if (names != level) names += std::string(" (the level is \"") + level + "\")";
    return names;
}

// Runs after each test of a class built on this fixture. A test that writes to the grids by hand
// must therefore leave masks and cells in agreement.
void GameFixture::TearDown() { EXPECT_TRUE(masksAgreeWithCells(game.grids)); }

// The sentinel's colour differs from the template colours, whose third byte is 1 to 3, so a cell
// holding it matches no slot filled from a template.
GameFixture::GameFixture() : sentinel(makeSolidPicture(16, 16, 0xFF7F7F7Fu)) {
    game.templates.win98 = makeTemplateSet(0);
    game.templates.win95 = makeTemplateSet(1);
    game.templates.blackWhite = makeTemplateSet(2);
    game.imgWhite = makeSolidPicture(1, 1, 0xFFFFFFFFu);
    game.imgOffWhite = makeSolidPicture(1, 1, 0xFFFFFFF0u);

    // What selecting the Win 98 skin puts into the slots.
    game.options.skin = SkinChoice::win98;
    game.ShowCheckMarks();
    for (std::size_t i = 0; i < kSkinSlotCount; ++i)
        game.slot(static_cast<SkinSlot>(i)) = game.templates.win98[i];
    // Must follow the loop, which would overwrite it. An opened blank cell now has the same
    // picture as a pressed one, and slotShown cannot tell them apart until showZeroPictures gives
    // Num0 its own picture.
    game.slot(SkinSlot::Num0) = game.templates.win98[slotIndex(SkinSlot::ButtonPress)];
}

void GameFixture::dealMines(int width, int height, const std::vector<CellPos>& mines,
                            DealBy by) {
    game.BWidth = static_cast<std::int16_t>(width);
    game.BHeight = static_cast<std::int16_t>(height);
    game.NumMines = static_cast<std::int16_t>(mines.size());
    // The mine lists count from 1 and entry 0 is unused. Two mines need lists of three entries and
    // fill entries 1 and 2.
    game.grids.MineX.assign(mines.size() + 1, 0);
    game.grids.MineY.assign(mines.size() + 1, 0);
    for (std::size_t j = 0; j < mines.size(); ++j) {
        // Coordinates are stored in one byte, so columns and rows must lie between 0 and 255.
        game.grids.MineX[j + 1] = static_cast<std::uint8_t>(mines[j].column);
        game.grids.MineY[j + 1] = static_cast<std::uint8_t>(mines[j].row);
    }
    // Both ways of dealing are told to keep the list, so sizes, mine count and lists must be
    // filled in before this point.
    if (by == DealBy::NewBoard)
        game.NewBoard(MineSource::keepList);
    else
        game.Restart(MineSource::keepList);
}

// Only '*' has a meaning; other characters are safe cells. The width comes from the first row and
// the other rows are not checked, so none may be shorter.
void GameFixture::dealRows(const std::vector<std::string>& rows, DealBy by) {
    std::vector<CellPos> mines;
    const int height = static_cast<int>(rows.size());
    const int width = height == 0 ? 0 : static_cast<int>(rows[0].size());
    // Goes column by column, which fixes the order of the mine list: the rows ".*" and "*." give
    // (0,1) first and then (1,0).
    for (int c = 0; c < width; ++c)
        for (int r = 0; r < height; ++r)
            if (rows[r][c] == '*') mines.push_back({c, r});
    dealMines(width, height, mines, by);
}

void GameFixture::dealRandom(int width, int height, int mines) {
    game.BWidth = static_cast<std::int16_t>(width);
    game.BHeight = static_cast<std::int16_t>(height);
    game.NumMines = static_cast<std::int16_t>(mines);
    game.NewBoard(MineSource::random);
}

// The state is set before the draw because DrawCell decides by it. Drawing an uncovered blank
// opens its region, and drawing an uncovered mine can lose the game. The mouse handlers are not
// involved.
void GameFixture::reveal(int column, int row) {
    game.grids.Revealed(column, row) = true;
    game.DrawCell(cellIndex(column, row));
}

// Sets the flag directly, without a mouse click, and then draws the cell so that its picture
// follows.
void GameFixture::flag(int column, int row) {
    game.grids.Flagged(column, row) = true;
    game.DrawCell(cellIndex(column, row));
}

void GameFixture::question(int column, int row) {
    game.grids.Questioned(column, row) = true;
    game.DrawCell(cellIndex(column, row));
}

namespace {

// Tests place the pointer in whole pixels, while the mouse handlers get an offset from the
// receiving cell's corner in units of 15 to the pixel.
constexpr int kCellPixels = 16;
constexpr float kUnitsPerPixel = 15.0f;

}  // namespace

GameFixture::Pixel GameFixture::centreOf(int column, int row) {
    return {column * kCellPixels + kCellPixels / 2, row * kCellPixels + kCellPixels / 2};
}

int GameFixture::cellOf(int pixel) {
    // Rounds down on both sides of zero. Plain division would put pixel -1 into cell 0, but here
    // -1 and -16 both give cell -1, and -17 gives -2.
    return pixel >= 0 ? pixel / kCellPixels : -((kCellPixels - 1 - pixel) / kCellPixels);
}

int GameFixture::cellAt(Pixel at) { return cellIndex(cellOf(at.x), cellOf(at.y)); }

// The offset is negative when the pointer is left of or above the cell. From cell 2, pixel 40
// gives (40 - 32) * 15 = 120, and pixel 8 gives -360.
float GameFixture::unitsFrom(int fromCell, int pixel) {
    return static_cast<float>(pixel - fromCell * kCellPixels) * kUnitsPerPixel;
}

void GameFixture::mouseDownAt(Pixel at, int button) {
    // The first button pressed picks the cell that gets the events until the last one is released.
    // The test must come before the button is added, or it would not find zero.
    if (buttonsHeld_ == 0) captureCell_ = cellAt(at);
    buttonsHeld_ |= button;
    // A second button pressed elsewhere still reports to the captured cell. With cell 1 captured
    // and the pointer at pixel 56, the offset is (56 - 16) * 15 = 600.
    game.imgCell_MouseDown(captureCell_, button, 0, unitsFrom(indexColumn(captureCell_), at.x),
                           unitsFrom(indexRow(captureCell_), at.y));
}

void GameFixture::mouseMoveTo(Pixel to, int buttons) {
    // With no button held, the event goes to the cell under the pointer, or to the form when the
    // pointer is off the board. The buttons argument is passed on as given and not compared with
    // buttonsHeld_, so the caller must keep the two in step.
    if (buttonsHeld_ == 0) {
        const int column = cellOf(to.x);
        const int row = cellOf(to.y);
        if (column < 0 || row < 0 || column >= game.BWidth || row >= game.BHeight)
            game.Form_MouseMove(buttons, 0, 0.0f, 0.0f);
        else
            game.imgCell_MouseMove(cellIndex(column, row), buttons, 0, unitsFrom(column, to.x),
                                   unitsFrom(row, to.y));
        return;
    }
    game.imgCell_MouseMove(captureCell_, buttons, 0, unitsFrom(indexColumn(captureCell_), to.x),
                           unitsFrom(indexRow(captureCell_), to.y));
}

void GameFixture::mouseUpAt(Pixel at, int button) {
    // Chosen before the button is taken out, since releasing the last one would otherwise look
    // like a release without a press. A release that had no press goes to the cell under the
    // pointer.
    const int receiver = buttonsHeld_ == 0 ? cellAt(at) : captureCell_;
    buttonsHeld_ &= ~button;
    game.imgCell_MouseUp(receiver, button, 0, unitsFrom(indexColumn(receiver), at.x),
                         unitsFrom(indexRow(receiver), at.y));
}

// The second press of a double click arrives as this event in place of a MouseDown. It captures
// the cell in the same way, so the mouseUp that follows finds its receiver.
void GameFixture::doubleClickPressAt(Pixel at, int button) {
    if (buttonsHeld_ == 0) captureCell_ = cellAt(at);
    buttonsHeld_ |= button;
    game.imgCell_DblClick(captureCell_, button);
}

void GameFixture::mouseDown(int column, int row, int button) {
    mouseDownAt(centreOf(column, row), button);
}

void GameFixture::mouseMove(int column, int row, int buttons) {
    mouseMoveTo(centreOf(column, row), buttons);
}

void GameFixture::mouseUp(int column, int row, int button) {
    mouseUpAt(centreOf(column, row), button);
}

void GameFixture::click(int column, int row, int button) {
    mouseDown(column, row, button);
    mouseUp(column, row, button);
}

// Sends press, release, a move with no button, the double-click event and a final release, so the
// handler sees only one MouseDown for two presses.
void GameFixture::doubleClick(int column, int row, int button) {
    click(column, row, button);
    mouseMove(column, row, 0);
    doubleClickPressAt(centreOf(column, row), button);
    mouseUp(column, row, button);
}

// Returns the first slot whose picture matches. When two slots share a picture the lower number
// wins, so use shows() to ask about one particular slot.
std::optional<SkinSlot> GameFixture::slotShown(int column, int row) const {
    const ImageControl& image = cellImage(column, row);
    for (std::size_t i = 0; i < kSkinSlotCount; ++i) {
        const auto which = static_cast<SkinSlot>(i);
        if (image.shows(game.slot(which))) return which;
    }
    return std::nullopt;
}

bool GameFixture::shows(int column, int row, SkinSlot slot) const {
    return cellImage(column, row).shows(game.slot(slot));
}

std::vector<std::string> GameFixture::picture() const {
    std::vector<std::string> rows;
    for (int r = 0; r < game.BHeight; ++r) {
        std::string line;
        for (int c = 0; c < game.BWidth; ++c) {
            // A cell without a picture becomes a blank, which keeps it apart from '~', a picture
            // that matches no slot.
            if (!cellImage(c, r).picture) {
                line += ' ';
                continue;
            }
            const auto which = slotShown(c, r);
            line += which ? symbolOf(*which) : '~';
        }
        rows.push_back(line);
    }
    return rows;
}

// Reads the stored values, whether the cells are covered or not. Here '-' is a cleared cell and
// '?' an unexpected value, not a question mark.
std::vector<std::string> GameFixture::countsPicture() const {
    std::vector<std::string> rows;
    for (int r = 0; r < game.BHeight; ++r) {
        std::string line;
        for (int c = 0; c < game.BWidth; ++c) {
            const int value = game.grids.Board(c, r);
            if (value == kMine)
                line += '*';
            else if (value >= 0 && value <= 8)
                line += static_cast<char>('0' + value);
            else if (value == kCleared)
                line += '-';
            else
                line += '?';
        }
        rows.push_back(line);
    }
    return rows;
}

// Walks column by column, the order in which dealRows lists its mines, so the two can be compared
// directly when the cells agree.
std::vector<CellPos> GameFixture::minesOnBoard() const {
    std::vector<CellPos> mines;
    for (int c = 0; c < game.BWidth; ++c)
        for (int r = 0; r < game.BHeight; ++r)
            if (game.grids.Board(c, r) == kMine) mines.push_back({c, r});
    return mines;
}

std::vector<CellPos> GameFixture::mineList() const {
    std::vector<CellPos> list;
    for (int j = 1; j <= game.NumMines; ++j) {
        const auto at = static_cast<std::size_t>(j);
        // Stops at the end of a list that is shorter than NumMines, so a list that does not fit
        // gives too few entries and no read past its end.
        if (at >= game.grids.MineX.size() || at >= game.grids.MineY.size()) break;
        list.push_back({game.grids.MineX[at], game.grids.MineY[at]});
    }
    return list;
}

// Counts afresh from the mines on the board and does not look at the stored counts, so it can
// serve to check them. Neighbours outside the board are skipped, which leaves a corner cell with
// three.
int GameFixture::referenceCount(int column, int row) const {
    int count = 0;
    for (int c = column - 1; c <= column + 1; ++c)
        for (int r = row - 1; r <= row + 1; ++r) {
            if (c == column && r == row) continue;
            if (c < 0 || r < 0 || c >= game.BWidth || r >= game.BHeight) continue;
            if (game.grids.Board(c, r) == kMine) ++count;
        }
    return count;
}

// Uses the same symbols as countsPicture for mines and counts, so the two can be compared as they
// are. A count is at most 8 and stays one character.
std::vector<std::string> GameFixture::referenceCountsPicture() const {
    std::vector<std::string> rows;
    for (int r = 0; r < game.BHeight; ++r) {
        std::string line;
        for (int c = 0; c < game.BWidth; ++c)
            line += game.grids.Board(c, r) == kMine ? '*' : static_cast<char>('0' + referenceCount(c, r));
        rows.push_back(line);
    }
    return rows;
}

// Returns 0 to 9 for a digit, 10 for the dash and -1 for anything else. It relies on the ten digit
// slots following LED0 in order.
int GameFixture::ledDigit(const ImageControl& image) const {
    for (int d = 0; d <= 9; ++d)
        if (image.shows(game.slot(static_cast<SkinSlot>(slotIndex(SkinSlot::LED0) + d)))) return d;
    if (image.shows(game.pictures.bmpLEDdash())) return 10;
    return -1;
}

std::string GameFixture::counterText(const std::array<ImageControl, 3>& digits) const {
    std::string text;
    // The last control is the leftmost digit, so the text is built from index 2 down. Digits 5, 0,
    // 0 at indexes 0, 1, 2 read "005".
    for (int i = 2; i >= 0; --i) {
        const int d = ledDigit(digits[i]);
        text += d >= 0 && d <= 9 ? static_cast<char>('0' + d) : d == 10 ? '-' : '?';
    }
    return text;
}

std::string GameFixture::minesShown() const {
    return counterText(game.controls.imgMinesRemaining);
}

std::string GameFixture::timeShown() const {
    return counterText(game.controls.imgTime);
}

// Undoes the constructor's shared picture: Num0 gets its own template, so picture() can tell an
// opened blank from a pressed cell.
void GameFixture::showZeroPictures() {
    game.options.zeros = true;
    game.ShowCheckMarks();
    game.pictures.bmpNum0() = game.templates.win98[slotIndex(SkinSlot::Num0)];
}

}  // namespace quarnel::testing

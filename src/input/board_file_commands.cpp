// "&Load Board..." and "Save &Board...": board files and reader board files.
//
// A file is read whole, checked completely as bytes, and only then applied,
// so a file refused for any reason has changed nothing but the fresh board
// that every refusal deals.

#include "input/board_file_commands.h"

#include "analysis/statistics.h"
#include "input/main_form.h"
#include "platform/text_format.h"
#include "storage/file_bytes.h"
#include "storage/file_choice.h"
#include "storage/safe_file_write.h"

#include <string>

namespace quarnel {

namespace {

constexpr const char* kLoadFilter =
    "Quarnel Board Files (*.qbf)|*.qbf|Quarnel Reader Board Files (*.qrb)|*.qrb";
constexpr const char* kSaveFilter =
    "Quarnel Board File (*.qbf)|*.qbf|Quarnel Reader Board File (*.qrb)|*.qrb";

constexpr const char* kNotBoardFile = "Not a valid board file.";
constexpr const char* kNotReaderBoardFile = "Not a valid reader board file.";
constexpr const char* kNotCompleted =
    "To save a board in this format requires that the board has already been completed.";

void refuse(frmQuarnel& main, const char* message) {
    main.platform().messageBox(message, MessageButtons::OK);
    // Nothing of the file has been applied: this is a fresh random board of
    // the size and mine count in force before the load.
    main.NewBoard(MineSource::random);
}

// A valid file of a size the screen cannot show is refused the way the layout
// refuses any such size: the layout's own screen test shows its message and
// falls back to the last board that was restarted, which the caller then
// restarts. Nothing of the file has been applied.
void refuseForScreen(frmQuarnel& main, int width, int height) {
    // A reader board on show was laid out without a restart; name it as the
    // board to fall back to, so the fresh board keeps its size and the
    // restart hides the cells it does not cover.
    main.LastWidth = main.BWidth;
    main.LastHeight = main.BHeight;
    main.BWidth = static_cast<std::int16_t>(width);
    main.BHeight = static_cast<std::int16_t>(height);
    main.NewBoard(MineSource::random);
}

void applyBoardFile(frmQuarnel& main, const BoardFileData& board) {
    const auto count = static_cast<std::int16_t>(board.mines.size());
    main.BHeight = static_cast<std::int16_t>(board.height);
    main.BWidth = static_cast<std::int16_t>(board.width);
    main.NumMines = count;
    if (count > 0) {
        main.grids.MineX.assign(static_cast<std::size_t>(count) + 1, 0);
        main.grids.MineY.assign(static_cast<std::size_t>(count) + 1, 0);
        for (std::size_t j = 0; j < board.mines.size(); ++j) {
            main.grids.MineX[j + 1] = board.mines[j].column;
            main.grids.MineY[j + 1] = board.mines[j].row;
        }
    }
    main.NewBoard(MineSource::keepList);
    main.ChangeDifficulty();
    main.Cheated = true;
}

// Shows one cell as the file gives it and sets the state the code implies.
void applyCellCode(frmQuarnel& main, int column, int row, std::uint8_t code) {
    ImageControl& image = main.controls.imgCell[cellIndex(column, row)];
    image.visible = true;
    image.enabled = true;
    auto addMine = [&] {
        main.grids.Board(column, row) = kMine;
        main.grids.MineX.push_back(static_cast<std::uint8_t>(column));
        main.grids.MineY.push_back(static_cast<std::uint8_t>(row));
    };
    switch (static_cast<ReaderCell>(code)) {
    case ReaderCell::Covered:
        image.picture = main.pictures.bmpButton();
        break;
    case ReaderCell::Flag:
        image.picture = main.pictures.bmpFlag();
        main.grids.Flagged(column, row) = true;
        addMine();
        break;
    case ReaderCell::Mine:
        image.picture = main.pictures.bmpMine();
        addMine();
        break;
    case ReaderCell::Bombed:
        image.picture = main.pictures.bmpBombed();
        main.grids.Revealed(column, row) = true;
        addMine();
        break;
    case ReaderCell::WrongFlag:
        image.picture = main.pictures.bmpMineWrong();
        main.grids.Flagged(column, row) = true;
        break;
    case ReaderCell::QuestionMark:
        image.picture = main.pictures.bmpQuestionMark();
        main.grids.Questioned(column, row) = true;
        break;
    default: {
        // 0 to 8, and the unused 15 read as 0.
        const int count = code <= 8 ? code : 0;
        image.picture = main.numberPicture(count);
        main.grids.Board(column, row) = static_cast<std::int16_t>(count);
        main.grids.Revealed(column, row) = true;
        break;
    }
    }
}

void applyReaderBoard(frmQuarnel& main, const ReaderBoardData& board) {
    main.BHeight = static_cast<std::int16_t>(board.height);
    main.BWidth = static_cast<std::int16_t>(board.width);
    main.LayoutBoard();  // re-creates the per-cell arrays, cleared
    for (int column = 0; column < kMaxBoardSide; ++column) {
        for (int row = 0; row < kMaxBoardSide; ++row) {
            if (column < board.width && row < board.height) continue;
            main.controls.imgCell[cellIndex(column, row)].visible = false;
            main.controls.imgCell[cellIndex(column, row)].enabled = false;
        }
    }
    // These cells are on show now: the next restart, to whatever size, must
    // hide those it does not cover.
    main.LastWidth = static_cast<std::int16_t>(board.width);
    main.LastHeight = static_cast<std::int16_t>(board.height);

    main.Playing = false;
    const bool won = board.outcome == 0;
    main.WinGame = won;
    main.GameOver = !won;
    main.controls.imgStart.picture = won ? main.pictures.bmpSmileyWon() : main.pictures.bmpSmileyDead();

    // The mine list, 1-based, ends in file order.
    main.grids.MineX.assign(1, 0);
    main.grids.MineY.assign(1, 0);
    for (int row = 0; row < board.height; ++row)
        for (int column = 0; column < board.width; ++column)
            applyCellCode(main, column, row, board.cell(column, row));

    main.gameClock.TimeTenths = static_cast<std::int16_t>(storedTimeTenths(board.time1, board.time2));

    const auto mines = static_cast<std::int16_t>(main.grids.MineX.size() - 1);
    main.NumMines = mines;
    main.counters.MinesLeft = mines;
    main.ChangeDifficulty();
    main.ShowMinesLeft();
    main.ShowTime();
    main.counters.intLeftClicks = main.counters.intMiddleClicks = main.counters.intRightClicks = 0;
    main.counters.allClicks = main.counters.usefulClicks = 0;
    frmStatistics& statistics = main.Statistics();
    statistics.lblLeftClicks = decimalText(main.counters.intLeftClicks);
    statistics.lblMiddleClicks = decimalText(main.counters.intMiddleClicks);
    statistics.lblRightClicks = decimalText(main.counters.intRightClicks);
    main.Cheated = true;
    main.ReaderBoard = true;
}

std::uint8_t shownCode(const frmQuarnel& main, int column, int row) {
    const ImageControl& image = main.controls.imgCell[cellIndex(column, row)];
    for (int count = 0; count <= 8; ++count)
        if (image.shows(main.numberPicture(count))) return static_cast<std::uint8_t>(count);
    struct Shown {
        const PictureRef& slot;
        ReaderCell code;
    };
    const Shown others[] = {
        {main.pictures.bmpButton(), ReaderCell::Covered},     {main.pictures.bmpFlag(), ReaderCell::Flag},
        {main.pictures.bmpMine(), ReaderCell::Mine},          {main.pictures.bmpBombed(), ReaderCell::Bombed},
        {main.pictures.bmpMineWrong(), ReaderCell::WrongFlag}, {main.pictures.bmpQuestionMark(), ReaderCell::QuestionMark},
    };
    for (const Shown& shown : others)
        if (image.shows(shown.slot)) return static_cast<std::uint8_t>(shown.code);
    return static_cast<std::uint8_t>(ReaderCell::Blank);
}

std::uint8_t boardLevel(const frmQuarnel& main) {
    switch (main.options.level) {
    case LevelChoice::beginner: return 1;
    case LevelChoice::intermediate: return 2;
    case LevelChoice::expert: return 3;
    default: return 0;
    }
}

bool saveBytes(frmQuarnel& main, const std::string& path, std::span<const std::uint8_t> bytes, bool marksCheated) {
    // The player's folder is never made here: the file dialog chose it.
    ReplaceOptions options;
    options.createFolder = false;
    const WriteOutcome outcome = replaceFileSafely(path, bytes, options);
    if (!outcome.written) {
        main.platform().messageBox("The board could not be saved to " + path + ":\n" + outcome.reason + ".",
                                   MessageButtons::OK);
        return false;
    }
    if (marksCheated) main.Cheated = true;
    return true;
}

}  // namespace

bool boardFitsScreen(frmQuarnel& main, int width, int height) { return main.FitsOnScreen(width, height); }

void loadBoardBytes(frmQuarnel& main, int fileType, std::span<const std::uint8_t> bytes) {
    if (fileType == kBoardFileType) {
        const std::optional<BoardFileData> board = parseBoardFile(bytes);
        if (!board)
            refuse(main, kNotBoardFile);
        else if (!boardFitsScreen(main, board->width, board->height))
            refuseForScreen(main, board->width, board->height);
        else
            applyBoardFile(main, *board);
    } else if (fileType == kReaderBoardFileType) {
        const std::optional<ReaderBoardData> board = parseReaderBoardFile(bytes);
        if (!board)
            refuse(main, kNotReaderBoardFile);
        else if (!boardFitsScreen(main, board->width, board->height))
            refuseForScreen(main, board->width, board->height);
        else
            applyReaderBoard(main, *board);
    }
}

BoardFileData boardFileOf(const frmQuarnel& main) {
    BoardFileData board;
    board.width = main.BWidth;
    board.height = main.BHeight;
    const int count = main.NumMines > 0 ? main.NumMines : 0;
    board.mines.reserve(static_cast<std::size_t>(count));
    for (int j = 1; j <= count; ++j) {
        const auto at = static_cast<std::size_t>(j);
        // The list always holds NumMines entries; a shorter one must still
        // not be read past its end.
        const std::uint8_t column = at < main.grids.MineX.size() ? main.grids.MineX[at] : 0;
        const std::uint8_t row = at < main.grids.MineY.size() ? main.grids.MineY[at] : 0;
        board.mines.push_back({column, row});
    }
    return board;
}

ReaderBoardData readerBoardOf(const frmQuarnel& main) {
    ReaderBoardData board;
    board.width = main.BWidth;
    board.height = main.BHeight;
    board.minesModulo = static_cast<std::uint8_t>(main.NumMines & 0xFF);
    const int stored = (main.gameClock.ShownSeconds > 0 ? main.gameClock.ShownSeconds : 0) + 1;
    board.time1 = static_cast<std::uint8_t>(stored / 10);
    board.time2 = static_cast<std::uint8_t>(stored % 10);
    board.level = boardLevel(main);
    board.outcome = main.GameOver ? 1 : 0;
    const int bv = main.counters.int3BV > 0 ? main.counters.int3BV : 0;
    board.bvTens = static_cast<std::uint8_t>(bv / 10);
    board.bvUnits = static_cast<std::uint8_t>(bv % 10);
    board.cells.reserve(static_cast<std::size_t>(board.width) * board.height);
    for (int row = 0; row < board.height; ++row)
        for (int column = 0; column < board.width; ++column) board.cells.push_back(shownCode(main, column, row));
    return board;
}

void frmQuarnel::LoadBoard_Click() {
    const FileChoice choice = chooseFileToOpen(platform_, FileKind::Boards, kLoadFilter);
    if (choice.path.empty()) return;
    strBoardPath = choice.path;
    bytFileType = static_cast<std::uint8_t>(choice.filterIndex);
    if (bytFileType != kBoardFileType && bytFileType != kReaderBoardFileType) return;
    // A file that cannot be read (missing, not a regular file, too large)
    // gives no bytes: too short for either format, so it gets its format's
    // message.
    const FileRead file = readFileSafely(strBoardPath, kBoardFileReadLimit);
    loadBoardBytes(*this, bytFileType, file.bytes);
}

void frmQuarnel::SaveBoard_Click() {
    // The path has its extension and the player's leave to replace a file.
    const FileChoice choice = chooseFileToSave(platform_, FileKind::Boards, kSaveFilter);
    if (choice.path.empty()) return;
    strSaveBoard = choice.path;
    bytFileType = static_cast<std::uint8_t>(choice.filterIndex);
    if (bytFileType == kBoardFileType) {
        // The board in the file is the one to be played: the first click no
        // longer deals it anew.
        if (saveBytes(*this, strSaveBoard, writeBoardFile(boardFileOf(*this)), true)) ProvisionalDeal = false;
    } else if (bytFileType == kReaderBoardFileType) {
        if (!GameOver && !WinGame)
            platform_.messageBox(kNotCompleted, MessageButtons::OK);
        else
            saveBytes(*this, strSaveBoard, writeReaderBoardFile(readerBoardOf(*this)), false);
    }
    strSaveBoard.clear();
}

}  // namespace quarnel

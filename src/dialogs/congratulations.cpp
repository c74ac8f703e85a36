#include "dialogs/congratulations.h"

#include "input/main_form.h"
#include "platform/text_encoding.h"

#include <cstdint>

namespace quarnel {

namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;

// The record of the board's preset level; none for a custom board.
struct LevelRecord {
    const char* message;
    std::int16_t* time;
    std::string* name;
};

LevelRecord boardLevel(frmQuarnel& main) {
    if (main.options.level == LevelChoice::beginner)
        return {"You have the fastest time for beginner level. Please type your name:", &main.bestTimes[0].time, &main.bestTimes[0].name};
    if (main.options.level == LevelChoice::intermediate)
        return {"You have the fastest time for intermediate level. Please type your name:", &main.bestTimes[1].time,
                &main.bestTimes[1].name};
    if (main.options.level == LevelChoice::expert)
        return {"You have the fastest time for expert level. Please type your name:", &main.bestTimes[2].time, &main.bestTimes[2].name};
    return {"", nullptr, nullptr};
}

}  // namespace

frmCongratulations::frmCongratulations(frmQuarnel& main) : main_(main) { Form_Load(); }

void frmCongratulations::Form_Load() {
    const LevelRecord level = boardLevel(main_);
    if (!level.name) return;
    lblMessage = level.message;
    // A holder's name read from a damaged file may hold what a name may not;
    // the box shows only what OK would store.
    txtName.text = storableName(*level.name);
    txtName.selStart = 0;
    txtName.selLength = static_cast<int>(characterCount(txtName.text));
}

int frmCongratulations::txtName_KeyPress(int keyAscii) {
    if (keyAscii == kEnter || keyAscii == kBackspace) return keyAscii;
    if (keyAscii > 0 && storableInName(static_cast<char32_t>(keyAscii))) return keyAscii;
    main_.platform().beep();
    return 0;
}

std::string frmCongratulations::txtName_Change(const std::string& text) {
    std::string kept = storableName(text);
    if (kept != text) main_.platform().beep();
    return kept;
}

void frmCongratulations::cmdOK_Click() {
    // The filters keep the box clean; this keeps the record clean whatever
    // reached the box.
    txtName.text = firstCharacters(storableName(txtName.text), kNameLength);
    const LevelRecord level = boardLevel(main_);
    if (level.name) {
        *level.name = txtName.text;
        *level.time = main_.gameClock.TimeTenths;
        // A record lost to a crash or a kill before the close is lost for good.
        main_.SaveSettings();
    }
    main_.platform().closeWindow(WindowId::Congratulations);
}

void frmCongratulations::Form_Unload() {
    // The main window stays disabled: "Best Times" enables it when it closes.
    main_.platform().showWindow(WindowId::BestTimes);
}

}  // namespace quarnel

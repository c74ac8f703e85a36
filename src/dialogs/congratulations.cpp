#include "dialogs/congratulations.h"

#include <cstdint>

#include "engine/board.h"
#include "platform/text_encoding.h"

namespace quarnel {

namespace {

// The record of the checked preset level; none with "&Custom..." checked.
struct LevelRecord {
    const char* message;
    std::int16_t* time;
    std::string* name;
};

LevelRecord checkedLevel(frmQuarnel& main) {
    if (main.Beginner.checked)
        return {"You have the fastest time for beginner level. Please type your name:", &main.Time1, &main.Name1};
    if (main.Intermediate.checked)
        return {"You have the fastest time for intermediate level. Please type your name:", &main.Time2,
                &main.Name2};
    if (main.Expert.checked)
        return {"You have the fastest time for expert level. Please type your name:", &main.Time3, &main.Name3};
    return {"", nullptr, nullptr};
}

}  // namespace

frmCongratulations::frmCongratulations(frmQuarnel& main) : main_(main) { Form_Load(); }

void frmCongratulations::Form_Load() {
    const LevelRecord level = checkedLevel(main_);
    if (!level.name) return;
    lblMessage = level.message;
    txtName.text = *level.name;
    txtName.selStart = 0;
    txtName.selLength = static_cast<int>(characterCount(txtName.text));
}

void frmCongratulations::cmdOK_Click() {
    txtName.text = firstCharacters(txtName.text, kNameLength);
    const LevelRecord level = checkedLevel(main_);
    if (level.name) {
        *level.name = txtName.text;
        *level.time = main_.TimeTenths;
    }
    main_.platform().closeWindow(WindowId::Congratulations);
}

void frmCongratulations::Form_Unload() {
    // The main window stays disabled: "Best Times" enables it when it closes.
    main_.platform().showWindow(WindowId::BestTimes);
}

}  // namespace quarnel

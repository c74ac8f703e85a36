// The face button, the counters and the window background: the face reacts
// to the mouse anywhere in the window, and the face starts new games.

#include "engine/frame_geometry.h"
#include "input/main_form.h"
#include "input/mouse_buttons.h"

namespace quarnel {

namespace {

constexpr int kFaceSide = 26;  // pixels, when the face has no picture yet

}  // namespace

const PictureRef& frmQuarnel::stateFace() const {
    if (GameOver) return pictures.bmpSmileyDead();
    if (WinGame) return pictures.bmpSmileyWon();
    return pictures.bmpSmiley();
}

bool frmQuarnel::insideFace(float x, float y) const {
    const int width = controls.imgStart.picture ? controls.imgStart.picture->width : kFaceSide;
    const int height = controls.imgStart.picture ? controls.imgStart.picture->height : kFaceSide;
    // A face is a few dozen pixels wide: its size in mouse units is exact as a float.
    const auto right = static_cast<float>(width * kUnitsPerPixel);
    const auto bottom = static_cast<float>(height * kUnitsPerPixel);
    return x >= 0 && x < right && y >= 0 && y < bottom;
}

void frmQuarnel::Form_MouseDown(int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::press, InputControl::background, 0, button, shift, x, y);
    input.LastButton = static_cast<std::int16_t>(button);
    if (GameOver || WinGame)
        setFace(stateFace());
    else if (button != kRightButton)
        setFace(pictures.bmpSmileyGuess());
}

void frmQuarnel::Form_MouseUp(int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::release, InputControl::background, 0, button, shift, x, y);
    if (GameOver || WinGame)
        setFace(stateFace());
    else if (button != kRightButton)
        setFace(pictures.bmpSmiley());
}

void frmQuarnel::Form_MouseMove(int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::move, InputControl::background, 0, button, shift, x, y);
    // Leaving the board over the background releases whatever it shows pressed.
    input.PointerOffBoard = true;
    if (button == kLeftButton) DrawCell(input.PointerCell);
    if (button == kLeftAndRightButtons || button == kMiddleButton || input.MiddleDown || (input.LeftDown && input.RightDown))
        PressBlock(input.LastPointerCell, false);
    input.MiddleDown = false;
    forgetButtonsIfNoneHeld(button);
    if (GameOver || WinGame)
        setFace(stateFace());
    else
        setFace(button == 0 || button == kRightButton ? pictures.bmpSmiley() : pictures.bmpSmileyGuess());
}

// A double click replays its press with the button that was double-clicked;
// LastButton may name another button, released last by a chord.
void frmQuarnel::Form_DblClick(int button) {
    const InputScope recorded = recordInput(InputKind::doubleClick, InputControl::background, 0, button, 0, 0.0f, 0.0f);
    Form_MouseDown(button, 0, 0.0f, 0.0f);
}

void frmQuarnel::Counter_MouseDown(int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::press, InputControl::counter, 0, button, shift, x, y);
    Form_MouseDown(button, shift, x, y);
}

void frmQuarnel::Counter_MouseUp(int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::release, InputControl::counter, 0, button, shift, x, y);
    Form_MouseUp(button, shift, x, y);
}

void frmQuarnel::Counter_DblClick(int button) {
    const InputScope recorded = recordInput(InputKind::doubleClick, InputControl::counter, 0, button, 0, 0.0f, 0.0f);
    Form_MouseDown(button, 0, 0.0f, 0.0f);
}

void frmQuarnel::imgStart_MouseDown(int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::press, InputControl::face, 0, button, shift, x, y);
    input.LastButton = static_cast<std::int16_t>(button);
    input.LastX = x;
    input.LastY = y;
    if (button == kLeftButton) setFace(pictures.bmpSmileyDepressed());
}

void frmQuarnel::imgStart_MouseMove(int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::move, InputControl::face, 0, button, shift, x, y);
    forgetButtonsIfNoneHeld(button);
    setFace(button == kLeftButton && insideFace(x, y) ? pictures.bmpSmileyDepressed() : stateFace());
}

void frmQuarnel::imgStart_MouseUp(int button, int shift, float x, float y) {
    const InputScope recorded = recordInput(InputKind::release, InputControl::face, 0, button, shift, x, y);
    setFace(stateFace());
    if (button == kLeftButton && insideFace(x, y)) New_Click();
}

void frmQuarnel::imgStart_DblClick(int button) {
    const InputScope recorded = recordInput(InputKind::doubleClick, InputControl::face, 0, button, 0, 0.0f, 0.0f);
    imgStart_MouseDown(button, 0, input.LastX, input.LastY);
}

}  // namespace quarnel

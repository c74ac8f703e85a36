/*
 * Shows a fixed-size form whose three boxes mirror their text into a core object that makes the
 * decisions. The widgets translate Qt events into calls on that core: button clicks and typed
 * characters go through run(), which also brings the main window in line, while focus and mouse
 * events call the core directly. A typed character reaches the box only if the core answers with
 * something other than zero. Text flows one way, from box to core, after the initial fill.
 */
#include "dialogs/qt/custom_field_dialog.h"

#include "dialogs/qt/label_fit.h"
#include "dialogs/qt/typed_character.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <optional>

namespace quarnel {

namespace {

constexpr int kClientWidth = 231;
constexpr int kClientHeight = 111;
constexpr int kFontPixels = 11;
constexpr int kEscape = 27;

}  // namespace

void CustomFieldBox::focusInEvent(QFocusEvent* event) {
    // The base class goes first because it may select the whole text on a Tab focus, and the
    // handler reads the selection.
    QLineEdit::focusInEvent(event);
    // Coming back from a menu or from another window is not a new focus.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    // Qt moves the focus before it delivers the press that caused it.
    if (handlers_.gotFocus) handlers_.gotFocus(event->reason() == Qt::MouseFocusReason);
}

void CustomFieldBox::mousePressEvent(QMouseEvent* event) {
    // The core hears of the press before the caret moves, and of the release only after QLineEdit
    // has finished with it.
    if (handlers_.mouseDown) handlers_.mouseDown();
    QLineEdit::mousePressEvent(event);
}

void CustomFieldBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (handlers_.mouseUp) handlers_.mouseUp();
}

void CustomFieldBox::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::AltModifier) {
        // Alt with a letter is an access key, never typed text.
        event->ignore();
        return;
    }
    // Escape goes to the key filter too, as character 27, which refuses it
    // with a beep: "Cancel" is not the dialog's cancel button.
    const std::optional<int> typed = event->key() == Qt::Key_Escape &&
                                             !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
                                         ? std::optional<int>(kEscape)
                                         : typedCharacter(*event);
    if (!typed || !handlers_.keyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Only zero is tested: on any other answer the original event goes on, and QLineEdit inserts
    // that event's own text.
    if (handlers_.keyPress(*typed) == 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

CustomFieldDialog::CustomFieldDialog(frmQuarnel& game, QWidget* mainWindow)
    : GameDialog(game, mainWindow, "Custom Field"), core_(game) {
    // Set before the controls exist, so that they inherit it and the layout measures their text in
    // it. With a 16-pixel application font, 11 becomes 11 * 16 / 12, rounded to 15.
    setFont(scaledWindowFont(font(), kFontPixels));
    FitLayout layout(this, {kClientWidth, kClientHeight});

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    layout.place(ok_, {146, 11, 75, 23});
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cmdCancel");
    layout.place(cancel_, {146, 39, 75, 23});
    // Neither button is the default: Enter belongs to the boxes and to
    // whichever button has the focus.
    for (QPushButton* button : {ok_, cancel_}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box
        // would then click one.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(ok_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdOK_Click(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdCancel_Click(); }); });

    // Each box is made before its label, which needs it as buddy.
    height_ = addBox(layout, "txtHeight", core_.txtHeight, 75, 11);
    addLabel(layout, "lblHeight", "&Height:", 15, height_);
    width_ = addBox(layout, "txtWidth", core_.txtWidth, 75, 46);
    addLabel(layout, "lblWidth", "&Width:", 49, width_);
    mines_ = addBox(layout, "txtMines", core_.txtMines, 75, 80);
    addLabel(layout, "lblMines", "&Mines:", 83, mines_);
    setFixedSize(layout.apply());

    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, height_);
    setTabOrder(height_, width_);
    setTabOrder(width_, mines_);
    ok_->setFocus();
}

CustomFieldBox* CustomFieldDialog::addBox(FitLayout& layout, const char* name, frmCustom::TextBox& box, int x,
                                          int y) {
    auto* edit = new CustomFieldBox(this);
    edit->setObjectName(name);
    layout.place(edit, {x, y, 60, 20});
    edit->setText(QString::fromStdString(box.text));
    // Connected after the initial setText, so filling the box does not write back to the core. The
    // reference points into core_, a member of this dialog.
    connect(edit, &QLineEdit::textChanged, this,
            [&box](const QString& text) { box.text = text.toStdString(); });

    CustomFieldBox::Handlers handlers;
    handlers.gotFocus = [this, &box, edit](bool byMouse) {
        // A click that brings the focus therefore reports the mouse down twice: here, ahead of
        // txt_GotFocus, and again from mousePressEvent.
        if (byMouse) core_.txt_MouseDown();
        // selectionStart() is -1 without a selection, so the caret stands in: after "16" with
        // nothing selected, selStart is 2 and selLength 0.
        box.selStart = edit->selectionStart() < 0 ? edit->cursorPosition() : edit->selectionStart();
        box.selLength = static_cast<int>(edit->selectedText().size());
        const int start = box.selStart;
        const int length = box.selLength;
        core_.txt_GotFocus(box);
        // The box is touched only if the core changed the selection, since setSelection also moves
        // the caret.
        if (box.selStart != start || box.selLength != length) edit->setSelection(box.selStart, box.selLength);
    };
    handlers.mouseDown = [this] { core_.txt_MouseDown(); };
    handlers.mouseUp = [this] { core_.txt_MouseUp(); };
    handlers.keyPress = [this](int keyAscii) {
        int kept = 0;
        run([this, keyAscii, &kept] { kept = core_.txt_KeyPress(keyAscii); });
        return kept;
    };
    edit->setHandlers(std::move(handlers));
    return edit;
}

void CustomFieldDialog::addLabel(FitLayout& layout, const char* name, const char* caption, int y, QWidget* buddy) {
    auto* label = new QLabel(QString::fromUtf8(caption), this);
    label->setObjectName(name);
    label->setBuddy(buddy);
    // The label ends at 58 and the boxes start at 75. The layout keeps a gap of 4, so a caption up
    // to 60 pixels wide fits before the boxes are pushed right.
    layout.place(label, {11, y, 47, 17});
}

void CustomFieldDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        // There is no cancel button: Escape does not close the dialog.
        event->accept();
        return;
    default:
        break;
    }
    // Enter on a focused button is handled there, as a click.
    GameDialog::keyPressEvent(event);
}

}  // namespace quarnel

#pragma once

#include "dialogs/custom_field.h"
#include "dialogs/qt/game_dialog.h"

#include <QLineEdit>

#include <functional>

class QPushButton;

namespace quarnel {

class FitLayout;

// A text box of the Custom Field dialog. It reports its focus, mouse and
// character keys to the dialog, which answers from the core; a character the
// core swallows never reaches the box. Keys that are not characters (arrows,
// Delete, Tab, editing shortcuts such as paste) keep their usual meaning.
class CustomFieldBox : public QLineEdit {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void(bool byMouse)> gotFocus;
        std::function<void()> mouseDown;
        std::function<void()> mouseUp;
        // Returns the character to insert, 0 to swallow the key.
        std::function<int(int keyAscii)> keyPress;
    };

    explicit CustomFieldBox(QWidget* parent) : QLineEdit(parent) {}
    void setHandlers(Handlers handlers) { handlers_ = std::move(handlers); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Handlers handlers_;
};

// "Custom Field": width, height and mines of a custom board.
class CustomFieldDialog : public GameDialog {
    Q_OBJECT

public:
    CustomFieldDialog(frmQuarnel& game, QWidget* mainWindow);

    frmCustom& core() { return core_; }
    QLineEdit* heightBox() const { return height_; }
    QLineEdit* widthBox() const { return width_; }
    QLineEdit* minesBox() const { return mines_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void unload() override { core_.Form_Unload(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    CustomFieldBox* addBox(FitLayout& layout, const char* name, frmCustom::TextBox& box, int x, int y);
    void addLabel(FitLayout& layout, const char* name, const char* caption, int y, QWidget* buddy);

    frmCustom core_;
    CustomFieldBox* height_ = nullptr;
    CustomFieldBox* width_ = nullptr;
    CustomFieldBox* mines_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace quarnel

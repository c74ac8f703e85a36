#pragma once

#include "dialogs/qt/game_dialog.h"
#include "dialogs/search_3bv.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace quarnel {

class FitLayout;

// A text box of the 3BV Search dialog: the characters typed go to the core's
// key filter first, and only those it keeps reach the box. Keys that type no
// character (arrows, Delete, Tab, editing shortcuts) keep their usual meaning.
class SearchBox : public QLineEdit {
    Q_OBJECT

public:
    explicit SearchBox(QWidget* parent) : QLineEdit(parent) {}
    // Returns the character to insert, 0 to swallow the key.
    std::function<int(int keyAscii)> keyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// "3BV Search" on screen. The search runs inside the click (or Enter) that
// starts it and lets events through from time to time; while it runs, a
// timer brings the widgets in line with the core's texts each time events
// run, so the progress shows and "Stop Search", Cancel and the close box
// work.
class Search3BVDialog : public GameDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 267;
    static constexpr int kClientHeight = 207;

    Search3BVDialog(frmQuarnel& game, QWidget* mainWindow);

    frmSearch3BV& core() { return core_; }
    QRadioButton* atMostButton() const { return atMost_; }
    QRadioButton* exactlyButton() const { return exactly_; }
    QRadioButton* atLeastButton() const { return atLeast_; }
    QLineEdit* targetBox() const { return input_; }
    QLineEdit* numberBox() const { return number_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* searchButton() const { return search_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void syncFromCore() override;
    void done(int result) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRadioButton* addOption(FitLayout& layout, const char* name, const char* caption, int y,
                            frmSearch3BV::OptionButton& option);
    SearchBox* addBox(FitLayout& layout, const char* name, frmSearch3BV::TextBox& box, QRect design);
    void addLabel(FitLayout& layout, const char* name, const QString& caption, QRect design);
    // Runs a core procedure that may start a search, keeping the widgets in
    // step while it runs.
    void runSearching(const std::function<void()>& procedure);
    bool mayClose();

    frmSearch3BV core_;
    QRadioButton* atMost_ = nullptr;
    QRadioButton* exactly_ = nullptr;
    QRadioButton* atLeast_ = nullptr;
    SearchBox* input_ = nullptr;
    SearchBox* number_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* search_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer progress_;
};

}  // namespace quarnel

// The dialogs on screen: where they open, that the game window takes no
// input while one is open, that every way of closing gives it back, and the
// Custom Field and About boxes themselves; help opens beside the game.

#include "dialogs/qt/about_dialog.h"
#include "dialogs/qt/custom_field_dialog.h"
#include "platform/qt/help_viewer.h"
#include "qt_suites.h"
#include "running_game.h"
#include "window_test_case.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

namespace quarnel {
namespace {

using testing::RunningGame;

// The offset of 500 by 1105 units of 1/15 pixel.
const QPoint kDialogOffset(33, 73);

// The menu commands that open a dialog.
struct DialogCommand {
    // Becomes the test row's name in the test log.
    const char* name;
    // A pointer to a member, not to one menu's item, because the tests build a fresh game each
    // time. `r.game.menu.*command.item` picks the item out of that game's menu.
    MenuItem MainMenu::*item;
    // The key under which the platform hands out the open window; it must belong to the dialog
    // that `item` opens, or the lookup after the command finds the wrong window or none.
    WindowId id;
};
// Two data-driven tests run over this table by index, so a new row joins both. The Enter test
// expects a button reading "Cancel" in a dialog unless it is About or Best Times, which have "OK";
// a dialog with neither caption needs a case there.
const DialogCommand kDialogs[] = {
    {"Custom Field", &MainMenu::Custom, WindowId::Custom},
    {"Best Times", &MainMenu::BestTimes, WindowId::BestTimes},
    {"About", &MainMenu::AboutQuarnel, WindowId::About},
    {"Custom skin", &MainMenu::Skins, WindowId::Skins},
    {"3BV Search", &MainMenu::Search3BV, WindowId::Search3BV},
};

class DialogTests : public testing::WindowTestCase {
    Q_OBJECT

private:
    // Chooses the menu item and fetches the window it opened. The result is null both when no such
    // dialog came up and when it did not become active in time, so callers check it with QVERIFY.
    // That check can't stand in here, because on failure QVERIFY returns without a value.
    template <typename Dialog>
    static Dialog* open(RunningGame& r, const MenuItem& item, WindowId id) {
        r.choose(item);
        auto* dialog = r.windowOf<Dialog>(id);
        // QApplication::focusWidget() is null while no window of the program is active, and
        // several tests send their keys to it, so the dialog must be active before they get it.
        if (dialog && !testing::waitUntilActive(dialog)) return nullptr;
        return dialog;
    }

    static CustomFieldDialog* openCustom(RunningGame& r) {
        return open<CustomFieldDialog>(r, r.game.menu.Custom, WindowId::Custom);
    }

    static AboutDialog* openAbout(RunningGame& r) {
        return open<AboutDialog>(r, r.game.menu.AboutQuarnel, WindowId::About);
    }

    // Sends the text as single key presses, so it passes the dialog's key filter as a player's
    // typing would. The old text is selected first and the first accepted key replaces it. With
    // empty `keys` nothing is sent and the old text stays, selected; the caller then has to delete
    // it.
    static void typeInto(QLineEdit* box, const QString& keys) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, keys);
    }

    // Returns a list, not just one name, so that comparing it with a single level also proves that
    // no second level is checked.
    static QStringList checkedLevels(const RunningGame& r) {
        QStringList names;
        if (r.game.menu.Beginner.checked) names << "Beginner";
        if (r.game.menu.Intermediate.checked) names << "Intermediate";
        if (r.game.menu.Expert.checked) names << "Expert";
        if (r.game.menu.Custom.checked) names << "Custom";
        return names;
    }

private slots:
    // ---- Discipline, for every dialog of this file --------------------------

    void dialogsOpenBesideTheMainWindowWithoutBlocking() {
        RunningGame r;
        // Away from the screen's corner, a dialog placed relative to the screen instead of the
        // window would show. The window system may carry out the move later, so the next line
        // waits for it.
        r.window.move(120, 90);
        QTRY_COMPARE(r.window.frameGeometry().topLeft(), QPoint(120, 90));
        for (const bool custom : {true, false}) {
            // Both dialogs open in turn over the same game, so the second pass also needs the
            // first to have given the window back. One side is cast because the conditional needs
            // a common pointer type.
            QDialog* dialog = custom ? static_cast<QDialog*>(openCustom(r)) : openAbout(r);
            QVERIFY(dialog);
            // The command returned with the dialog open: it waits for nothing.
            QVERIFY(dialog->isVisible());
            // The game is blocked by disabling its window, which the checks below confirm, and not
            // by Qt's modality.
            QVERIFY(!dialog->isModal());
            QVERIFY(!QApplication::activeModalWidget());
            // Measured between frames, title bars included: with the window at (120, 90) the
            // dialog's frame belongs at (153, 163).
            QCOMPARE(dialog->frameGeometry().topLeft(), r.window.frameGeometry().topLeft() + kDialogOffset);
            QVERIFY(!r.window.isEnabled());
            QVERIFY(!r.window.menuBar()->isEnabled());
            QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
            // Equal minimum and maximum sizes mean that the player can't resize the dialog.
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            dialog->close();
            // Checked without waiting: the window has to be enabled by the time close() returns.
            QVERIFY(r.window.isEnabled());
        }
    }

    // Every dialog of the program, closed the way the window system closes
    // it when the player uses the close box.
    void whileADialogIsOpenF2AndTheBoardDoNothing_data() {
        // The column carries an index into kDialogs, since a column's type must be known to Qt's
        // meta-type system, as int is.
        QTest::addColumn<int>("dialog");
        for (int i = 0; i < int(std::size(kDialogs)); ++i) QTest::newRow(kDialogs[i].name) << i;
    }
    void whileADialogIsOpenF2AndTheBoardDoNothing() {
        QFETCH(int, dialog);
        const DialogCommand& command = kDialogs[dialog];
        RunningGame r;
        r.window.move(120, 90);
        QTRY_COMPARE(r.window.frameGeometry().topLeft(), QPoint(120, 90));
        // A row of mines keeps the first click from clearing the board.
        r.deal({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}});
        // Cell (0, 0) lies above the mines, which fill row 3 from column 0 to 7. The opening stops
        // at that row, so the cells below stay covered and the game is still being played.
        QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(0, 0));
        QVERIFY(r.game.Playing);
        QVERIFY(r.window.action(r.game.menu.*command.item)->isEnabled());
        r.choose(r.game.menu.*command.item);
        // A QPointer turns null when the widget is deleted, which is how the end of this test sees
        // that the closed dialog was released. The plain QWidget type lets one test body serve
        // dialogs of different classes.
        QPointer<QWidget> open(r.platform.window(command.id));
        QVERIFY(open);
        // The native window handle and the frame position are read below, so the window must
        // really be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(open));
        QVERIFY(open->isVisible());
        QVERIFY(!open->isModal());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(open->frameGeometry().topLeft(), r.window.frameGeometry().topLeft() + kDialogOffset);
        QVERIFY(!r.window.isEnabled());
        QVERIFY(!r.window.menuBar()->isEnabled());

        // Even with the game window active, neither the shortcuts nor a
        // click reach the game.
        r.window.activateWindow();
        QTest::keyClick(&r.window, Qt::Key_F2);
        QTest::keyClick(&r.window, Qt::Key_F3);
        // A number under the row of mines: a click opens that cell alone.
        QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(2, 4));
        // F2 would have ended this game and covered (0, 0) again, as the end of the test shows, so
        // these two lines rule out the shortcut; the covered (2, 4) rules out the click.
        QVERIFY(r.game.Playing);
        QVERIFY(r.game.grids.Revealed(0, 0));
        QVERIFY(!r.game.grids.Revealed(2, 4));
        QVERIFY(open->isVisible());

        // The dialog belongs to the game window, so the window manager keeps
        // it above that window and out of the task bar.
        QCOMPARE(open->parentWidget(), &r.window);
        QVERIFY(open->isWindow());
        QVERIFY(open->windowHandle());
        // The widget parent alone says nothing to the window system; the transient parent of the
        // native window is what it goes by.
        QCOMPARE(open->windowHandle()->transientParent(), r.window.windowHandle());
        // The disabled game window's close box does nothing but bring the
        // dialog to the front, whether the request comes from the window
        // system or from Qt.
        QVERIFY(!r.window.windowHandle()->close());
        // Both close() calls return whether the window closed, so false here means that the
        // request was refused.
        QVERIFY(!r.window.close());
        QVERIFY(r.window.isVisible());
        QVERIFY(open && open->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), open.data());

        // Closing through the QWindow takes the route of a close request from the window system,
        // not that of a direct call to the widget.
        open->windowHandle()->close();
        QVERIFY(r.window.isEnabled());
        QVERIFY(r.window.menuBar()->isEnabled());
        // The window is enabled at once, but the dialog is deleted only later from the event loop,
        // so this check waits where the two before it don't.
        QTRY_VERIFY(!open);
        r.window.activateWindow();
        // The menu's shortcuts work only while their window is active, so F2 below needs this
        // wait.
        QTRY_VERIFY(QApplication::activeWindow() == &r.window);
        // The same click that did nothing while the dialog was open. It opens the cell now, which
        // shows that the earlier refusal came from the dialog and not from a badly aimed click.
        QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(2, 4));
        QVERIFY(r.game.grids.Revealed(2, 4));
        QVERIFY(r.game.Playing);
        QTest::keyClick(&r.window, Qt::Key_F2);
        // A new game has replaced the old one: it is not running yet, and the cell opened at the
        // start is covered again.
        QVERIFY(!r.game.Playing);
        QVERIFY(!r.game.grids.Revealed(0, 0));
        // With no dialog open, the close box works again.
        QVERIFY(r.window.windowHandle()->close());
        QVERIFY(!r.window.isVisible());
    }

    // Enter presses the button that has the focus, in every dialog.
    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("closes");
        // Gives six rows: one closing button for each of the five dialogs, and Start Search as the
        // one button here that must leave its dialog open.
        for (int i = 0; i < int(std::size(kDialogs)); ++i) {
            const bool search = kDialogs[i].id == WindowId::Search3BV;
            const bool about = kDialogs[i].id == WindowId::About;
            const bool best = kDialogs[i].id == WindowId::BestTimes;
            const char* closing = about || best ? "OK" : "Cancel";
            // The caption is a char pointer in a QString column; QTestData's own overload for char
            // pointers makes the conversion.
            QTest::newRow(qPrintable(QString("%1, %2").arg(kDialogs[i].name, closing))) << i << closing << true;
            if (search) QTest::newRow("3BV Search, Start Search") << i << "Start Search" << false;
        }
    }
    void enterPressesTheFocusedButton() {
        QFETCH(int, dialog);
        QFETCH(QString, button);
        QFETCH(bool, closes);
        const DialogCommand& command = kDialogs[dialog];
        RunningGame r;
        r.choose(r.game.menu.*command.item);
        QPointer<QWidget> open(r.platform.window(command.id));
        QVERIFY(open);
        QVERIFY(testing::waitUntilActive(open));
        QPushButton* target = nullptr;
        // text() includes the access-key mark, so "&Cancel" has to lose its ampersand to match
        // "Cancel". It returns a copy, so removing the mark leaves the button as it is.
        for (QPushButton* candidate : open->findChildren<QPushButton*>())
            if (candidate->text().remove('&') == button) target = candidate;
        QVERIFY2(target, qPrintable(button));
        target->setFocus(Qt::TabFocusReason);
        // Had the focus stayed elsewhere, the key press below would prove nothing about the
        // focused button.
        QCOMPARE(QApplication::focusWidget(), target);
        QSignalSpy clicks(target, &QPushButton::clicked);
        QTest::keyClick(target, Qt::Key_Return);
        // Exactly one click: zero would mean that Enter was dropped, two that both the button and
        // the dialog acted on it. Reading the spy right after the key also comes before the
        // dialog's later deletion.
        QCOMPARE(clicks.count(), 1);
        if (closes) {
            QTRY_VERIFY(!open);
            QVERIFY(r.window.isEnabled());
        } else {
            QVERIFY(open && open->isVisible());
            // With both fields left empty the search refuses to start and says so. The message
            // shows that the press reached the button's handler, which an open dialog alone would
            // not.
            QCOMPARE(open->findChild<QLabel*>("lblStatus")->text(), QString("Enter a value into both fields."));
        }
    }

    // Runs a table of closing actions over one game. The `custom` flag decides which dialog is
    // opened, and that makes the casts inside the actions valid: a row with the wrong flag would
    // cast to a class the dialog isn't.
    void everyWayOfClosingEnablesTheMainWindow() {
        const struct {
            const char* name;
            bool custom;
            std::function<void(QDialog*)> close;
        } ways[] = {
            {"Custom OK", true, [](QDialog* d) { static_cast<CustomFieldDialog*>(d)->okButton()->click(); }},
            {"Custom Cancel", true,
             [](QDialog* d) { static_cast<CustomFieldDialog*>(d)->cancelButton()->click(); }},
            {"Custom close box", true, [](QDialog* d) { d->close(); }},
            {"Custom Enter in a box", true,
             [](QDialog* d) {
                 // No button has the focus here, so this row covers the dialog's own handling of
                 // Enter in a text box.
                 QLineEdit* box = static_cast<CustomFieldDialog*>(d)->minesBox();
                 box->setFocus();
                 QTest::keyClick(box, Qt::Key_Return);
             }},
            {"Custom Enter on Cancel", true,
             [](QDialog* d) {
                 QPushButton* cancel = static_cast<CustomFieldDialog*>(d)->cancelButton();
                 cancel->setFocus();
                 QTest::keyClick(cancel, Qt::Key_Return);
             }},
            {"About OK", false, [](QDialog* d) { static_cast<AboutDialog*>(d)->okButton()->click(); }},
            {"About Escape", false, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }},
            {"About Enter", false, [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }},
            {"About close box", false, [](QDialog* d) { d->close(); }},
        };
        RunningGame r;
        for (const auto& way : ways) {
            QPointer<QDialog> dialog(way.custom ? static_cast<QDialog*>(openCustom(r)) : openAbout(r));
            QVERIFY2(dialog, way.name);
            QVERIFY2(!r.window.isEnabled(), way.name);
            way.close(dialog);
            // The window must be enabled as soon as the action returns, while the release of the
            // dialog is waited for. The row's name goes into the failure message, as the line
            // number is the same for every row.
            QVERIFY2(r.window.isEnabled(), way.name);
            QTRY_VERIFY2(!dialog, way.name);
        }
    }

    // ---- Custom Field -------------------------------------------------------

    void customFieldLayout() {
        // The board has to be the starting one, because the dialog shows it: the boxes read 8, 8
        // and 10, and Beginner is the level checked again after closing.
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Custom Field"));
        QCOMPARE(dialog->size(), QSize(231, 111));
        const struct {
            const char* name;
            QRect geometry;
            // The text of a button or label, or the content of a box. An ampersand stays in it, so
            // the comparison covers the access keys too.
            const char* caption;
        } controls[] = {
            {"cmdOK", {146, 11, 75, 23}, "OK"},         {"cmdCancel", {146, 39, 75, 23}, "Cancel"},
            {"lblHeight", {11, 15, 47, 17}, "&Height:"}, {"txtHeight", {75, 11, 60, 20}, "8"},
            {"lblWidth", {11, 49, 47, 17}, "&Width:"},   {"txtWidth", {75, 46, 60, 20}, "8"},
            {"lblMines", {11, 83, 47, 17}, "&Mines:"},   {"txtMines", {75, 80, 60, 20}, "10"},
        };
        for (const auto& control : controls) {
            auto* widget = dialog->findChild<QWidget*>(control.name);
            QVERIFY2(widget, control.name);
            QCOMPARE(widget->geometry(), control.geometry);
            QString caption;
            // QWidget has no text of its own, so the control's real class decides where the
            // caption comes from. The three classes exclude one another, so at most one of these
            // casts succeeds.
            if (auto* button = qobject_cast<QPushButton*>(widget)) caption = button->text();
            if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
            if (auto* box = qobject_cast<QLineEdit*>(widget)) caption = box->text();
            QCOMPARE(caption, QString(control.caption));
        }
        // A QDialog passes an Enter that no control takes to its default button. With no default
        // button, neither of the two is pressed from elsewhere in the dialog that way.
        QVERIFY(!dialog->okButton()->isDefault());
        QVERIFY(!dialog->cancelButton()->isDefault());
        // A picture for people to look at, written next to the test program; whether the saving
        // works has no say in the result.
        dialog->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("custom_field.png"));
        // The menu moves its check mark to Custom as soon as the dialog opens. Closing without OK
        // has to put it back on the level still being played.
        QCOMPARE(checkedLevels(r), QStringList({"Custom"}));
        dialog->close();
        QCOMPARE(checkedLevels(r), QStringList({"Beginner"}));
    }

    void focusStartsOnOkAndTabsThroughTheBoxesSelectingThem() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        // The focus may settle only after some events have run, so the starting point is waited
        // for; the steps below count from OK.
        QTRY_COMPARE(QApplication::focusWidget(), dialog->okButton());
        // Starts with the control after OK and ends with OK, so five presses go once round the
        // whole cycle and prove that it wraps.
        QWidget* const order[] = {dialog->cancelButton(), dialog->heightBox(), dialog->widthBox(),
                                  dialog->minesBox(), dialog->okButton()};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            if (auto* box = qobject_cast<QLineEdit*>(next)) {
                // Without this line an empty box would pass, since its selection and its text
                // would be equal empty strings.
                QVERIFY(box->hasSelectedText());
                QCOMPARE(box->selectedText(), box->text());
            }
        }
        dialog->close();
    }

    void accessKeysFocusTheirBoxes() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        const struct {
            Qt::Key key;
            QLineEdit* box;
        } keys[] = {
            {Qt::Key_M, dialog->minesBox()},
            {Qt::Key_W, dialog->widthBox()},
            {Qt::Key_H, dialog->heightBox()},
        };
        for (const auto& access : keys) {
            // The key goes to whatever has the focus: first a control outside these boxes or one
            // of them, then the box reached by the pass before. Access keys must therefore work
            // from inside a text box too.
            QTest::keyClick(QApplication::focusWidget(), access.key, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), access.box);
            QCOMPARE(access.box->selectedText(), access.box->text());
        }
        // Alt with a letter never types into the box.
        QTest::keyClick(dialog->heightBox(), Qt::Key_X, Qt::AltModifier);
        // The box's text is still selected from the Alt+H before, so any letter let through would
        // have replaced the 8.
        QCOMPARE(dialog->heightBox()->text(), QString("8"));
        dialog->close();
    }

    void clickingIntoABoxPlacesTheCaretInsteadOfSelecting() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        QLineEdit* mines = dialog->minesBox();
        mines->setText("1234");
        // Four pixels from the right edge lies beyond the short text, so the click should leave
        // the caret behind the 4 with nothing selected.
        QTest::mouseClick(mines, Qt::LeftButton, {}, QPoint(mines->width() - 4, mines->height() / 2));
        QCOMPARE(QApplication::focusWidget(), mines);
        QVERIFY(!mines->hasSelectedText());
        // A click goes without the selection, but it must not leave selecting switched off for the
        // next time a box gets the focus.
        QVERIFY(dialog->core().SelectOnFocus);
        // The keyboard way in selects again.
        QTest::keyClick(mines, Qt::Key_Tab);
        // Tab went on from the mines box to OK, so Shift+Tab leads straight back into it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(mines->selectedText(), QString("1234"));
        dialog->close();
    }

    void onlyDigitsAndBackspaceReachTheBoxes() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        // Of the eight keys only 1, 2 and 3 are digits; the letters, the signs and the space are
        // dropped, leaving "123".
        typeInto(dialog->heightBox(), "a1-2.x 3");
        QCOMPARE(dialog->heightBox()->text(), QString("123"));
        QTest::keyClick(dialog->heightBox(), Qt::Key_Backspace);
        QCOMPARE(dialog->heightBox()->text(), QString("12"));
        // Escape is a character the filter drops; it does not close the dialog.
        QTest::keyClick(dialog->heightBox(), Qt::Key_Escape);
        QTest::keyClick(dialog->okButton(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        // The core holds its own text for the box, apart from the widget's. It has to follow each
        // edit, Backspace included, and stay unchanged by the Escapes.
        QCOMPARE(dialog->core().txtHeight.text, std::string("12"));
        dialog->close();
    }

    // Covers a board narrower than the window can be and a mine count over the limit, then a
    // second dialog whose values match a standard level.
    void okStartsTheBoardTyped() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        typeInto(dialog->heightBox(), "20");
        typeInto(dialog->widthBox(), "3");
        typeInto(dialog->minesBox(), "57");
        dialog->okButton()->click();
        QCOMPARE(r.game.BHeight, 20);
        QCOMPARE(r.game.BWidth, 3);
        // 20 by 3 makes 60 cells, and such a board takes 56 mines at most, so the 57 typed is
        // lowered by one.
        QCOMPARE(r.game.NumMines, 56);
        // The width counts 8 columns although the board has 3, as the window gets no narrower than
        // that: 24 + 128 = 152 by 67 + 320 = 387 pixels.
        QCOMPARE(r.window.board().size(), QSize(24 + 16 * 8, 67 + 16 * 20));
        QCOMPARE(checkedLevels(r), QStringList({"Custom"}));
        QVERIFY(r.window.action(r.game.menu.Custom)->isChecked());

        // A closed dialog is released; the next command makes a new one.
        QPointer<CustomFieldDialog> closed(dialog);
        QTRY_VERIFY(!closed);
        dialog = openCustom(r);
        QVERIFY(dialog);
        typeInto(dialog->heightBox(), "16");
        typeInto(dialog->widthBox(), "30");
        typeInto(dialog->minesBox(), "99");
        // Key_Enter is the keypad's key; the other tests press Key_Return, so both are covered.
        QTest::keyClick(dialog->minesBox(), Qt::Key_Enter);
        // The level follows from the values and not from the command used: 16 by 30 with 99 mines
        // typed under Custom is Expert.
        QCOMPARE(checkedLevels(r), QStringList({"Expert"}));
        QVERIFY(r.window.action(r.game.menu.Expert)->isChecked());
        QVERIFY(!r.window.action(r.game.menu.Custom)->isChecked());
    }

    // Typed key by key into the real boxes, confirmed by OK or by Enter in
    // one of the boxes; an empty text is a box cleared with Backspace.
    void customFieldTakesTheValuesWithinTheirLimits_data() {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("mines");
        QTest::addColumn<QString>("confirm");  // "OK", or the box Enter is pressed in
        QTest::addColumn<int>("wantHeight");
        QTest::addColumn<int>("wantWidth");
        QTest::addColumn<int>("wantMines");
        QTest::addColumn<QString>("level");
        // A height or width of 0 is raised to 1, and a height over 40 is lowered to 40. Nothing is
        // refused: the dialog still confirms and starts a board.
        QTest::newRow("height 0") << "0" << "8" << "5" << "OK" << 1 << 8 << 5 << "Custom";
        QTest::newRow("height 41") << "41" << "30" << "99" << "height" << 40 << 30 << 99 << "Custom";
        QTest::newRow("height 99") << "99" << "9" << "9" << "width" << 40 << 9 << 9 << "Custom";
        QTest::newRow("width 0") << "8" << "0" << "3" << "mines" << 8 << 1 << 3 << "Custom";
        // The limit on mines depends on the size after its own correction: 1520 for 1600 cells, 56
        // for 60 and 60 for 64. The row with 56 shows that the limit itself is accepted as typed.
        QTest::newRow("40 x 40 with 2000") << "40" << "40" << "2000" << "OK" << 40 << 40 << 1520 << "Custom";
        QTest::newRow("3 wide 20 high with 57") << "20" << "3" << "57" << "mines" << 20 << 3 << 56 << "Custom";
        QTest::newRow("3 wide 20 high with 56") << "20" << "3" << "56" << "height" << 20 << 3 << 56 << "Custom";
        QTest::newRow("8 x 8 with 100") << "8" << "8" << "100" << "width" << 8 << 8 << 60 << "Custom";
        // Empty boxes give 8, 8 and 10, the same values as the Beginner board the test starts
        // from, so that level is checked.
        QTest::newRow("all boxes empty") << "" << "" << "" << "OK" << 8 << 8 << 10 << "Beginner";
        // Only the mines fall back to 10 here. 16 by 16 counts as Intermediate with 40 mines, so
        // the result is Custom.
        QTest::newRow("mines empty") << "16" << "16" << "" << "mines" << 16 << 16 << 10 << "Custom";
        QTest::newRow("30 x 16 x 99") << "16" << "30" << "99" << "height" << 16 << 30 << 99 << "Expert";
        QTest::newRow("16 x 16 x 40") << "16" << "16" << "40" << "OK" << 16 << 16 << 40 << "Intermediate";
    }
    void customFieldTakesTheValuesWithinTheirLimits() {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QString, mines);
        QFETCH(QString, confirm);
        QFETCH(int, wantHeight);
        QFETCH(int, wantWidth);
        QFETCH(int, wantMines);
        QFETCH(QString, level);
        RunningGame r;
        // Puts the rows on the same footing whatever board the game started with; the rows with
        // empty boxes expect Beginner's numbers.
        if (!r.game.menu.Beginner.checked) r.choose(r.game.menu.Beginner);
        // The board must fit on the screen, or the layout refuses it.
        const ScreenSize screen = r.platform.screenSize();
        // For the 40 by 40 board this asks for a screen of 664 by 747 pixels, 40 of the height
        // being kept beyond the board itself. Skipping happens before the dialog opens, so none is
        // left behind.
        if (24 + 16 * wantWidth > screen.width || 67 + 16 * wantHeight + 40 > screen.height)
            QSKIP("the screen is too small for this board");

        QPointer<CustomFieldDialog> dialog(openCustom(r));
        QVERIFY(dialog);
        const std::pair<QLineEdit*, QString> boxes[] = {
            {dialog->heightBox(), height}, {dialog->widthBox(), width}, {dialog->minesBox(), mines}};
        for (const auto& [box, text] : boxes) {
            typeInto(box, text);
            // Typing an empty text sent no keys but left the old content selected, so one
            // Backspace clears the whole box.
            if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Backspace);
            // The boxes keep what was typed, even 2000 or 99; the limits are applied only on
            // confirming. This also separates a key lost on the way from a wrong limit.
            QCOMPARE(box->text(), text);
        }
        if (confirm == "OK") {
            dialog->okButton()->click();
        } else {
            QLineEdit* box = confirm == "height" ? dialog->heightBox()
                             : confirm == "width" ? dialog->widthBox()
                                                  : dialog->minesBox();
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(int(r.game.BHeight), wantHeight);
        QCOMPARE(int(r.game.BWidth), wantWidth);
        QCOMPARE(int(r.game.NumMines), wantMines);
        QCOMPARE(checkedLevels(r), QStringList({level}));
        // checkedLevels reads the game's own menu items; this compares them with the Qt actions
        // the player sees, including those that must be unchecked.
        for (const MenuItem* item : {&r.game.menu.Beginner, &r.game.menu.Intermediate, &r.game.menu.Expert, &r.game.menu.Custom})
            QCOMPARE(r.window.action(*item)->isChecked(), bool(item->checked));
        // The new board is laid out and dealt; the dialog is gone.
        QCOMPARE(r.window.board().size(),
                 QSize(24 + 16 * std::max(wantWidth, 8), 67 + 16 * wantHeight));
        // The counter starts from the corrected number of mines, not from the one typed.
        QCOMPARE(int(r.game.counters.MinesLeft), wantMines);
        QVERIFY(r.window.isEnabled());
        QTRY_VERIFY(!dialog);
    }

    // Pasting sends no key presses, so text that can't be typed gets into the boxes and OK has to
    // cope with it. The test overwrites the system clipboard.
    void pastedTextBypassesTheFilter() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        QLineEdit* mines = dialog->minesBox();
        mines->setFocus();
        mines->selectAll();
        QApplication::clipboard()->setText("-5");
        mines->paste();
        QCOMPARE(mines->text(), QString("-5"));
        dialog->heightBox()->selectAll();
        QApplication::clipboard()->setText("tall");
        dialog->heightBox()->paste();
        dialog->okButton()->click();
        // The -5 is raised to 0 mines, and "tall", which holds no number, leaves the height at the
        // 8 the dialog opened with.
        QCOMPARE(r.game.NumMines, 0);
        QCOMPARE(r.game.BHeight, 8);
    }

    // ---- About box and help ---------------------------------------------------

    void aboutBoxLayout() {
        RunningGame r;
        AboutDialog* dialog = openAbout(r);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("About Quarnel"));
        QCOMPARE(dialog->size(), QSize(342, 258));
        auto* icon = dialog->findChild<QLabel*>("imgQuarnel");
        QVERIFY(icon);
        QCOMPARE(icon->geometry(), QRect(11, 11, 32, 32));
        QCOMPARE(icon->pixmap().size(), QSize(32, 32));
        const struct {
            const char* name;
            QPoint position;
            // A lower bound, while position and height must match exactly.
            int width;
            int height;
            QString text;  // empty: left to this program's own wording
        } labels[] = {
            {"lblCredit1", {78, 18}, 183, 17, {}},
            // The system the game runs on, by its own name.
            {"lblOSVersion", {78, 34}, 180, 15, QSysInfo::prettyProductName()},
            {"lblCredit2", {78, 50}, 179, 13, {}},
            {"lblCredit3", {78, 67}, 216, 14, {}},
            {"lblComments", {78, 115}, 213, 16, "Send suggestions, skins, or bug reports to:"},
            {"lblEmail", {78, 131}, 131, 17, {}},
            // The version project() in CMakeLists.txt gives the build and its package.
            {"lblExtra1", {78, 169}, 257, 15, QString("Version: ") + QUARNEL_VERSION},
            {"lblExtra2", {78, 190}, 246, 18, {}},
        };
        for (const auto& expected : labels) {
            auto* label = dialog->findChild<QLabel*>(expected.name);
            QVERIFY2(label, expected.name);
            QCOMPARE(label->pos(), expected.position);
            QCOMPARE(label->height(), expected.height);
            // A wide font may widen a label, never past the box.
            QVERIFY(label->width() >= expected.width);
            // right() is the last pixel column inside the label: lblExtra1 at its smallest runs
            // from 78 to 334, within a box 342 wide.
            QVERIFY(label->geometry().right() < dialog->width());
            // The label must let the dialog's background show through instead of painting a patch
            // of its own.
            QVERIFY(!label->autoFillBackground());
            if (!expected.text.isEmpty()) QCOMPARE(label->text(), expected.text);
            else QVERIFY(!label->text().isEmpty());
        }
        // No longer the version or system the box was first drawn with.
        QVERIFY(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(QUARNEL_VERSION).hasMatch());
        QVERIFY(!QSysInfo::prettyProductName().isEmpty());
        QCOMPARE(dialog->okButton()->geometry(), QRect(255, 224, 75, 23));
        QCOMPARE(dialog->okButton()->text(), QString("OK"));

        // The etched separator: a dark line over a light one.
        const QImage shot = dialog->grab().toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath("about_box.png"));
        // The colours come from the dialog's palette, so the checks follow the system's theme
        // instead of fixed values.
        const QRgb dark = dialog->palette().color(QPalette::Dark).rgb();
        const QRgb light = dialog->palette().color(QPalette::Base).rgb();
        // The dark line runs from 78 to 327 in row 158. The light one starts a pixel further
        // right, below it, and reaches row 160. The last two checks pin the corner: no light at
        // (78, 159) and no dark above the line. Image pixels match the dialog's coordinates only
        // when the screen isn't scaled.
        QCOMPARE(shot.pixel(78, 158), dark);
        QCOMPARE(shot.pixel(327, 158), dark);
        QCOMPARE(shot.pixel(79, 159), light);
        QCOMPARE(shot.pixel(327, 160), light);
        QVERIFY(shot.pixel(78, 159) != light);
        QVERIFY(shot.pixel(79, 157) != dark);
        dialog->close();
    }

    void helpTopicsShowsTheHelpFileBesideTheGame() {
        RunningGame r;
        r.choose(r.game.menu.HelpTopics);
        HelpViewer* viewer = nullptr;
        // The viewer is a window of its own, so it is looked for among the top-level widgets.
        // Hidden ones don't count, since only a viewer on screen shows that the command worked.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<HelpViewer*>(widget); found && found->isVisible()) viewer = found;
        QVERIFY(viewer);
        QCOMPARE(viewer->source(), QUrl::fromLocalFile(QString::fromStdString(r.game.HelpFilePath())));
        QCOMPARE(viewer->documentTitle(), QString("Quarnel Help"));
        // The title and this text come from the loaded document, so they show that the file was
        // read and not just named as the source.
        QVERIFY(viewer->toPlainText().contains("Custom Field"));
        // The game goes on: nothing is disabled.
        QVERIFY(r.window.isEnabled());

        // Asking again brings back the same viewer.
        r.choose(r.game.menu.HelpTopics);
        int viewers = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<HelpViewer*>(widget); found && found->isVisible()) ++viewers;
        // A second command that opened another viewer would make this 2; one that closed the first
        // would make it 0.
        QCOMPARE(viewers, 1);
        viewer->close();
    }
};

}  // namespace
}  // namespace quarnel

// Returns QTest's result, which is 0 only when no test failed. The arguments go to QTest, so a
// single test can be picked on the command line.
int runDialogTests(int argc, char** argv) {
    quarnel::DialogTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dialog_tests.moc"

// The dialogs on screen: where they open, that the game window takes no
// input while one is open, that every way of closing gives it back, and the
// Custom Field and About boxes themselves; help opens beside the game.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "dialogs/qt/about_dialog.h"
#include "dialogs/qt/custom_field_dialog.h"
#include "platform/qt/help_viewer.h"
#include "qt_suites.h"
#include "running_game.h"

namespace quarnel {
namespace {

using testing::RunningGame;

// The offset of 500 by 1105 units of 1/15 pixel.
const QPoint kDialogOffset(33, 73);

class DialogTests : public QObject {
    Q_OBJECT

private:
    template <typename Dialog>
    static Dialog* open(RunningGame& r, const MenuItem& item, WindowId id) {
        r.choose(item);
        auto* dialog = r.windowOf<Dialog>(id);
        if (dialog && !QTest::qWaitForWindowActive(dialog)) return nullptr;
        return dialog;
    }

    static CustomFieldDialog* openCustom(RunningGame& r) {
        return open<CustomFieldDialog>(r, r.game.Custom, WindowId::Custom);
    }

    static AboutDialog* openAbout(RunningGame& r) {
        return open<AboutDialog>(r, r.game.AboutQuarnel, WindowId::About);
    }

    // A covered cell of the board, once a game has started.
    static QPoint coveredCell(RunningGame& r, int& column, int& row) {
        for (column = 0; column < r.game.BWidth; ++column)
            for (row = 0; row < r.game.BHeight; ++row)
                if (!r.game.Revealed(column, row) && !r.game.Flagged(column, row))
                    return r.cellCentre(column, row);
        return {};
    }

    static void typeInto(QLineEdit* box, const QString& keys) {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QTest::keyClicks(box, keys);
    }

    static QStringList checkedLevels(const RunningGame& r) {
        QStringList names;
        if (r.game.Beginner.checked) names << "Beginner";
        if (r.game.Intermediate.checked) names << "Intermediate";
        if (r.game.Expert.checked) names << "Expert";
        if (r.game.Custom.checked) names << "Custom";
        return names;
    }

private slots:
    // ---- Discipline, for every dialog of this file --------------------------

    void dialogsOpenBesideTheMainWindowWithoutBlocking() {
        RunningGame r;
        r.window.move(120, 90);
        QTRY_COMPARE(r.window.frameGeometry().topLeft(), QPoint(120, 90));
        for (const bool custom : {true, false}) {
            QDialog* dialog = custom ? static_cast<QDialog*>(openCustom(r)) : openAbout(r);
            QVERIFY(dialog);
            // The command returned with the dialog open: it waits for nothing.
            QVERIFY(dialog->isVisible());
            QVERIFY(!dialog->isModal());
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(dialog->frameGeometry().topLeft(), r.window.frameGeometry().topLeft() + kDialogOffset);
            QVERIFY(!r.window.isEnabled());
            QVERIFY(!r.window.menuBar()->isEnabled());
            QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
            QVERIFY(!(dialog->windowFlags() & Qt::WindowMaximizeButtonHint));
            QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
            dialog->close();
            QVERIFY(r.window.isEnabled());
        }
    }

    void whileADialogIsOpenF2AndTheBoardDoNothing() {
        for (const bool custom : {true, false}) {
            RunningGame r;
            QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, r.cellCentre(3, 4));
            QVERIFY(r.game.Playing);
            QPointer<QDialog> dialog(custom ? static_cast<QDialog*>(openCustom(r)) : openAbout(r));
            QVERIFY(dialog);

            // Even with the game window active, neither the shortcut nor a
            // click reaches the game.
            r.window.activateWindow();
            QTest::keyClick(&r.window, Qt::Key_F2);
            QTest::keyClick(&r.window, Qt::Key_F3);
            int column = 0;
            int row = 0;
            const QPoint covered = coveredCell(r, column, row);
            QTest::mouseClick(&r.window.board(), Qt::LeftButton, {}, covered);
            QVERIFY(r.game.Playing);
            QVERIFY(r.game.Revealed(3, 4));
            QVERIFY(!r.game.Revealed(column, row));
            QVERIFY(dialog->isVisible());

            dialog->close();
            QVERIFY(r.window.isEnabled());
            QTRY_VERIFY(!dialog);
            r.window.activateWindow();
            QTRY_VERIFY(QApplication::activeWindow() == &r.window);
            QTest::keyClick(&r.window, Qt::Key_F2);
            QVERIFY(!r.game.Playing);
            QVERIFY(!r.game.Revealed(3, 4));
        }
    }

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
            QVERIFY2(r.window.isEnabled(), way.name);
            QTRY_VERIFY2(!dialog, way.name);
        }
    }

    // ---- Custom Field -------------------------------------------------------

    void customFieldLayout() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("Custom Field"));
        QCOMPARE(dialog->size(), QSize(231, 111));
        const struct {
            const char* name;
            QRect geometry;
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
            if (auto* button = qobject_cast<QPushButton*>(widget)) caption = button->text();
            if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
            if (auto* box = qobject_cast<QLineEdit*>(widget)) caption = box->text();
            QCOMPARE(caption, QString(control.caption));
        }
        QVERIFY(!dialog->okButton()->isDefault());
        QVERIFY(!dialog->cancelButton()->isDefault());
        dialog->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("custom_field.png"));
        QCOMPARE(checkedLevels(r), QStringList({"Custom"}));
        dialog->close();
        QCOMPARE(checkedLevels(r), QStringList({"Beginner"}));
    }

    void focusStartsOnOkAndTabsThroughTheBoxesSelectingThem() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        QTRY_COMPARE(QApplication::focusWidget(), dialog->okButton());
        QWidget* const order[] = {dialog->cancelButton(), dialog->heightBox(), dialog->widthBox(),
                                  dialog->minesBox(), dialog->okButton()};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
            if (auto* box = qobject_cast<QLineEdit*>(next)) {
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
            QTest::keyClick(QApplication::focusWidget(), access.key, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), access.box);
            QCOMPARE(access.box->selectedText(), access.box->text());
        }
        // Alt with a letter never types into the box.
        QTest::keyClick(dialog->heightBox(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(dialog->heightBox()->text(), QString("8"));
        dialog->close();
    }

    void clickingIntoABoxPlacesTheCaretInsteadOfSelecting() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        QLineEdit* mines = dialog->minesBox();
        mines->setText("1234");
        QTest::mouseClick(mines, Qt::LeftButton, {}, QPoint(mines->width() - 4, mines->height() / 2));
        QCOMPARE(QApplication::focusWidget(), mines);
        QVERIFY(!mines->hasSelectedText());
        QVERIFY(dialog->core().SelectOnFocus);
        // The keyboard way in selects again.
        QTest::keyClick(mines, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(mines->selectedText(), QString("1234"));
        dialog->close();
    }

    void onlyDigitsAndBackspaceReachTheBoxes() {
        RunningGame r;
        CustomFieldDialog* dialog = openCustom(r);
        QVERIFY(dialog);
        typeInto(dialog->heightBox(), "a1-2.x 3");
        QCOMPARE(dialog->heightBox()->text(), QString("123"));
        QTest::keyClick(dialog->heightBox(), Qt::Key_Backspace);
        QCOMPARE(dialog->heightBox()->text(), QString("12"));
        // Escape is a character the filter drops; it does not close the dialog.
        QTest::keyClick(dialog->heightBox(), Qt::Key_Escape);
        QTest::keyClick(dialog->okButton(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->core().txtHeight.text, std::string("12"));
        dialog->close();
    }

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
        QCOMPARE(r.game.NumMines, 56);
        QCOMPARE(r.window.board().size(), QSize(24 + 16 * 8, 67 + 16 * 20));
        QCOMPARE(checkedLevels(r), QStringList({"Custom"}));
        QVERIFY(r.window.action(r.game.Custom)->isChecked());

        // A closed dialog is released; the next command makes a new one.
        QPointer<CustomFieldDialog> closed(dialog);
        QTRY_VERIFY(!closed);
        dialog = openCustom(r);
        QVERIFY(dialog);
        typeInto(dialog->heightBox(), "16");
        typeInto(dialog->widthBox(), "30");
        typeInto(dialog->minesBox(), "99");
        QTest::keyClick(dialog->minesBox(), Qt::Key_Enter);
        QCOMPARE(checkedLevels(r), QStringList({"Expert"}));
        QVERIFY(r.window.action(r.game.Expert)->isChecked());
        QVERIFY(!r.window.action(r.game.Custom)->isChecked());
    }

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
            int width;
            int height;
            const char* text;  // null: left to this program's own wording
        } labels[] = {
            {"lblCredit1", {78, 18}, 183, 17, nullptr},
            {"lblOSVersion", {78, 34}, 180, 15, "Windows 98"},
            {"lblCredit2", {78, 50}, 179, 13, nullptr},
            {"lblCredit3", {78, 67}, 216, 14, nullptr},
            {"lblComments", {78, 115}, 213, 16, "Send suggestions, skins, or bug reports to:"},
            {"lblEmail", {78, 131}, 131, 17, nullptr},
            {"lblExtra1", {78, 169}, 257, 15, "Version: 0.34"},
            {"lblExtra2", {78, 190}, 246, 18, nullptr},
        };
        for (const auto& spec : labels) {
            auto* label = dialog->findChild<QLabel*>(spec.name);
            QVERIFY2(label, spec.name);
            QCOMPARE(label->pos(), spec.position);
            QCOMPARE(label->height(), spec.height);
            // A wide font may widen a label, never past the box.
            QVERIFY(label->width() >= spec.width);
            QVERIFY(label->geometry().right() < dialog->width());
            QVERIFY(!label->autoFillBackground());
            if (spec.text) QCOMPARE(label->text(), QString(spec.text));
            else QVERIFY(!label->text().isEmpty());
        }
        QCOMPARE(dialog->okButton()->geometry(), QRect(255, 224, 75, 23));
        QCOMPARE(dialog->okButton()->text(), QString("OK"));

        // The etched separator: a dark line over a light one.
        const QImage shot = dialog->grab().toImage();
        shot.save(QDir(QCoreApplication::applicationDirPath()).filePath("about_box.png"));
        const QRgb dark = dialog->palette().color(QPalette::Dark).rgb();
        const QRgb light = dialog->palette().color(QPalette::Base).rgb();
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
        r.choose(r.game.HelpTopics);
        HelpViewer* viewer = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<HelpViewer*>(widget); found && found->isVisible()) viewer = found;
        QVERIFY(viewer);
        QCOMPARE(viewer->source(), QUrl::fromLocalFile(QString::fromStdString(r.game.HelpFilePath())));
        QCOMPARE(viewer->documentTitle(), QString("Quarnel Help"));
        QVERIFY(viewer->toPlainText().contains("Custom Field"));
        // The game goes on: nothing is disabled.
        QVERIFY(r.window.isEnabled());

        // Asking again brings back the same viewer.
        r.choose(r.game.HelpTopics);
        int viewers = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<HelpViewer*>(widget); found && found->isVisible()) ++viewers;
        QCOMPARE(viewers, 1);
        viewer->close();
    }
};

}  // namespace
}  // namespace quarnel

int runDialogTests(int argc, char** argv) {
    quarnel::DialogTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dialog_tests.moc"

// The 3BV Search dialog on screen: its controls, and a long search that keeps
// the dialog painting and listening, so that "Stop Search" and the close box
// act while it runs.

#include "analysis/statistics.h"
#include "dialogs/qt/search_3bv_dialog.h"
#include "qt_suites.h"
#include "running_game.h"
#include "window_test_case.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <utility>

namespace quarnel {
namespace {

using testing::RunningGame;

// Keeps the text a label showed at each of its paints. Given an action, runs
// it once, from the event loop, as soon as the label has painted `count`
// different progress texts: the search is then certainly running, however
// fast or slow the machine.
class PaintRecorder : public QObject {
public:
    // Qt drops the filter by itself when the recorder or the label is destroyed, and label_ is
    // read only while that label is receiving an event, so neither has to outlive the other.
    explicit PaintRecorder(QLabel* label) : label_(label) { label->installEventFilter(this); }
    // Arm this before the search starts. The action runs later, from the event loop, so whatever
    // it captures by reference must still exist then. Texts already counted are not cleared, so
    // one recorder serves one wait.
    void onProgress(int count, std::function<void()> action) {
        progressNeeded_ = count;
        action_ = std::move(action);
    }
    QStringList texts;

protected:
    // An event filter runs ahead of the label's own paint handler, so the text noted here is the
    // one about to be drawn.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != label_ || event->type() != QEvent::Paint) return false;
        texts << label_->text();
        // Repaints of an unchanged text go into `texts` again but count only once here, so the
        // count shows that the progress moved on.
        if (action_ && isProgress(label_->text()) && !progress_.contains(label_->text())) {
            progress_ << label_->text();
            // The exchange empties action_ as the call is queued, so further paints before it runs
            // cannot queue it twice. Queuing also keeps the action out of the paint event: it may
            // click or close the dialog.
            if (progress_.size() >= progressNeeded_)
                QMetaObject::invokeMethod(this, std::exchange(action_, {}), Qt::QueuedConnection);
        }
        // False lets the event go on to the label, which would otherwise never draw its text.
        return false;
    }

private:
    // Tells running progress such as "Searching... 200 boards checked." from an empty label and
    // from the closing "No board found" report.
    static bool isProgress(const QString& text) {
        static const QRegularExpression pattern("^Searching\\.\\.\\. \\d+ boards checked\\.$");
        return pattern.match(text).hasMatch();
    }

    QLabel* label_;
    int progressNeeded_ = 0;
    std::function<void()> action_;
    // The distinct progress texts seen while an action is waiting, measured against
    // progressNeeded_.
    QStringList progress_;
};

// Each test builds its own game and dialog, so none depends on another's board or open windows. A
// failed check returns from the test at once, and the game's destructor then closes what is still
// open.
class Search3BVTests : public testing::WindowTestCase {
    Q_OBJECT

private:
    // Returns null both when the dialog is missing and when it never appears on screen. The
    // callers check for that, because QVERIFY cannot be used in a function that returns a value.
    static Search3BVDialog* open(RunningGame& r) {
        r.choose(r.game.menu.Expert);
        r.choose(r.game.menu.Search3BV);
        auto* dialog = r.windowOf<Search3BVDialog>(WindowId::Search3BV);
        if (dialog && !QTest::qWaitForWindowExposed(dialog)) return nullptr;
        return dialog;
    }

    // A search that cannot end by itself before 999 thousand boards.
    static void askForTheImpossible(Search3BVDialog* dialog) {
        // "Exactly" matters: the dialog starts on "at most", and a target of 9999 would then
        // accept the first board tried. The second box counts thousands, so 999 allows 999000
        // boards.
        dialog->exactlyButton()->click();
        QTest::keyClicks(dialog->targetBox(), "9999");
        QTest::keyClicks(dialog->numberBox(), "999");
    }

private slots:
    void layoutAndKeys() {
        RunningGame r;
        Search3BVDialog* dialog = open(r);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QString("3BV Search"));
        QCOMPARE(dialog->size(), QSize(267, 207));
        QVERIFY(!r.window.isEnabled());
        const struct {
            const char* name;
            QRect geometry;
            const char* caption;
        } controls[] = {
            {"lblSearch", {8, 21, 116, 15}, "Search for a board with:"},
            {"optAtMost", {128, 6, 57, 15}, "at most"},
            {"optExactly", {128, 21, 57, 15}, "exactly"},
            {"optAtLeast", {128, 36, 57, 15}, "at least"},
            {"txtInput", {190, 16, 41, 20}, ""},
            {"lbl3BV", {232, 20, 24, 15}, "3BV"},
            {"lblPrompt", {8, 56, 169, 17}, "# of boards to search (thousands):"},
            {"txtNumber", {176, 56, 33, 19}, ""},
            {"lblStatus", {7, 87, 252, 49}, ""},
            {"cmdSearch", {22, 143, 105, 27}, "Start Search"},
            {"cmdCancel", {147, 143, 97, 27}, "Cancel"},
            {"lblNote", {8, 176, 249, 33},
             "NOTE: If your first click is on a mine, then the 3BV of the board might change when the mine "
             "is moved."},
        };
        // At most one of the three casts succeeds for a control, and radio and push buttons share
        // QAbstractButton. For the two input boxes the empty caption checks that they start out
        // empty.
        for (const auto& control : controls) {
            auto* widget = dialog->findChild<QWidget*>(control.name);
            QVERIFY2(widget, control.name);
            QCOMPARE(widget->geometry(), control.geometry);
            QString caption;
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) caption = button->text();
            if (auto* label = qobject_cast<QLabel*>(widget)) caption = label->text();
            if (auto* box = qobject_cast<QLineEdit*>(widget)) caption = box->text();
            QCOMPARE(caption, QString(control.caption));
        }
        QVERIFY(dialog->atMostButton()->isChecked());
        QCOMPARE(dialog->targetBox()->maxLength(), 4);
        QCOMPARE(dialog->numberBox()->maxLength(), 3);

        // Only digits reach the boxes, up to their lengths.
        QTest::keyClicks(dialog->targetBox(), "1x2-34567");
        // The "x" and "-" are refused, 1 to 4 fill the four places, and 5, 6 and 7 no longer fit.
        QCOMPARE(dialog->targetBox()->text(), QString("1234"));
        QTest::keyClick(dialog->targetBox(), Qt::Key_Backspace);
        QCOMPARE(dialog->targetBox()->text(), QString("123"));
        // The core keeps its own copy of the text, which has to follow each edit of the widget.
        QCOMPARE(dialog->core().txtInput.text, std::string("123"));
        // Enter in a box is the search button.
        QTest::keyClick(dialog->targetBox(), Qt::Key_Return);
        // The number box is still empty, so Enter gets this message instead of a search.
        QCOMPARE(dialog->statusLabel()->text(), QString("Enter a value into both fields."));
        dialog->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("search_3bv.png"));

        dialog->cancelButton()->click();
        QVERIFY(r.window.isEnabled());
    }

    void stopSearchIsHonouredAndTheDialogPaintsMeanwhile() {
        RunningGame r;
        // The pointer turns null when the dialog is destroyed, which the last check of this test
        // waits for.
        QPointer<Search3BVDialog> dialog(open(r));
        QVERIFY(dialog);
        askForTheImpossible(dialog);
        PaintRecorder paints(dialog->statusLabel());

        bool searchingWhenClicked = false;
        int boardsWhenClicked = 0;
        QString captionWhenClicked;
        QStringList paintedBeforeClick;
        // The action runs inside the outer click below, while the search is processing events. It
        // only stores values, to be checked after that click returns, since a failing QVERIFY in
        // here would leave just the lambda.
        paints.onProgress(2, [&] {
            searchingWhenClicked = dialog->core().searching();
            boardsWhenClicked = dialog->core().boardsChecked();
            captionWhenClicked = dialog->searchButton()->text();
            paintedBeforeClick = paints.texts;
            QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
        });
        // The search runs inside this click, and the click comes back when
        // it has stopped.
        QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);

        QVERIFY(searchingWhenClicked);
        QCOMPARE(captionWhenClicked, QString("Stop Search"));
        QVERIFY(!dialog->core().searching());
        // The search counts one more board after the stop: clicked at 200, it ends at 201, and the
        // status text must give that same number.
        QCOMPARE(dialog->core().boardsChecked(), boardsWhenClicked + 1);
        // Below the limit, so it was the click that ended the search and not the end of the count.
        QVERIFY(boardsWhenClicked < 999000);
        QCOMPARE(dialog->searchButton()->text(), QString("Start Search"));
        QVERIFY(dialog->statusLabel()->text().startsWith("No board found matching search terms.\n" +
                                                         QString::number(boardsWhenClicked + 1) +
                                                         " boards checked.\nAverage 3BV: "));
        QVERIFY(dialog->targetBox()->isEnabled());

        // The progress was painted while the search ran, and moved on.
        const QRegularExpression progressText("^Searching\\.\\.\\. \\d+ boards checked\\.$");
        // Taken from the copy made before the stop click, so nothing painted afterwards can help
        // this check pass.
        QStringList progress = paintedBeforeClick.filter(progressText);
        progress.removeDuplicates();
        QVERIFY2(progress.size() >= 2, qPrintable(paintedBeforeClick.join(" | ")));

        // The board is the last one tried, covered and ready.
        QCOMPARE(r.game.Statistics().lbl3BV, std::to_string(r.game.counters.int3BV));
        QVERIFY(!r.game.Playing);
        dialog->close();
        QVERIFY(r.window.isEnabled());
        // Deletion comes later, from the event loop, so this keeps processing events until the
        // pointer is null.
        QTRY_VERIFY(!dialog);
    }

    void closingWhileSearchingStopsFirst() {
        RunningGame r;
        QPointer<Search3BVDialog> dialog(open(r));
        QVERIFY(dialog);
        askForTheImpossible(dialog);
        PaintRecorder paints(dialog->statusLabel());
        int boardsWhenClosed = 0;
        bool stillOpenAfterClose = false;
        paints.onProgress(1, [&] {
            boardsWhenClosed = dialog->core().boardsChecked();
            dialog->close();
            // The pointer is tested first in case close() has already destroyed the dialog.
            stillOpenAfterClose = dialog && dialog->isVisible();
        });
        QTest::mouseClick(dialog->searchButton(), Qt::LeftButton);
        // Still zero if the action never ran.
        QVERIFY(boardsWhenClosed > 0);
        QVERIFY(stillOpenAfterClose);
        // Nothing closes the dialog a second time: the request made during the search takes effect
        // once the search has stopped, before the click returns.
        QVERIFY(r.window.isEnabled());
        QTRY_VERIFY(!dialog);
    }
};

}  // namespace
}  // namespace quarnel

int runSearch3BVTests(int argc, char** argv) {
    quarnel::Search3BVTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "search_3bv_tests.moc"

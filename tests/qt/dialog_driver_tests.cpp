// The tests' dialog driver itself: a file dialog takes the answer wherever
// its focus is when the answer comes, and a dialog nobody expected fails the
// test at once and is closed instead of leaving the test waiting.

#include "dialog_driver.h"
#include "platform/qt/qt_platform.h"
#include "qt_suites.h"
#include "window_test_case.h"

#include <QAbstractItemView>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

namespace quarnel {
namespace {

using testing::DialogDriver;

enum class Focus { NameBox, FileList, Untouched };

// Moves the focus inside every file dialog as it opens, before the driver's
// answer runs: a filter installed after the driver's sees the Show event
// first, and its posted call runs first.
class FocusMover : public QObject {
public:
    explicit FocusMover(Focus focus) : focus_(focus) { qApp->installEventFilter(this); }
    ~FocusMover() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog || event->type() != QEvent::Show || focus_ == Focus::Untouched) return false;
        QMetaObject::invokeMethod(
            this,
            [this, dialog] {
                dialog->activateWindow();
                QWidget* target = focus_ == Focus::NameBox
                                      ? static_cast<QWidget*>(dialog->findChild<QLineEdit*>("fileNameEdit"))
                                      : dialog->findChild<QAbstractItemView*>("listView");
                if (target) target->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    Focus focus_;
};

class DialogDriverTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void fileDialogTakesThePathWhereverTheFocusIs_data() {
        QTest::addColumn<int>("focus");
        QTest::addColumn<int>("mode");
        for (const auto& [name, focus] : {std::pair{"name box", Focus::NameBox}, std::pair{"file list", Focus::FileList},
                                          std::pair{"untouched", Focus::Untouched}}) {
            QTest::newRow(qPrintable(QString("open, %1").arg(name))) << int(focus) << int(FileDialogMode::Open);
            QTest::newRow(qPrintable(QString("save, %1").arg(name))) << int(focus) << int(FileDialogMode::Save);
        }
    }
    void fileDialogTakesThePathWhereverTheFocusIs() {
        QFETCH(int, focus);
        QFETCH(int, mode);
        // The file lies in another folder than the one the dialog shows, and
        // the dialog starts with another file's name in its box.
        QTemporaryDir shown;
        QTemporaryDir other;
        QVERIFY(shown.isValid() && other.isValid());
        for (const QString& path : {shown.filePath("first.qbf"), other.filePath("wanted.qbf")}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString wanted = other.filePath("wanted.qbf");

        QtPlatform platform;
        DialogDriver dialogs;
        dialogs.fileDialog(wanted, 0);
        FocusMover mover(static_cast<Focus>(focus));
        const FileChoice choice = platform.fileDialog(static_cast<FileDialogMode>(mode), "Boards|*.qbf",
                                                      shown.path().toStdString(), "first.qbf");
        QVERIFY2(dialogs.finished(), dialogs.report());
        QCOMPARE(QString::fromStdString(choice.path), wanted);
        QCOMPARE(choice.filterIndex, 1);
    }

    void anUnexpectedDialogFailsTheTestAndIsClosed() {
        QtPlatform platform;
        DialogDriver dialogs;
        QEXPECT_FAIL("", "the driver reports the box nobody expected", Continue);
        const MessageAnswer answer = platform.messageBox("Surprise", MessageButtons::OKCancel, "Unplanned");
        // Closed as its escape button would close it, not accepted.
        QCOMPARE(int(answer), int(MessageAnswer::Cancel));
        QVERIFY(!dialogs.finished());
        QVERIFY2(QString(dialogs.report()).contains("QMessageBox \"Unplanned\" saying \"Surprise\""),
                 dialogs.report());
    }

    void aDialogOfAnotherTypeFailsTheTestAndIsClosed() {
        QTemporaryDir folder;
        QtPlatform platform;
        DialogDriver dialogs;
        dialogs.messageBox(QMessageBox::Ok);
        QEXPECT_FAIL("", "the driver reports the file dialog where a box was due", Continue);
        const FileChoice choice = platform.fileDialog(FileDialogMode::Open, "Boards|*.qbf", folder.path().toStdString(), "");
        QVERIFY(choice.path.empty());
        QVERIFY(QString(dialogs.report()).contains("where the test expected a QMessageBox"));
        // The box still due is reported when the driver goes; answer it here.
        platform.messageBox("Now", MessageButtons::OK);
        QVERIFY(dialogs.shown().size() == 2);
    }
};

}  // namespace
}  // namespace quarnel

int runDialogDriverTests(int argc, char** argv) {
    quarnel::DialogDriverTests suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "dialog_driver_tests.moc"

/*
 * Answers the modal dialogs that the code under test opens, so that a blocking call can finish
 * without a user. A test queues its expected dialogs first, then performs the action, then checks
 * finished(). An event filter on the application sees a modal window being shown, matches it
 * against the front of the queue and posts the answer to run in that dialog's event loop.
 * Mismatches and failed answers are recorded both as problems for the report and as QtTest
 * failures, and the dialog is then dismissed so the test does not hang.
 */
#include "dialog_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QtTest>

#include <utility>

namespace quarnel::testing {

// Filtering on the application object catches dialogs the test has no pointer to. The QApplication
// must already exist.
DialogDriver::DialogDriver() { qApp->installEventFilter(this); }

DialogDriver::~DialogDriver() {
    qApp->removeEventFilter(this);
    // A failed check that ended the test early already explains why the
    // rest did not happen.
    if (!steps_.empty() && !QTest::currentTestFailed())
        QTest::qFail(qPrintable(QString("%1 expected dialog(s) never opened").arg(steps_.size())), __FILE__,
                     __LINE__);
}

// Returns the driver so that calls can be chained: fileDialog(path).messageBox(Ok) queues two
// steps, answered in that order.
DialogDriver& DialogDriver::expect(const QMetaObject& type, std::function<void(QWidget*)> answer) {
    steps_.push_back({&type, std::move(answer)});
    return *this;
}

DialogDriver& DialogDriver::messageBox(QMessageBox::StandardButton answer) {
    return expect(QMessageBox::staticMetaObject, [this, answer](QWidget* widget) {
        // The cast needs no check, because opened() runs a step only for a dialog of the step's
        // type.
        auto* box = static_cast<QMessageBox*>(widget);
        QAbstractButton* button = box->button(answer);
        if (!button) {
            fail(QString("%1 has no button 0x%2 to answer with")
                     .arg(name(describe(box)), QString::number(int(answer), 16)));
            // Leaves the box open on purpose of the flow: answer() finds it still visible and
            // dismisses it.
            return;
        }
        button->click();
    });
}

// A negative filterIndex keeps the filter the dialog opened with. The path is captured by value
// because the answer runs later, from the event loop.
DialogDriver& DialogDriver::fileDialog(const QString& path, int filterIndex) {
    return expect(QFileDialog::staticMetaObject, [this, path, filterIndex](QWidget* widget) {
        answerFileDialog(static_cast<QFileDialog*>(widget), path, filterIndex);
    });
}

DialogDriver& DialogDriver::cancelFileDialog() {
    return expect(QFileDialog::staticMetaObject, [](QWidget* widget) { static_cast<QFileDialog*>(widget)->reject(); });
}

bool DialogDriver::finished() const { return steps_.empty() && problems_.isEmpty(); }

const char* DialogDriver::report() const {
    QStringList lines = problems_;
    if (!steps_.empty()) lines << QString("%1 expected dialog(s) never opened").arg(steps_.size());
    QStringList seen;
    for (const Shown& shown : shown_) seen << name(shown);
    lines << "dialogs seen: " + (seen.isEmpty() ? QString("none") : seen.join(", "));
    // The text is kept in a member so that the returned pointer outlives this call. It holds until
    // the next call to report().
    report_ = lines.join("; ").toUtf8();
    return report_.constData();
}

bool DialogDriver::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) opened(widget);
    }
    // The event is only observed, so the dialog still receives it and opens normally.
    return false;
}

void DialogDriver::opened(QWidget* dialog) {
    // Recorded before the match is tried, so that unexpected dialogs appear in the report too.
    shown_.append(describe(dialog));
    // The match accepts subclasses of the expected type. On a mismatch the step stays in the
    // queue.
    if (steps_.empty() || !steps_.front().type->cast(dialog)) {
        const QString wanted =
            steps_.empty() ? QString("no dialog") : QString("a %1").arg(steps_.front().type->className());
        fail(QString("%1 opened where the test expected %2").arg(name(shown_.back()), wanted));
        // Closed from its own event loop, as an answer would be: the code
        // that opened it goes on and the test ends.
        QMetaObject::invokeMethod(
            this, [dialog = QPointer<QWidget>(dialog)] { dismiss(dialog); }, Qt::QueuedConnection);
        return;
    }
    // The step leaves the queue before its answer runs, so a further dialog opened by that answer
    // is matched against the next step.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    // The Show event comes before the dialog's event loop runs; the answer
    // is posted so that it runs inside that loop, as a user's would.
    QMetaObject::invokeMethod(
        this, [this, dialog = QPointer<QWidget>(dialog), step = std::move(step)] { answer(dialog, step); },
        Qt::QueuedConnection);
}

void DialogDriver::answer(QPointer<QWidget> dialog, Step step) {
    // The dialog may have been destroyed between the posting and this call.
    if (!dialog) return;
    // Described beforehand, because the answer may destroy the dialog and the failure message
    // still needs its name.
    const Shown shown = describe(dialog);
    step.answer(dialog);
    if (dialog && dialog->isVisible()) {
        fail(QString("the answer left %1 open").arg(name(shown)));
        dismiss(dialog);
    }
}

void DialogDriver::answerFileDialog(QFileDialog* dialog, const QString& path, int filterIndex) {
    if (filterIndex >= 0) {
        const QStringList filters = dialog->nameFilters();
        if (filterIndex >= filters.size()) {
            fail(QString("%1 has no filter %2 (it lists %3)")
                     .arg(name(describe(dialog)))
                     .arg(filterIndex)
                     .arg(filters.join(", ")));
            return;
        }
        // Before the name: in a save dialog, a new filter may rewrite the
        // name's extension.
        dialog->selectNameFilter(filters[filterIndex]);
    }
    // This is the object name of the line edit in Qt's own file dialog. A native system dialog
    // offers no such child, which ends in the failure below.
    auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!nameBox) {
        fail(QString("%1 has no file-name box").arg(name(describe(dialog))));
        return;
    }
    // A file picked in the lists beats the typed name: clear the picks, then
    // type the name into the box, as a user would.
    for (auto* list : dialog->findChildren<QAbstractItemView*>())
        if (list->selectionModel()) list->selectionModel()->clearSelection();
    nameBox->setText(path);
    const QString wanted = QFileInfo(path).absoluteFilePath();
    // Reads back what the dialog would return, before accepting it. Both paths are made absolute
    // so that a difference in spelling alone does not fail.
    const QString taken = QFileInfo(dialog->selectedFiles().value(0)).absoluteFilePath();
    if (taken != wanted) {
        fail(QString("%1 took \"%2\" instead of \"%3\"").arg(name(describe(dialog)), taken, wanted));
        return;
    }
    // QDialog's accept(), which QFileDialog overrides without making public.
    static_cast<QDialog*>(dialog)->accept();
}

// qFail() records the failure but does not leave the calling function, so callers must return or
// clean up themselves.
void DialogDriver::fail(const QString& problem) {
    problems_ << problem;
    QTest::qFail(qPrintable("Dialog driver: " + problem), __FILE__, __LINE__);
}

// Copies the details out while the dialog exists, since tests read them after it has closed.
// Fields that do not apply to its type keep their defaults.
DialogDriver::Shown DialogDriver::describe(QWidget* dialog) {
    Shown shown;
    shown.type = dialog->metaObject()->className();
    shown.title = dialog->windowTitle();
    shown.parent = dialog->parentWidget();
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        shown.text = box->text();
        shown.buttons = box->standardButtons();
    }
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        shown.nameFilters = files->nameFilters();
        shown.folder = QDir(files->directory()).absolutePath();
    }
    return shown;
}

QString DialogDriver::name(const Shown& shown) {
    QString text = QString("%1 \"%2\"").arg(shown.type, shown.title);
    if (!shown.text.isEmpty()) text += QString(" saying \"%1\"").arg(shown.text);
    return text;
}

void DialogDriver::dismiss(QWidget* dialog) {
    // A posted dismissal can arrive after the dialog has closed or been destroyed, and then there
    // is nothing to do.
    if (!dialog || !dialog->isVisible()) return;
    if (auto* modal = qobject_cast<QDialog*>(dialog))
        modal->reject();
    else
        dialog->close();
}

}  // namespace quarnel::testing

#pragma once

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QFileDialog;

namespace quarnel::testing {

// Answers the modal dialogs that the code under test opens and waits for
// (message boxes, file dialogs, anything shown with exec()), for as long as
// it lives, and only for the test that made it.
//
// The test lists the dialogs it expects, in order, with their answers. The
// driver reacts to each modal window's Show event and answers it from inside
// that dialog's own event loop; it never polls and keeps no timer. It fails
// the running test at once, naming the dialog, when a dialog opens that is
// not the next one expected (of another type, or none expected at all), or
// when an answer leaves its dialog open; either way it closes that dialog,
// so the code under test goes on and the test ends instead of hanging. When
// the driver goes out of scope, expected dialogs that never opened fail the
// test too; `finished()` checks the same earlier, right after the action.
class DialogDriver : public QObject {
public:
    // What one modal dialog showed when it opened.
    struct Shown {
        QString type;   // the class name, "QMessageBox", "QFileDialog", ...
        QString title;
        QString text;   // a message box's text
        QMessageBox::StandardButtons buttons;  // a message box's buttons
        QWidget* parent = nullptr;
        QStringList nameFilters;  // a file dialog's filters, as listed
        QString folder;           // a file dialog's folder, absolute
    };

    DialogDriver();
    ~DialogDriver() override;
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    // The next dialog is a message box; `answer` is clicked.
    DialogDriver& messageBox(QMessageBox::StandardButton answer);
    // The next dialog is a file dialog; `path` goes into its file-name box,
    // after the filter pair `filterIndex` (0-based, as the dialog lists
    // them; -1 keeps the dialog's own) is chosen, and the dialog is accepted.
    DialogDriver& fileDialog(const QString& path, int filterIndex = -1);
    // The next dialog is a file dialog, and the user cancels it.
    DialogDriver& cancelFileDialog();
    // The next dialog is of type T; `answer` handles it and must close it.
    template <class T>
    DialogDriver& dialog(std::function<void(T*)> answer) {
        return expect(T::staticMetaObject, [answer = std::move(answer)](QWidget* widget) {
            answer(static_cast<T*>(widget));
        });
    }

    // Every dialog that opened while the driver lived, expected or not.
    const QList<Shown>& shown() const { return shown_; }
    // True when every expected dialog opened and was answered, and no other
    // dialog opened; otherwise `report()` says what went wrong.
    bool finished() const;
    const char* report() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Step {
        const QMetaObject* type;
        std::function<void(QWidget*)> answer;
    };

    DialogDriver& expect(const QMetaObject& type, std::function<void(QWidget*)> answer);
    void opened(QWidget* dialog);
    void answer(QPointer<QWidget> dialog, Step step);
    void answerFileDialog(QFileDialog* dialog, const QString& path, int filterIndex);
    void fail(const QString& problem);
    static Shown describe(QWidget* dialog);
    static QString name(const Shown& shown);
    static void dismiss(QWidget* dialog);

    std::deque<Step> steps_;
    QList<Shown> shown_;
    QStringList problems_;
    mutable QByteArray report_;
};

}  // namespace quarnel::testing

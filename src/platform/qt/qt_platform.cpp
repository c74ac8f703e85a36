#include "platform/qt/qt_platform.h"

#include "platform/hot_path.h"
#include "platform/qt/file_filter.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/picture_convert.h"
#include "platform/qt/settings_folder.h"
#include "storage/file_bytes.h"
#include "storage/skin_copy.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>

namespace quarnel {

namespace {

const char kProgramTitle[] = "Quarnel";

}  // namespace

QtPlatform::QtPlatform() = default;

void QtPlatform::registerWindow(WindowId id, QWidget* widget) { windows_[id] = widget; }

void QtPlatform::unregisterWindow(WindowId id) { windows_.erase(id); }

QUARNEL_HOT QWidget* QtPlatform::window(WindowId id) const {
    const auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second.data();
}

QWidget* QtPlatform::mainWindow() const { return mainWidget_ ? mainWidget_.data() : window(WindowId::Main); }

QWidget* QtPlatform::openDialog() const {
    for (const auto& [id, widget] : windows_) {
        // The statistics and history windows are companions, open beside the game.
        if (id == WindowId::Main || id == WindowId::Statistics || id == WindowId::History || !widget) continue;
        if (widget->isVisible() && !widget->property(kClosedProperty).toBool()) return widget;
    }
    return nullptr;
}

QWidget* QtPlatform::dialogParent() const {
    // The window that asks: an open dialog, else the main window.
    if (QWidget* dialog = openDialog()) return dialog;
    return mainWindow();
}

void QtPlatform::raiseOpenDialog() const {
    if (QWidget* dialog = openDialog()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

bool QtPlatform::ownEnabled(WindowId id) const {
    const auto found = enabled_.find(id);
    return found == enabled_.end() || found->second;
}

void QtPlatform::applyOwnEnabledStates() {
    // Qt passes a window's enabled state on to the windows it owns; here
    // each window takes input or not by its own state alone, so a dialog
    // owned by the disabled main window still takes input.
    for (const auto& [id, widget] : windows_)
        if (widget && widget->isEnabled() != ownEnabled(id)) widget->setEnabled(ownEnabled(id));
}

MessageAnswer QtPlatform::messageBox(const std::string& text, MessageButtons buttons,
                                     const std::string& title) {
    QMessageBox box(dialogParent());
    box.setWindowTitle(QString::fromStdString(title.empty() ? std::string(kProgramTitle) : title));
    // The texts are shown exactly as given, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    switch (buttons) {
    case MessageButtons::OK:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::OKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // A box raised while its parent is disabled (a dialog is open) must still
    // take input, or the program could not go on.
    box.setEnabled(true);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::OK;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        break;
    }
    // Closed some other way: the answer of the escape button.
    switch (buttons) {
    case MessageButtons::OK:
        return MessageAnswer::OK;
    case MessageButtons::OKCancel:
        return MessageAnswer::Cancel;
    }
    return MessageAnswer::OK;
}

void QtPlatform::beep() { QApplication::beep(); }

QUARNEL_HOT std::string QtPlatform::decimalSeparator() const {
    // A new locale's decimal point comes as a new string converted to UTF-8:
    // asked of Qt at every tick, that was a fifth of the tick.
    if (!separator_) separator_ = QLocale().decimalPoint().toStdString();
    return *separator_;
}

void QtPlatform::showWindow(WindowId id) {
    QWidget* widget = window(id);
    // A window that has closed is gone for the program even while Qt has not
    // deleted it yet: the next reference creates a new one.
    if (widget && widget->property(kClosedProperty).toBool()) widget = nullptr;
    if (!widget && factory_) {
        widget = factory_(id);
        if (widget) registerWindow(id, widget);
    }
    if (!widget) return;
    applyOwnEnabledStates();
    widget->show();
}

void QtPlatform::hideWindow(WindowId id) {
    if (QWidget* widget = window(id)) widget->hide();
}

void QtPlatform::setWindowEnabled(WindowId id, bool enabled) {
    enabled_[id] = enabled;
    applyOwnEnabledStates();
}

void QtPlatform::closeWindow(WindowId id) {
    if (QWidget* widget = window(id)) widget->close();
}

void QtPlatform::focusWindow(WindowId id) {
    if (QWidget* widget = window(id)) {
        widget->raise();
        widget->activateWindow();
        widget->setFocus();
    }
}

ScreenSize QtPlatform::screenSize() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect area = screen->availableGeometry();
    return {area.width(), area.height()};
}

ScreenSize QtPlatform::frameExtra(WindowId id) const {
    const QWidget* widget = window(id);
    if (!widget) return {};
    const QWidget* top = widget->window();
    // A window not framed yet counts no decoration: the screen test made at
    // start-up, before the window is shown, must never refuse a size that
    // the same test accepts once the window manager has framed the window.
    QSize extra = top->frameGeometry().size() - top->geometry().size();
    if (const auto* main = qobject_cast<const QMainWindow*>(top)) {
        if (const QWidget* menu = main->menuWidget(); menu && !menu->isHidden()) {
            extra.rheight() += menu->isVisible() ? menu->height() : menu->sizeHint().height();
        }
        if (const QStatusBar* status = main->findChild<QStatusBar*>(); status && !status->isHidden()) {
            extra.rheight() += status->isVisible() ? status->height() : status->sizeHint().height();
        }
    }
    return {extra.width(), extra.height()};
}

std::string QtPlatform::programFolder() const {
    return QCoreApplication::applicationDirPath().toStdString();
}

std::string QtPlatform::settingsFolder() const {
    return chooseSettingsFolder(QCoreApplication::applicationDirPath(), userSettingsFolder()).toStdString();
}

std::string QtPlatform::homeFolder() const { return QDir::homePath().toStdString(); }

bool QtPlatform::isWritableFolder(const std::string& folder) const {
    const QFileInfo info(QString::fromStdString(folder));
    return !folder.empty() && info.isDir() && info.isWritable();
}

void QtPlatform::pumpEvents() { QCoreApplication::processEvents(); }

FileChoice QtPlatform::fileDialog(FileDialogMode mode, const std::string& filter,
                                  const std::string& initialFolder, const std::string& initialName) {
    QFileDialog dialog(dialogParent(), QString(), QString::fromStdString(initialFolder));
    const QStringList filters = toNameFilters(filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    // The game adds the extension and asks before replacing a file itself
    // (storage/file_choice.h), after the dialog: the question is then asked
    // once, about the name that is really written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(QString());
    if (mode == FileDialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!initialName.empty()) dialog.selectFile(QString::fromStdString(initialName));
    // Its owner may be disabled while a dialog of the game is open.
    dialog.setEnabled(true);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return {};
    const int index = filters.isEmpty() ? 0 : chosenFilterIndex(dialog.nameFilters(), dialog.selectedNameFilter());
    return {chosen.front().toStdString(), index};
}

// A missing file is reported inside the viewer, which blocks nothing: the
// game goes on beside it.
void QtPlatform::openHelp(const std::string& path) { HelpViewer::open(QString::fromStdString(path)); }

// The bytes come through the game's own reader, which never waits on a named
// pipe or a device and refuses a file no skin could need; Qt then decodes
// them from memory. The format is told by the content alone: given the
// name's extension as well, Qt would refuse a bitmap saved under another
// extension, which it reads when it is given the file by name.
PictureRef QtPlatform::loadPicture(const std::string& path) {
    const FileRead file = readFileSafely(path, kSkinFileLimit);
    if (!file.read()) return nullptr;
    QByteArray bytes(reinterpret_cast<const char*>(file.bytes.data()), static_cast<qsizetype>(file.bytes.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return toPicture(reader.read());
}

}  // namespace quarnel

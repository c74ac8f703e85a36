#include "view/qt/replay_files.h"

#include "platform/qt/qt_platform.h"
#include "platform/qt/settings_folder.h"
#include "storage/file_choice.h"
#include "storage/replay_file.h"
#include "storage/safe_file_write.h"
#include "view/qt/main_window.h"
#include "view/qt/replay_viewer.h"

#include <QApplication>

namespace quarnel {

namespace {

constexpr const char* kOpenFilter = "Quarnel Replay Files (*.qrv)|*.qrv";
constexpr const char* kSaveFilter = "Quarnel Replay File (*.qrv)|*.qrv";

// The file dialogs and messages of the game, owned by `parent`'s window:
// the rules of choosing a file (the start folder remembered in the options
// file, the extension, the question before replacing one) are the board
// files' own and work through a platform.
void ownDialogs(QtPlatform& dialogs, QWidget* parent) {
    dialogs.setMainWidget(parent ? parent->window() : nullptr);
    dialogs.setUserSettingsFolder(userSettingsFolder().toStdString());
}

// The game whose window the viewer takes its skin from: the main window of
// the program, whichever window asked.
MainWindow* mainWindowFor(QWidget* parent) {
    for (QWidget* widget = parent; widget; widget = widget->parentWidget())
        if (auto* main = qobject_cast<MainWindow*>(widget)) return main;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<MainWindow*>(widget)) return main;
    return nullptr;
}

}  // namespace

bool exportReplay(QWidget* parent, const GameRecord& record) {
    QtPlatform dialogs;
    ownDialogs(dialogs, parent);
    const FileChoice choice = chooseFileToSave(dialogs, FileKind::Replays, kSaveFilter);
    if (choice.path.empty()) return false;
    ReplaceOptions options;
    // As a board file: only into a folder the player already has.
    options.createFolder = false;
    const WriteOutcome outcome = replaceFileSafely(choice.path, writeReplayFile(record), options);
    if (!outcome.written) {
        dialogs.messageBox("The replay could not be saved to " + choice.path + ":\n" + outcome.reason + ".",
                           MessageButtons::OK);
    }
    return outcome.written;
}

ReplayViewer* openReplayFile(const std::string& path, const Game& look, QWidget* owner) {
    const ReplayFileRead read = readReplayFile(path);
    if (!read.record) {
        QtPlatform dialogs;
        ownDialogs(dialogs, owner);
        dialogs.messageBox(path + " cannot be watched:\n" + read.error, MessageButtons::OK);
        return nullptr;
    }
    return openReplayViewer(*read.record, look, owner);
}

ReplayViewer* importReplay(QWidget* parent) {
    MainWindow* main = mainWindowFor(parent);
    if (!main) return nullptr;
    QtPlatform dialogs;
    ownDialogs(dialogs, parent);
    const FileChoice choice = chooseFileToOpen(dialogs, FileKind::Replays, kOpenFilter);
    if (choice.path.empty()) return nullptr;
    return openReplayFile(choice.path, main->game(), main);
}

}  // namespace quarnel

/*
 * Answers the game's platform calls from what a test has set up and records the requests for the
 * test to look at afterwards. Message boxes and file dialogs take their replies from the front of
 * a queue and fall back to a fixed reply once it is empty.
 */
#include "fake/fake_platform.h"

#include <algorithm>

namespace quarnel::testing {

MessageAnswer FakePlatform::messageBox(const std::string& text, MessageButtons buttons,
                                       const std::string& title) {
    // Recorded as the user sees it: no title means the program's title.
    messages.push_back({text, buttons, title.empty() ? std::string("Quarnel") : title});
    if (!answers.empty()) {
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return MessageAnswer::OK;
}

void FakePlatform::setWindowEnabled(WindowId window, bool enabled) {
    enabledChanges.emplace_back(window, enabled);
    // Every change is recorded, but only the main window's present state is kept.
    if (window == WindowId::Main) mainEnabled = enabled;
}

void FakePlatform::pumpEvents() {
    ++pumps;
    if (onPump) onPump();
}

bool FakePlatform::isWritableFolder(const std::string& path) const {
    // Paths are compared as whole strings: with "/a" listed, "/a/b" still counts as writable. An
    // empty path never does.
    return !path.empty() && std::find(readOnlyFolders.begin(), readOnlyFolders.end(), path) == readOnlyFolders.end();
}

FileChoice FakePlatform::fileDialog(FileDialogMode mode, const std::string& filter,
                                    const std::string& initialFolder, const std::string& initialName) {
    fileRequests.push_back({mode, filter, initialFolder, initialName});
    if (fileChoices.empty()) return {};
    FileChoice choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
}

PictureRef FakePlatform::loadPicture(const std::string& path) {
    for (const auto& [name, picture] : pictures)
        if (name == path) return picture;
    return nullptr;
}

}  // namespace quarnel::testing

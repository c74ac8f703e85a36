#pragma once

#include <QString>

#include <string>

namespace quarnel {

// The folder for the settings file: the program's own folder when it can be
// written (a build, or a copy unpacked anywhere the user owns), else the
// user's configuration folder for the program (an installation the user
// cannot write to). Empty when the program folder cannot be written and there
// is no user folder either. Asked again at every save, so a program folder
// that turns read-only during a run sends the save to the user's folder.
QString chooseSettingsFolder(const QString& programFolder, const QString& userFolder);
// The same, with the user's folder as the platform holds it.
QString chooseSettingsFolder(const QString& programFolder, const std::string& userFolder);

// The user's configuration folder for this program, from the system's
// standard locations; it need not exist yet.
QString userSettingsFolder();

}  // namespace quarnel

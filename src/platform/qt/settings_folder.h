#pragma once

#include <QString>

namespace quarnel {

// The folder for the settings file: the program's own folder when it can be
// written (a build, or a copy unpacked anywhere the user owns), else the
// user's configuration folder for the program (an installation the user
// cannot write to). Empty when the program folder cannot be written and there
// is no user folder either.
QString chooseSettingsFolder(const QString& programFolder, const QString& userFolder);

// The user's configuration folder for this program, from the system's
// standard locations; it need not exist yet.
QString userSettingsFolder();

}  // namespace quarnel

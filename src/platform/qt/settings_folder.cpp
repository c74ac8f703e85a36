#include "platform/qt/settings_folder.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace quarnel {

QString chooseSettingsFolder(const QString& programFolder, const QString& userFolder) {
    // The file is replaced through a new file beside it, so it is the folder,
    // not the file, that must be writable.
    const QFileInfo program(programFolder);
    if (!programFolder.isEmpty() && program.isDir() && program.isWritable()) return programFolder;
    return userFolder;
}

QString chooseSettingsFolder(const QString& programFolder, const std::string& userFolder) {
    return chooseSettingsFolder(programFolder, QString::fromStdString(userFolder));
}

QString userSettingsFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

}  // namespace quarnel

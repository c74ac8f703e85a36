#pragma once

#include <QSqlDatabase>
#include <QString>

namespace quarnel {

class Platform;

// The history's file in a folder: "history.sqlite".
inline constexpr char kHistoryFileName[] = "history.sqlite";

// The schema this program writes. Version 1 held each game in one row of
// the games table; version 2 keeps the record's bytes in a table of their
// own and adds the indexes the history's pages are read through; version 3
// adds the click tallies of both counting modes; version 4 marks the games
// played on no-guess boards.
inline constexpr int kHistorySchemaVersion = 4;

// Opens the history database in `folder` on a connection of its own, named
// `connection`, and brings its schema up to date. A file that cannot be
// opened, is not a database or fails SQLite's quick check is renamed to
// "history-damaged-<date and time>.sqlite" beside it (its journal files
// with it), a message through `platform` names both paths, and a fresh file
// takes its place: a history is never worth stopping the game for. Returns
// an invalid database when not even a fresh file can be made (the folder
// cannot be written); the game then goes on without a history.
QSqlDatabase openHistoryDatabase(Platform& platform, const QString& folder, const QString& connection);

// The user's data folder for this program (~/.local/share/quarnel), where
// the history lives; it need not exist yet.
QString userHistoryFolder();

}  // namespace quarnel

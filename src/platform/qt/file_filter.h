#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace quarnel {

// Turns the game's "description|pattern|description|pattern" filter text into
// the file dialog's list of "description (pattern)" entries. Patterns listed
// with ";" ("*.bmp;*.gif") become space-separated, as the dialog wants them.
// A description that already ends with its own pattern in brackets is kept
// as it is rather than showing the pattern twice. A trailing description
// without a pattern is dropped.
QStringList toNameFilters(const std::string& filter);

// The 1-based position of the chosen entry in `filters`; 0 when there are no
// filters, and 1 when the dialog reports an entry that is not in the list.
int chosenFilterIndex(const QStringList& filters, const QString& chosen);

}  // namespace quarnel

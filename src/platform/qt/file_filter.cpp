/*
 * Translates filter text for the file dialog and maps the entry it reports back to a position,
 * which matches the game's pair number because toNameFilters emits one entry per pair, in order.
 */
#include "platform/qt/file_filter.h"

namespace quarnel {

namespace {

QString qtPattern(const QString& pattern) {
    QStringList parts = pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& part : parts) part = part.trimmed();
    // Trimming can empty a part that SkipEmptyParts let through: "*.bmp; ;*.gif" gives "*.bmp
    // *.gif".
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

}  // namespace

QStringList toNameFilters(const std::string& filter) {
    const QStringList fields = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList result;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
        const QString description = fields[i].trimmed();
        const QString pattern = qtPattern(fields[i + 1]);
        const QString bracketed = QLatin1Char('(') + pattern + QLatin1Char(')');
        const QString original = QLatin1Char('(') + fields[i + 1].trimmed() + QLatin1Char(')');
        if (description.isEmpty()) {
            result << bracketed;
        } else if (description.endsWith(bracketed)) {
            result << description;
        } else if (description.endsWith(original)) {
            // The brackets still hold the semicolon form, so they are swapped: "Pictures
            // (*.bmp;*.gif)" becomes "Pictures (*.bmp *.gif)".
            result << description.left(description.size() - original.size()) + bracketed;
        } else {
            result << description + QLatin1Char(' ') + bracketed;
        }
    }
    return result;
}

int chosenFilterIndex(const QStringList& filters, const QString& chosen) {
    if (filters.isEmpty()) return 0;
    // The dialog stores its filters with runs of white space collapsed.
    const QString wanted = chosen.simplified();
    // Entries that differ only in white space count as equal, and the first one wins.
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (filters[i].simplified() == wanted) return static_cast<int>(i) + 1;
    }
    return 1;
}

}  // namespace quarnel

#pragma once

#include <QString>
#include <QTextBrowser>

namespace quarnel {

// The help viewer: a window of its own beside the game that shows a help
// file (HTML) from its contents page on. It takes nothing from the game and
// disables nothing; there is at most one, and opening help again reuses it.
class HelpViewer : public QTextBrowser {
    Q_OBJECT

public:
    HelpViewer();

    // Shows `path` at its contents page and brings the viewer to the front.
    static HelpViewer* open(const QString& path);
};

}  // namespace quarnel

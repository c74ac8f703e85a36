#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

namespace quarnel {

// The help viewer: a window of its own beside the game that shows a help
// file (HTML) from its contents page on, with Back, Forward and Contents
// above the text. It takes nothing from the game and disables nothing;
// there is at most one, and opening help again reuses it.
class HelpViewer : public QWidget {
    Q_OBJECT

public:
    HelpViewer();

    // Shows `path` at its contents page and brings the viewer to the front.
    static HelpViewer* open(const QString& path);

    QTextBrowser* browser() const { return browser_; }
    QUrl source() const;
    QString documentTitle() const;
    QString toPlainText() const;

private:
    void showFile(const QString& path);
    void showContents();
    void forgetFollowedLink();

    QTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
    QAction* contents_;
    // The help file on show; empty while the viewer names a missing one.
    QUrl file_;
};

}  // namespace quarnel

#include "platform/qt/help_viewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextDocument>
#include <QUrl>

namespace quarnel {

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 560;

}  // namespace

HelpViewer::HelpViewer() : QTextBrowser(nullptr) {
    setWindowFlag(Qt::Window);
    setWindowTitle("Quarnel Help");
    setAttribute(Qt::WA_DeleteOnClose);
    // Help left open must not keep the program running once the game closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    setOpenExternalLinks(true);
    resize(kWidth, kHeight);
}

HelpViewer* HelpViewer::open(const QString& path) {
    HelpViewer* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<HelpViewer*>(widget); found && found->isVisible()) viewer = found;
    }
    if (!viewer) viewer = new HelpViewer;
    if (QFileInfo(path).isFile()) {
        // The file is HTML whatever its name says.
        viewer->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    } else {
        viewer->setHtml(QString("<p>Cannot find the help file %1.</p>").arg(path.toHtmlEscaped()));
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

}  // namespace quarnel

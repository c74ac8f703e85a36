#include "platform/qt/help_viewer.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QList>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace quarnel {

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 560;

// The anchor at the top of the help file, where its table of contents starts.
const char kContentsAnchor[] = "contents";

QAction* addNavigation(QToolBar* bar, QStyle::StandardPixmap icon, const char* name, QList<QKeySequence> keys) {
    QAction* action = bar->addAction(bar->style()->standardIcon(icon), name);
    action->setToolTip(name);
    action->setShortcuts(keys);
    bar->widgetForAction(action)->setAccessibleName(name);
    return action;
}

}  // namespace

HelpViewer::HelpViewer() : QWidget(nullptr), browser_(new QTextBrowser) {
    setWindowFlag(Qt::Window);
    setWindowTitle("Quarnel Help");
    setAttribute(Qt::WA_DeleteOnClose);
    // Help left open must not keep the program running once the game closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setOpenExternalLinks(true);

    auto* bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_ = addNavigation(bar, QStyle::SP_ArrowBack, "Back", QKeySequence::keyBindings(QKeySequence::Back));
    forward_ =
        addNavigation(bar, QStyle::SP_ArrowForward, "Forward", QKeySequence::keyBindings(QKeySequence::Forward));
    // Home alone moves within the text, so the contents take Alt+Home, as in
    // web browsers.
    contents_ = addNavigation(bar, QStyle::SP_DirHomeIcon, "Contents", {QKeySequence(Qt::ALT | Qt::Key_Home)});
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(contents_, &QAction::triggered, this, &HelpViewer::showContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::forgetFollowedLink);

    // Escape as well as the desktop's close keys: help is looked at briefly
    // and put away again.
    auto* close = new QAction(this);
    QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)})
        if (!closeKeys.contains(key)) closeKeys << key;
    close->setShortcuts(closeKeys);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_);
    setFocusProxy(browser_);
    resize(kWidth, kHeight);
}

HelpViewer* HelpViewer::open(const QString& path) {
    HelpViewer* viewer = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<HelpViewer*>(widget); found && found->isVisible()) viewer = found;
    }
    if (!viewer) viewer = new HelpViewer;
    viewer->showFile(path);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return viewer;
}

QUrl HelpViewer::source() const { return browser_->source(); }

QString HelpViewer::documentTitle() const { return browser_->documentTitle(); }

QString HelpViewer::toPlainText() const { return browser_->toPlainText(); }

void HelpViewer::showFile(const QString& path) {
    if (QFileInfo(path).isFile()) {
        const bool wasMissing = !file_.isValid();
        file_ = QUrl::fromLocalFile(path);
        // The file is HTML whatever its name says.
        browser_->setSource(file_, QTextDocument::HtmlResource);
        // Back must not lead to the message about the missing file.
        if (wasMissing) browser_->clearHistory();
    } else {
        file_.clear();
        browser_->setHtml(QString("<p>Cannot find the help file %1.</p>").arg(path.toHtmlEscaped()));
        browser_->clearHistory();
    }
    contents_->setEnabled(file_.isValid());
}

void HelpViewer::forgetFollowedLink() {
    // A followed link stays selected as the keyboard's place, and going back
    // or forward brings that selection back into view, even when it lies in
    // another section of the file: Forward to the contents would then show
    // the section link that left them. A plain cursor at the top of what is
    // on show keeps the reader's place without moving the view.
    browser_->setTextCursor(browser_->cursorForPosition(QPoint(0, 0)));
}

void HelpViewer::showContents() {
    QUrl contents = file_;
    contents.setFragment(kContentsAnchor);
    browser_->setSource(contents, QTextDocument::HtmlResource);
}

}  // namespace quarnel

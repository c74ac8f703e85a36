// The help viewer: its history, from the buttons and from the keyboard,
// closing it from the keyboard, reusing it, and the way back to the contents
// from every section of the help file.

#include "platform/qt/help_viewer.h"
#include "qt_suites.h"
#include "window_test_case.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <functional>

namespace quarnel {
namespace {

// The help file as it is in the source tree, so the document under test is
// the one being edited.
QString helpFilePath() {
    return QDir::cleanPath(QFileInfo(QString::fromUtf8(__FILE__)).dir().filePath("../../src/assets/TOLVANE.HLP"));
}

// Opens help as "&Help Topics" does and puts it away at the end of the test.
struct OpenHelp {
    QPointer<HelpViewer> viewer;

    explicit OpenHelp(const QString& path = helpFilePath()) : viewer(HelpViewer::open(path)) {}
    ~OpenHelp() {
        if (viewer) viewer->close();
    }
    OpenHelp(const OpenHelp&) = delete;
    OpenHelp& operator=(const OpenHelp&) = delete;

    QTextBrowser* text() const { return viewer->browser(); }

    QToolButton* button(const QString& name) const {
        for (QToolButton* found : viewer->findChildren<QToolButton*>())
            if (found->accessibleName() == name) return found;
        return nullptr;
    }
};

// The heading `caption` of the document shown, or an invalid block.
QTextBlock heading(QTextBrowser* text, const QString& caption) {
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && block.text().trimmed() == caption) return block;
    return {};
}

// Whether the reader sees the top of heading `caption` in the viewer.
bool headingShown(QTextBrowser* text, const QString& caption) {
    const QTextBlock block = heading(text, caption);
    if (!block.isValid()) return false;
    const qreal top = text->document()->documentLayout()->blockBoundingRect(block).top() -
                      text->verticalScrollBar()->value();
    return top >= 0 && top < text->viewport()->height();
}

// Clicks the first link reading `caption` after document position `from`,
// scrolled into view first as a reader would.
void clickLink(QTextBrowser* text, const QString& caption, int from = 0) {
    const QTextCursor found = text->document()->find(caption, from);
    QVERIFY2(!found.isNull(), qPrintable("no link " + caption));
    QVERIFY2(found.charFormat().isAnchor(), qPrintable(caption + " is no link"));
    QTextCursor middle(text->document());
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    text->setTextCursor(middle);
    text->ensureCursorVisible();
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, text->cursorRect(middle).center());
}

// Where the viewer stands: the anchor it went to, the heading at its top
// and which history buttons can act.
struct Place {
    QString fragment;
    QString heading;
    bool back;
    bool forward;
};

constexpr const char* kTitle = "Quarnel Help";

}  // namespace

class HelpViewerTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    // One walk through the document, taken once with the buttons and once
    // with the keys; the links are followed by mouse both times.
    void historyFollowsTheReader_data() {
        QTest::addColumn<bool>("keys");
        QTest::newRow("buttons") << false;
        QTest::newRow("keys") << true;
    }
    void historyFollowsTheReader() {
        QFETCH(bool, keys);
        OpenHelp help;
        QVERIFY(QTest::qWaitForWindowActive(help.viewer));
        QTextBrowser* text = help.text();
        QToolButton* back = help.button("Back");
        QToolButton* forward = help.button("Forward");
        QToolButton* contents = help.button("Contents");
        QVERIFY(back && forward && contents);
        for (QToolButton* button : {back, forward, contents}) {
            QVERIFY(!button->icon().isNull());
            QCOMPARE(button->toolTip(), button->accessibleName());
        }

        const auto press = [&](QToolButton* button, Qt::Key key) {
            if (keys)
                QTest::keyClick(text, key, Qt::AltModifier);
            else
                QTest::mouseClick(button, Qt::LeftButton);
        };
        const auto followRules = [&] { clickLink(text, "The rules"); };
        const auto rulesToContents = [&] {
            clickLink(text, "Back to contents", heading(text, "The rules").position());
        };
        const auto followSettings = [&] { clickLink(text, "Settings"); };
        const auto goBack = [&] { press(back, Qt::Key_Left); };
        const auto goForward = [&] { press(forward, Qt::Key_Right); };
        const auto goContents = [&] { press(contents, Qt::Key_Home); };

        struct Step {
            const char* what;
            std::function<void()> act;
            Place expected;
        };
        const Step steps[] = {
            {"open", [] {}, {"", kTitle, false, false}},
            {"follow a contents link", followRules, {"rules", "The rules", true, false}},
            {"follow the section's link back", rulesToContents, {"contents", kTitle, true, false}},
            {"back", goBack, {"rules", "The rules", true, true}},
            {"back to the start", goBack, {"", kTitle, false, true}},
            {"forward", goForward, {"rules", "The rules", true, true}},
            {"forward to the end", goForward, {"contents", kTitle, true, false}},
            {"deep into the document", followSettings, {"settings", "Settings", true, false}},
            {"contents", goContents, {"contents", kTitle, true, false}},
            {"back from the contents", goBack, {"settings", "Settings", true, true}},
        };
        for (const Step& step : steps) {
            step.act();
            if (QTest::currentTestFailed()) return;
            const QString at = step.what;
            QVERIFY2(contents->isEnabled(), qPrintable(at));
            QCOMPARE(text->source().fragment(), step.expected.fragment);
            QVERIFY2(headingShown(text, step.expected.heading), qPrintable(at + ": " + step.expected.heading));
            if (step.expected.heading != kTitle) QVERIFY2(!headingShown(text, kTitle), qPrintable(at));
            QVERIFY2(back->isEnabled() == step.expected.back, qPrintable(at + ": Back"));
            QVERIFY2(forward->isEnabled() == step.expected.forward, qPrintable(at + ": Forward"));
        }
    }

    void closeKeysDeleteTheViewer_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
        for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Close))
            if (key != QKeySequence(Qt::CTRL | Qt::Key_W)) QTest::newRow(qPrintable(key.toString())) << key;
    }
    void closeKeysDeleteTheViewer() {
        QFETCH(QKeySequence, key);
        OpenHelp help;
        QVERIFY(QTest::qWaitForWindowActive(help.viewer));
        // From deep in the document: the keys close, whatever the text shows.
        clickLink(help.text(), "Chords");
        QCOMPARE(help.text()->source().fragment(), QString("chords"));
        QTest::keySequence(help.text(), key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(help.viewer.isNull());
    }

    // Help asked for again while open comes back in the same window at its
    // contents. A file gone missing leaves nothing to go back to, and once
    // it is back at the same place it is shown in full again.
    void reopeningReusesTheViewer() {
        QTemporaryDir folder;
        const QString path = folder.filePath("TOLVANE.HLP");
        QVERIFY(QFile::copy(helpFilePath(), path));
        OpenHelp help(path);
        QVERIFY(QTest::qWaitForWindowExposed(help.viewer));
        clickLink(help.text(), "Best times");
        QVERIFY(headingShown(help.text(), "Best times"));

        QCOMPARE(HelpViewer::open(path), help.viewer.data());
        QVERIFY(headingShown(help.text(), kTitle));

        QVERIFY(QFile::remove(path));
        QCOMPARE(HelpViewer::open(path), help.viewer.data());
        QVERIFY2(help.viewer->toPlainText().contains(path), qPrintable(help.viewer->toPlainText()));
        for (const char* name : {"Back", "Forward", "Contents"})
            QVERIFY2(!help.button(name)->isEnabled(), name);

        QVERIFY(QFile::copy(helpFilePath(), path));
        QCOMPARE(HelpViewer::open(path), help.viewer.data());
        QCOMPARE(help.viewer->documentTitle(), QString(kTitle));
        QVERIFY(headingShown(help.text(), kTitle));
        QVERIFY(help.button("Contents")->isEnabled());
        QVERIFY(!help.button("Back")->isEnabled());
    }

    // Each section of the file ends with a link back to the contents, is
    // listed in them, and the link works in the viewer.
    void everySectionLeadsBackToTheContents() {
        QFile file(helpFilePath());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString html = QString::fromUtf8(file.readAll());
        const qsizetype body = html.indexOf("</body>");
        QVERIFY(body > 0);
        QVERIFY(html.contains("<a name=\"contents\">"));

        static const QRegularExpression anchor("^<h2><a name=\"([^\"]+)\"></a>([^<]+)</h2>");
        static const QRegularExpression link("<a href=\"([^\"]*)\"");
        OpenHelp help;
        QVERIFY(QTest::qWaitForWindowExposed(help.viewer));
        QTextBrowser* text = help.text();
        int sections = 0;
        for (qsizetype start = html.indexOf("<h2"); start >= 0 && start < body;) {
            const qsizetype next = html.indexOf("<h2", start + 1);
            const qsizetype end = next >= 0 ? next : body;
            const QString section = html.mid(start, end - start);
            start = next;
            const QRegularExpressionMatch named = anchor.match(section);
            if (!named.hasMatch()) continue;
            ++sections;
            const QString name = named.captured(1);
            const QString caption = named.captured(2);
            QVERIFY2(html.contains(QString("<li><a href=\"#%1\">").arg(name)), qPrintable(name + " not listed"));
            QString last;
            for (const QRegularExpressionMatch& found : link.globalMatch(section)) last = found.captured(1);
            QVERIFY2(last == "#contents", qPrintable(name + " ends with a link to '" + last + "'"));

            QUrl target = QUrl::fromLocalFile(helpFilePath());
            target.setFragment(name);
            text->setSource(target);
            QVERIFY2(headingShown(text, caption), qPrintable(caption));
            clickLink(text, "Back to contents", heading(text, caption).position());
            if (QTest::currentTestFailed()) return;
            QCOMPARE(text->source().fragment(), QString("contents"));
            QVERIFY2(headingShown(text, kTitle), qPrintable(name));
        }
        // Nothing listed in the contents is left unchecked.
        QCOMPARE(sections, int(html.count("<li><a href=\"#")));
    }
};

}  // namespace quarnel

int runHelpViewerTests(int argc, char** argv) {
    quarnel::HelpViewerTests suite;
    return QTest::qExec(&suite, argc, argv);
}

#include "help_viewer_tests.moc"

// Every label of the dialogs and of the statistics window shows its text
// whole, filled with the longest texts it can hold, at the application's
// font and at one half again as large; and the controls that grew for them
// overlap nothing and stay inside their window.

#include "analysis/qt/statistics_window.h"
#include "analysis/statistics.h"
#include "dialogs/qt/search_3bv_dialog.h"
#include "qt_suites.h"
#include "running_game.h"
#include "window_test_case.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QtTest>

#include <functional>

namespace quarnel {
namespace {

using testing::RunningGame;

// The application font scaled for the life of the object, then restored.
class ScaledApplicationFont {
public:
    explicit ScaledApplicationFont(double scale) {
        QFont font = saved_;
        if (font.pixelSize() > 0)
            font.setPixelSize(qRound(font.pixelSize() * scale));
        else
            font.setPointSizeF(font.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~ScaledApplicationFont() { QApplication::setFont(saved_); }
    ScaledApplicationFont(const ScaledApplicationFont&) = delete;
    ScaledApplicationFont& operator=(const ScaledApplicationFont&) = delete;

private:
    const QFont saved_ = QApplication::font();
};

const QString kLongestName(31, QLatin1Char('W'));

}  // namespace

// Opens one window on a running game with its longest texts filled in, and
// returns the widget whose children are its controls.
using Opener = std::function<QWidget*(testing::RunningGame&)>;

}  // namespace quarnel

Q_DECLARE_METATYPE(quarnel::Opener)

namespace quarnel {
namespace {

QWidget* openBestTimes(RunningGame& r) {
    r.game.bestTimes[0].time = r.game.bestTimes[1].time = r.game.bestTimes[2].time = 9999;
    r.game.bestTimes[0].name = r.game.bestTimes[1].name = r.game.bestTimes[2].name = kLongestName.toStdString();
    r.choose(r.game.menu.BestTimes);
    return r.platform.window(WindowId::BestTimes);
}

// The dialog as a record at `level` opens it.
Opener congratulations(MenuItem MainMenu::*level) {
    return [level](RunningGame& r) -> QWidget* {
        r.choose(r.game.menu.*level);
        r.window.run([&r] {
            r.platform.setWindowEnabled(WindowId::Main, false);
            r.platform.showWindow(WindowId::Congratulations);
        });
        return r.platform.window(WindowId::Congratulations);
    };
}

QWidget* openSearch(RunningGame& r) {
    r.choose(r.game.menu.Search3BV);
    auto* dialog = r.windowOf<Search3BVDialog>(WindowId::Search3BV);
    if (!dialog) return nullptr;
    // The widest status: three lines, every count at its largest.
    dialog->statusLabel()->setText("No board found matching search terms.\n999000 boards checked.\n"
                                   "Average 3BV: 1600.00");
    return dialog;
}

QWidget* openStatistics(RunningGame& r) {
    r.choose(r.game.menu.mnuStatistics);
    auto* window = r.windowOf<StatisticsWindow>(WindowId::Statistics);
    if (!window) return nullptr;
    // The 3BV half shown, every figure at its widest.
    if (window->hide3BVAction()->isChecked()) window->hide3BVAction()->trigger();
    frmStatistics& core = r.game.Statistics();
    core.lblTime = "999.9";
    core.lblLeftClicks = core.lblMiddleClicks = core.lblRightClicks = "32767";
    core.lbl3BV = core.lblSolved = "1600";
    core.lbl3BVSpeed = "16000.0";
    core.lblEst = "999.9";
    window->sync();
    return window->client();
}

// Whether two controls overlap by more than the one-pixel line the design
// lets neighbours share: its sizes were rounded to whole pixels from a finer
// grid, and the statistics window's boxes share their borders.
bool overlap(const QWidget& one, const QWidget& other) {
    const QRect common = one.geometry().intersected(other.geometry());
    return common.width() > 1 && common.height() > 1;
}

// The room the label's text takes, a bordered label's with a pixel clear of
// its border on either side.
QSize textNeeds(const QLabel& label) {
    const QFontMetrics metrics(label.font());
    const int flags = label.buddy() ? Qt::TextShowMnemonic : 0;
    if (label.wordWrap()) {
        const QRect room(0, 0, label.contentsRect().width(), 10000);
        return {label.contentsRect().width(),
                metrics.boundingRect(room, flags | Qt::TextWordWrap, label.text()).height()};
    }
    const int clear = label.frameShape() == QFrame::NoFrame ? 0 : 2;
    return metrics.size(flags, label.text()) + QSize(clear, 0);
}

// Why `label` cuts its text, or an empty string when it shows it whole.
QString cutText(const QLabel& label) {
    if (label.text().isEmpty()) return {};
    const QSize needed = textNeeds(label);
    const QRect room = label.contentsRect();
    if (needed.width() <= room.width() && needed.height() <= room.height()) return {};
    return QString("%1 \"%2\" needs %3 x %4, has %5 x %6")
        .arg(label.objectName(), label.text())
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// What of a control must lie inside its window: all of it, or of a label
// the text as the label places it (the design lets a label's empty part
// reach past the window's edge).
QRect shownPart(const QWidget& control) {
    const auto* label = qobject_cast<const QLabel*>(&control);
    if (!label || label->text().isEmpty()) return control.geometry();
    const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(), textNeeds(*label),
                                           label->contentsRect());
    return text.translated(label->pos());
}

// Why the controls directly inside `parent` do not fit, or an empty string.
QString crowded(const QWidget& parent) {
    QWidgetList controls;
    for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && child->isVisibleTo(&parent)) controls << child;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget& control = *controls[i];
        if (!parent.rect().contains(shownPart(control)))
            return QString("%1 reaches outside %2").arg(control.objectName(), parent.objectName());
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            if (overlap(control, *controls[j]))
                return QString("%1 overlaps %2").arg(control.objectName(), controls[j]->objectName());
    }
    return {};
}

struct Measured {
    int fontPixels = 0;
    QSize size;
};

// Checks one window at the application font scaled by `scale`.
Measured checkWindow(const Opener& open, double scale) {
    const ScaledApplicationFont font(scale);
    RunningGame r;
    QWidget* window = open(r);
    if (!window || !QTest::qWaitForWindowExposed(window->window())) {
        QTest::qFail("the window did not open", __FILE__, __LINE__);
        return {};
    }
    const QString at = QString(" at %1 times the application font").arg(scale);

    for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QString cut = cutText(*label);
        if (!cut.isEmpty()) {
            QTest::qFail(qPrintable(cut + at), __FILE__, __LINE__);
            return {};
        }
    }
    QList<const QWidget*> parents = {window};
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>()) parents << frame;
    for (const QWidget* parent : parents) {
        const QString problem = crowded(*parent);
        if (!problem.isEmpty()) {
            QTest::qFail(qPrintable(problem + at), __FILE__, __LINE__);
            return {};
        }
    }
    return {QFontInfo(window->font()).pixelSize(), window->size()};
}

class LabelFitTests : public testing::WindowTestCase {
    Q_OBJECT

private slots:
    void everyTextFitsAtTheDefaultAndALargerFont_data() {
        QTest::addColumn<Opener>("open");
        QTest::newRow("Best Times, longest records") << Opener(openBestTimes);
        QTest::newRow("Congratulations, beginner") << congratulations(&MainMenu::Beginner);
        QTest::newRow("Congratulations, intermediate") << congratulations(&MainMenu::Intermediate);
        QTest::newRow("Congratulations, expert") << congratulations(&MainMenu::Expert);
        QTest::newRow("Custom Field") << Opener([](RunningGame& r) -> QWidget* {
            r.choose(r.game.menu.Custom);
            return r.platform.window(WindowId::Custom);
        });
        QTest::newRow("About") << Opener([](RunningGame& r) -> QWidget* {
            r.choose(r.game.menu.AboutQuarnel);
            return r.platform.window(WindowId::About);
        });
        QTest::newRow("3BV Search, longest status") << Opener(openSearch);
        QTest::newRow("Statistics, widest figures") << Opener(openStatistics);
    }
    void everyTextFitsAtTheDefaultAndALargerFont() {
        QFETCH(Opener, open);
        const Measured normal = checkWindow(open, 1.0);
        if (QTest::currentTestFailed()) return;
        const Measured large = checkWindow(open, 1.5);
        if (QTest::currentTestFailed()) return;
        // The window's text follows the application font, and the window
        // grows with it.
        QVERIFY2(large.fontPixels >= normal.fontPixels * 1.5 - 1,
                 qPrintable(QString("%1 px, then %2 px").arg(normal.fontPixels).arg(large.fontPixels)));
        QVERIFY(large.size.width() >= normal.size.width());
        QVERIFY(large.size.height() >= normal.size.height());
        QVERIFY(large.size != normal.size);
    }
};

}  // namespace
}  // namespace quarnel

int runLabelFitTests(int argc, char** argv) {
    quarnel::LabelFitTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "label_fit_tests.moc"

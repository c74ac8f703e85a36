#include "view/qt/replay_viewer.h"

#include "analysis/statistics.h"
#include "platform/text_format.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace quarnel {

namespace {

// About one frame of the screen: the board follows the game smoothly at 8x.
constexpr int kFrameMs = 16;

// How far down and right a viewer opens from one already in its place.
constexpr int kViewerCascade = 24;
constexpr const char* kOpenedAt = "openedAt";

struct Figure {
    const char* title;
    std::string frmStatistics::*text;
};

// The statistics window's own labels, so each figure reads as it does there.
constexpr std::array<Figure, ReplayViewer::kFigureCount> kFigures = {{
    {"Time:", &frmStatistics::lblTime},
    {"3BV:", &frmStatistics::lbl3BV},
    {"Solved:", &frmStatistics::lblSolved},
    {"3BV/s:", &frmStatistics::lbl3BVSpeed},
    {"Left:", &frmStatistics::lblLeftClicks},
    {"Right:", &frmStatistics::lblRightClicks},
    {"Middle:", &frmStatistics::lblMiddleClicks},
    {"Est:", &frmStatistics::lblEst},
}};

std::string localeSeparator() { return QLocale().decimalPoint().toStdString(); }

QString speedCaption(double speed) { return QString::number(speed) + QString::fromUtf8("\u00d7"); }

}  // namespace

ReplayViewer::ReplayViewer(const GameRecord& record, const Game& look)
    // Sized by its board, as the main window is: no maximise button.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      record_(record),
      playback_(record_, look, localeSeparator()) {
    setWindowTitle("Quarnel Replay");
    setAttribute(Qt::WA_DeleteOnClose);
    // A viewer left open does not hold the program once the game has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    playback_.remaking = [this] {
        // The board widget reads the controls of the window about to go.
        delete board_;
        board_ = nullptr;
    };

    auto* top = new QHBoxLayout;
    boardArea_ = new QWidget(this);
    pointer_ = new ReplayPointer(boardArea_);
    top->addWidget(boardArea_, 0, Qt::AlignTop);

    auto* figures = new QGridLayout;
    for (int i = 0; i < kFigureCount; ++i) {
        figures->addWidget(new QLabel(kFigures[static_cast<std::size_t>(i)].title, this), i, 0);
        auto* value = new QLabel(this);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setAlignment(Qt::AlignCenter);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance("0000.0") + 8);
        figures->addWidget(value, i, 1);
        figures_[static_cast<std::size_t>(i)] = value;
    }
    figures->setRowStretch(kFigureCount, 1);
    top->addLayout(figures);

    auto* controls = new QHBoxLayout;
    playButton_ = new QPushButton(this);
    connect(playButton_, &QPushButton::clicked, this, [this] { playback_.playing() ? pause() : play(); });
    controls->addWidget(playButton_);
    speedBox_ = new QComboBox(this);
    for (const double speed : kReplaySpeeds) speedBox_->addItem(speedCaption(speed));
    speedBox_->setCurrentIndex(static_cast<int>(playback_.speed()));
    connect(speedBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setSpeed(static_cast<std::size_t>(std::max(index, 0))); });
    controls->addWidget(speedBox_);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(playback_.firstMs(), playback_.lastMs());
    slider_->setSingleStep(100);
    slider_->setPageStep(1000);
    slider_->setMinimumWidth(120);
    connect(slider_, &QSlider::valueChanged, this, [this](int ms) { seek(ms); });
    // While the handle is held the watcher sets the time; the film waits.
    connect(slider_, &QSlider::sliderPressed, this, [this] {
        resumeAfterDrag_ = playback_.playing();
        pause();
    });
    connect(slider_, &QSlider::sliderReleased, this, [this] {
        if (resumeAfterDrag_) play();
    });
    controls->addWidget(slider_, 1);
    positionLabel_ = new QLabel(this);
    // Wide enough for the longest game, so the slider keeps its length.
    positionLabel_->setMinimumWidth(positionLabel_->fontMetrics().horizontalAdvance("000.0 / 000.0 s"));
    positionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    controls->addWidget(positionLabel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(controls);
    // The board decides the window's size, as it does the main window's.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    clock_ = [steady] { return steady->elapsed(); };
    frameTimer_.setTimerType(Qt::PreciseTimer);
    frameTimer_.setInterval(kFrameMs);
    connect(&frameTimer_, &QTimer::timeout, this, [this] { frame(); });

    showState();
}

ReplayViewer::~ReplayViewer() {
    // Before the replay's game goes with the members: the board reads it.
    delete board_;
}

void ReplayViewer::setClock(std::function<std::int64_t()> clock) {
    clock_ = std::move(clock);
    lastFrame_ = clock_();
}

void ReplayViewer::play() {
    lastFrame_ = clock_();
    playback_.play();
    frameTimer_.start();
    showState();
}

void ReplayViewer::pause() {
    playback_.pause();
    showState();
}

void ReplayViewer::setSpeed(std::size_t index) {
    playback_.setSpeed(index);
    showState();
}

void ReplayViewer::seek(std::int32_t ms) {
    playback_.seek(ms);
    showState();
}

void ReplayViewer::frame() {
    const std::int64_t now = clock_();
    playback_.advance(now - lastFrame_);
    lastFrame_ = now;
    showState();
}

void ReplayViewer::buildBoard() {
    delete board_;
    board_ = new BoardWidget(playback_.game(), boardArea_);
    // The viewer only watches: the board takes no input.
    board_->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize size = board_->widgetSizeFor(QSize(playback_.game().ClientWidth, playback_.game().ClientHeight));
    board_->setGeometry(QRect(QPoint(0, 0), size));
    boardArea_->setFixedSize(size);
    pointer_->setGeometry(board_->geometry());
    pointer_->raise();
    board_->show();
    boardGeneration_ = playback_.generation();
}

void ReplayViewer::showState() {
    if (!board_ || boardGeneration_ != playback_.generation()) buildBoard();
    board_->sync();

    if (const std::optional<ClientPoint> tip = playback_.pointer())
        pointer_->setTip(QPoint(tip->x, tip->y));
    else
        pointer_->setTip(std::nullopt);

    frmStatistics& statistics = playback_.game().Statistics();
    for (std::size_t i = 0; i < figures_.size(); ++i) {
        const std::string& text = statistics.*kFigures[i].text;
        if (text == shownFigures_[i]) continue;
        shownFigures_[i] = text;
        figures_[i]->setText(QString::fromStdString(text));
    }

    if (!playback_.playing() && frameTimer_.isActive()) frameTimer_.stop();
    playButton_->setText(playback_.playing() ? "&Pause" : "&Play");
    {
        const QSignalBlocker quiet(slider_);
        slider_->setValue(playback_.position());
    }
    {
        const QSignalBlocker quiet(speedBox_);
        speedBox_->setCurrentIndex(static_cast<int>(playback_.speed()));
    }
    const std::string separator = localeSeparator();
    const double shown = std::max(playback_.position(), 0) / 1000.0;
    positionLabel_->setText(QString::fromStdString(formatFixed(shown, 1, separator) + " / " +
                                                   formatFixed(std::max(playback_.lastMs(), 0) / 1000.0, 1, separator) +
                                                   " s"));
}

ReplayViewer* openReplayViewer(const GameRecord& record, const Game& look, QWidget* owner) {
    auto* viewer = new ReplayViewer(record, look);
    if (QWidget* window = owner ? owner->window() : nullptr) {
        // The window's game lends the viewer its pictures: at once, not
        // later, the viewer goes with it.
        QObject::connect(window, &QObject::destroyed, viewer, [viewer] { delete viewer; });
        // Beside the window, where it hides nothing of the game; a viewer
        // already there moves the new one a step down and to the right, so
        // that each shows its title.
        const QRect frame = window->frameGeometry();
        QPoint at(frame.right() + 8, frame.top());
        // The place a viewer was opened at, not where it is now: a window
        // manager may put the frame a little off the place asked for.
        const auto taken = [viewer](QPoint place) {
            const QWidgetList shown = QApplication::topLevelWidgets();
            return std::any_of(shown.begin(), shown.end(), [&](const QWidget* other) {
                return other != viewer && qobject_cast<const ReplayViewer*>(other) && other->isVisible() &&
                       other->property(kOpenedAt).toPoint() == place;
            });
        };
        while (taken(at)) at += QPoint(kViewerCascade, kViewerCascade);
        viewer->setProperty(kOpenedAt, at);
        viewer->move(at);
    }
    viewer->show();
    return viewer;
}

}  // namespace quarnel

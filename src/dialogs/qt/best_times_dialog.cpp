/*
 * Builds the window for the three records and keeps its labels in step with the core dialog, which
 * holds the texts and does the work. The core is constructed first and fills its strings from the
 * records; the constructor then lays out the widgets, fixes the size and copies the strings in
 * through syncFromCore. Button clicks go to the core through run, and the core alone changes
 * records or asks to close.
 */
#include "dialogs/qt/best_times_dialog.h"

#include "dialogs/congratulations.h"
#include "dialogs/qt/label_fit.h"
#include "engine/time_ceiling.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <cstdint>

namespace quarnel {

namespace {

constexpr int kFontPixels = 11;

// The three name fields are Qt object names, not shown text; top and the widths are design units
// that the layout turns into real geometry.
struct Row {
    const char* caption;
    const char* captionName;
    const char* timeName;
    const char* holderName;
    int top;
    int captionWidth;
    int timeWidth;
};

// Positions inside the "Fastest Quarnels" frame.
constexpr Row kRows[3] = {
    {"Beginner:", "lblBeginner", "lblBeginnerTime", "lblBeginnerName", 23, 50, 73},
    {"Intermediate:", "lblIntermediate", "lblIntermediateTime", "lblIntermediateName", 49, 66, 72},
    {"Expert:", "lblExpert", "lblExpertTime", "lblExpertName", 74, 37, 72},
};

// The label is still empty when it is placed, so a text that changes later must give its widest
// forms in `longest`.
QLabel* addLabel(FitLayout& layout, QWidget* parent, const char* objectName, QRect design,
                 const QStringList& longest = {}) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout.place(label, design, longest);
    return label;
}

}  // namespace

BestTimesDialog::BestTimesDialog(frmQuarnel& game, QWidget* mainWindow)
    : GameDialog(game, mainWindow, "Best Times"), core_(game) {
    setFont(scaledWindowFont(font(), kFontPixels));
    FitLayout layout(this, {frmBestTimes::kClientWidth, frmBestTimes::kClientHeight});

    frame_ = new QGroupBox("Fastest Quarnels", this);
    frame_->setObjectName("fraFastest");
    layout.place(frame_, {11, 11, 303, 102});
    // Room for the longest record from the start (the clock's ceiling): the
    // dialog keeps its size when a reset or a new name changes the texts.
    const QStringList longestTime = {QString::fromStdString(bestTimeText(kTimeCeilingTenths))};
    const QStringList longestName = {QString(frmCongratulations::kNameLength, QLatin1Char('W'))};
    for (int i = 0; i < 3; ++i) {
        const Row& row = kRows[i];
        addLabel(layout, frame_, row.captionName, {10, row.top, row.captionWidth, 16})->setText(row.caption);
        times_[i] = addLabel(layout, frame_, row.timeName, {105, row.top, row.timeWidth, 16}, longestTime);
        names_[i] = addLabel(layout, frame_, row.holderName, {202, row.top, 90, 15}, longestName);
        // Names are shown as text, never read as markup.
        names_[i]->setTextFormat(Qt::PlainText);
    }

    reset_ = new QPushButton("&Reset Scores", this);
    reset_->setObjectName("cmdResetScores");
    layout.place(reset_, {140, 122, 84, 23}, {}, FitLayout::Anchor::Right);
    // An auto-default button takes over Enter while it has the focus; without that, Enter on this
    // button still presses OK and cannot start a reset.
    reset_->setAutoDefault(false);
    connect(reset_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdResetScores_Click(); }); });

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    layout.place(ok_, {230, 122, 84, 23}, {}, FitLayout::Anchor::Right);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdOK_Click(); }); });
    setFixedSize(layout.apply());

    syncFromCore();
    ok_->setFocus();
}

// The order here must match kRows: index 0 is Beginner, 1 Intermediate, 2 Expert. After a declined
// reset the core's strings are unchanged, so copying them again shows the same texts.
void BestTimesDialog::syncFromCore() {
    const std::string* times[3] = {&core_.lblBeginnerTime, &core_.lblIntermediateTime, &core_.lblExpertTime};
    const std::string* names[3] = {&core_.lblBeginnerName, &core_.lblIntermediateName, &core_.lblExpertName};
    for (int i = 0; i < 3; ++i) {
        times_[i]->setText(QString::fromStdString(*times[i]));
        names_[i]->setText(QString::fromStdString(*names[i]));
    }
}

}  // namespace quarnel

#include "dialogs/qt/best_times_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace quarnel {

namespace {

constexpr int kFontPixels = 11;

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

QLabel* addLabel(QWidget* parent, const char* objectName, int x, int y, int width, int height) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(x, y, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

BestTimesDialog::BestTimesDialog(frmQuarnel& game, QWidget* mainWindow)
    : GameDialog(game, mainWindow, "Best Times"), core_(game) {
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    setFont(font);
    setFixedSize(frmBestTimes::kClientWidth, frmBestTimes::kClientHeight);

    frame_ = new QGroupBox("Fastest Quarnels", this);
    frame_->setObjectName("fraFastest");
    frame_->setGeometry(11, 11, 303, 102);
    for (int i = 0; i < 3; ++i) {
        const Row& row = kRows[i];
        // Names are shown as text, never read as markup.
        addLabel(frame_, row.captionName, 10, row.top, row.captionWidth, 16)->setText(row.caption);
        times_[i] = addLabel(frame_, row.timeName, 105, row.top, row.timeWidth, 16);
        names_[i] = addLabel(frame_, row.holderName, 202, row.top, 90, 15);
        names_[i]->setTextFormat(Qt::PlainText);
    }

    reset_ = new QPushButton("&Reset Scores", this);
    reset_->setObjectName("cmdResetScores");
    reset_->setGeometry(140, 122, 84, 23);
    reset_->setAutoDefault(false);
    connect(reset_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdResetScores_Click(); }); });

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setGeometry(230, 122, 84, 23);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdOK_Click(); }); });

    syncFromCore();
    ok_->setFocus();
}

void BestTimesDialog::syncFromCore() {
    const std::string* times[3] = {&core_.lblBeginnerTime, &core_.lblIntermediateTime, &core_.lblExpertTime};
    const std::string* names[3] = {&core_.lblBeginnerName, &core_.lblIntermediateName, &core_.lblExpertName};
    for (int i = 0; i < 3; ++i) {
        times_[i]->setText(QString::fromStdString(*times[i]));
        names_[i]->setText(QString::fromStdString(*names[i]));
    }
}

}  // namespace quarnel

#include "dialogs/qt/about_dialog.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace quarnel {

namespace {

constexpr int kClientWidth = 342;
constexpr int kClientHeight = 258;
constexpr int kFontPixels = 11;
constexpr int kIconSide = 32;

struct LabelSpec {
    const char* name;
    const char* text;
    int x;
    int y;
    int width;
    int height;
};

constexpr LabelSpec kLabels[] = {
    {"lblCredit1", "Quarnel, a mine-clearing puzzle", 78, 18, 183, 17},
    {"lblOSVersion", "Windows 98", 78, 34, 180, 15},
    {"lblCredit2", "Written in C++ on Qt Widgets", 78, 50, 179, 13},
    {"lblCredit3", "3BV after Bechtel's Board Benchmark", 78, 67, 216, 14},
    {"lblComments", "Send suggestions, skins, or bug reports to:", 78, 115, 213, 16},
    {"lblEmail", "quarnel@example.org", 78, 131, 131, 17},
    {"lblExtra1", "Version: 0.34", 78, 169, 257, 15},
    {"lblExtra2", "https://quarnel.example.org/", 78, 190, 246, 18},
};

// The etched separator above the version line: a grey line with a light
// one just below it.
constexpr QRect kGreyLine(78, 158, 327 - 78 + 1, 1);
constexpr QRect kLightLine(79, 159, 327 - 79 + 1, 2);

}  // namespace

AboutDialog::AboutDialog(frmQuarnel& game, QWidget* mainWindow)
    : GameDialog(game, mainWindow, "About Quarnel") {
    QFont font = this->font();
    font.setPixelSize(kFontPixels);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);

    auto* icon = new QLabel(this);
    icon->setObjectName("imgQuarnel");
    icon->setGeometry(11, 11, kIconSide, kIconSide);
    icon->setPixmap(QIcon(":/icon/quarnel.xpm").pixmap(kIconSide, kIconSide));

    for (const LabelSpec& layout : kLabels) {
        auto* label = new QLabel(QString::fromUtf8(layout.text), this);
        label->setObjectName(layout.name);
        label->setAutoFillBackground(false);  // transparent over the dialog
        // A wider font than the one the box was drawn for must not cut a
        // text short: the label may grow to the right, up to the edge.
        const int wanted = std::min(label->sizeHint().width(), kClientWidth - layout.x);
        label->setGeometry(layout.x, layout.y, std::max(layout.width, wanted), layout.height);
    }

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setGeometry(255, 224, 75, 23);
    ok_->setDefault(true);
    ok_->setFocus();
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::paintEvent(QPaintEvent* event) {
    GameDialog::paintEvent(event);
    QPainter painter(this);
    // The colours of an inactive title bar and of a window's text background.
    painter.fillRect(kGreyLine, palette().color(QPalette::Dark));
    painter.fillRect(kLightLine, palette().color(QPalette::Base));
}

}  // namespace quarnel

#include "dialogs/qt/about_dialog.h"

#include "dialogs/qt/label_fit.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSysInfo>

namespace quarnel {

namespace {

constexpr int kClientWidth = 342;
constexpr int kClientHeight = 258;
constexpr int kFontPixels = 11;
constexpr int kIconSide = 32;

struct LabelSpec {
    const char* name;
    QString (*text)();
    QRect design;
};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

const LabelSpec kLabels[] = {
    {"lblCredit1", [] { return text("Quarnel, a mine-clearing puzzle"); }, {78, 18, 183, 17}},
    // The system the game runs on, as the system names itself.
    {"lblOSVersion", [] { return QSysInfo::prettyProductName(); }, {78, 34, 180, 15}},
    {"lblCredit2", [] { return text("Written in C++ on Qt Widgets"); }, {78, 50, 179, 13}},
    {"lblCredit3", [] { return text("3BV after Bechtel's Board Benchmark"); }, {78, 67, 216, 14}},
    {"lblComments", [] { return text("Send suggestions, skins, or bug reports to:"); }, {78, 115, 213, 16}},
    // The project has no mail or web address of its own yet: the box names
    // who to write to and the licence, and invents no address.
    {"lblEmail", [] { return text("the Quarnel developers"); }, {78, 131, 131, 17}},
    // The build's own version, the one its package carries.
    {"lblExtra1", [] { return text("Version: " QUARNEL_VERSION); }, {78, 169, 257, 15}},
    {"lblExtra2", [] { return text("Free software under the MIT licence"); }, {78, 190, 246, 18}},
};

// The etched separator above the version line: a grey line with a light
// one just below it. Its right end keeps its distance from the box's edge.
constexpr int kLineLeft = 78;
constexpr int kLineRight = 327;
constexpr int kLineY = 158;

}  // namespace

AboutDialog::AboutDialog(frmQuarnel& game, QWidget* mainWindow)
    : GameDialog(game, mainWindow, "About Quarnel") {
    setFont(scaledWindowFont(font(), kFontPixels));
    FitLayout layout(this, {kClientWidth, kClientHeight});

    auto* icon = new QLabel(this);
    icon->setObjectName("imgQuarnel");
    icon->setPixmap(QIcon(":/icon/quarnel.xpm").pixmap(kIconSide, kIconSide));
    layout.place(icon, {11, 11, kIconSide, kIconSide});

    for (const LabelSpec& entry : kLabels) {
        auto* label = new QLabel(entry.text(), this);
        label->setObjectName(entry.name);
        label->setTextFormat(Qt::PlainText);
        label->setAutoFillBackground(false);  // transparent over the dialog
        layout.place(label, entry.design);
    }

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    layout.place(ok_, {255, 224, 75, 23}, {}, FitLayout::Anchor::Right);
    ok_->setDefault(true);
    ok_->setFocus();
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    const QSize client = layout.apply();
    setFixedSize(client);

    const int left = layout.x(kLineLeft);
    const int right = client.width() - (kClientWidth - kLineRight);
    const int y = layout.y(kLineY);
    greyLine_ = QRect(left, y, right - left + 1, 1);
    lightLine_ = QRect(left + 1, y + 1, right - left, 2);
}

void AboutDialog::paintEvent(QPaintEvent* event) {
    GameDialog::paintEvent(event);
    QPainter painter(this);
    // The colours of an inactive title bar and of a window's text background.
    painter.fillRect(greyLine_, palette().color(QPalette::Dark));
    painter.fillRect(lightLine_, palette().color(QPalette::Base));
}

}  // namespace quarnel

#include "dialogs/qt/congratulations_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/qt/label_fit.h"

namespace quarnel {

namespace {

constexpr int kFontPixels = 11;

// The UTF-16 position in `text` of a position counted in characters.
int utf16Position(const QString& text, int characters) {
    int position = 0;
    for (int taken = 0; taken < characters && position < text.size(); ++taken)
        position += text.at(position).isHighSurrogate() && position + 1 < text.size() ? 2 : 1;
    return position;
}

}  // namespace

CongratulationsDialog::CongratulationsDialog(frmQuarnel& game, QWidget* mainWindow)
    : GameDialog(game, mainWindow, "Congratulations"), core_(game) {
    keepMainWindowDisabledOnClose();
    setFont(scaledWindowFont(font(), kFontPixels));
    // The message is the checked level's for the life of the dialog.
    FitLayout layout(this, {frmCongratulations::kClientWidth, frmCongratulations::kClientHeight});

    message_ = new QLabel(QString::fromStdString(core_.lblMessage), this);
    message_->setObjectName("lblMessage");
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout.place(message_, {11, 11, 200, 33});

    const QString name = QString::fromStdString(core_.txtName.text);
    name_ = new QLineEdit(name, this);
    name_->setObjectName("txtName");
    layout.place(name_, {11, 49, 201, 20});
    const int start = utf16Position(name, core_.txtName.selStart);
    name_->setSelection(start, utf16Position(name, core_.txtName.selStart + core_.txtName.selLength) - start);
    connect(name_, &QLineEdit::textChanged, this,
            [this](const QString& text) { core_.txtName.text = text.toStdString(); });

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("cmdOK");
    layout.place(ok_, {137, 80, 75, 23}, {}, FitLayout::Anchor::Right);
    setFixedSize(layout.apply());
    // Enter in the name box is OK.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdOK_Click(); }); });

    setTabOrder(name_, ok_);
    name_->setFocus();
}

void CongratulationsDialog::keyPressEvent(QKeyEvent* event) {
    // There is no Cancel button: Escape must not throw the record away. Only
    // the close box closes the dialog without storing it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    GameDialog::keyPressEvent(event);
}

}  // namespace quarnel

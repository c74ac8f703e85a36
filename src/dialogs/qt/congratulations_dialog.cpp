#include "dialogs/qt/congratulations_dialog.h"

#include "dialogs/qt/label_fit.h"
#include "dialogs/qt/typed_character.h"
#include "platform/text_encoding.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <functional>
#include <optional>
#include <string>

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

// Every change of the name box's text that did not come key by key through
// the key filter (a paste by Ctrl+V or the middle button, a drop, an input
// method) passes the core's name filter too, so the box never shows what
// would not be stored.
class NameFilter : public QValidator {
public:
    using Filter = std::function<std::string(const std::string&)>;
    NameFilter(QObject* parent, Filter filter) : QValidator(parent), filter_(std::move(filter)) {}

    State validate(QString& input, int& position) const override {
        const std::string text = input.toStdString();
        const std::string kept = filter_(text);
        if (kept != text) {
            // The cursor stays after what was kept of the text before it.
            const std::string before = storableName(input.left(position).toStdString());
            position = static_cast<int>(QString::fromStdString(before).size());
            input = QString::fromStdString(kept);
        }
        return Acceptable;
    }

private:
    Filter filter_;
};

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
    name_->installEventFilter(this);
    name_->setValidator(new NameFilter(name_, [this](const std::string& text) { return core_.txtName_Change(text); }));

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

bool CongratulationsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == name_ && event->type() == QEvent::KeyPress) {
        const std::optional<int> typed = typedCharacter(*static_cast<QKeyEvent*>(event));
        if (typed && core_.txtName_KeyPress(*typed) == 0) return true;
    }
    return GameDialog::eventFilter(watched, event);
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

#include "dialogs/qt/search_3bv_dialog.h"

#include "dialogs/qt/label_fit.h"
#include "dialogs/qt/typed_character.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace quarnel {

namespace {

// The captions were made for a narrower face than the usual desktop ones:
// at this size and width every caption fits its control and the note its
// two lines.
constexpr int kFontPixels = 10;
constexpr int kFontStretch = QFont::SemiCondensed;
// How often the widgets follow the core while a search runs: about once a
// frame, since the search lets events through every 5 ms.
constexpr int kProgressMilliseconds = 15;

// The widest statuses the search can show: a search of 999 thousand boards
// (the box takes three digits), and a 3BV no board of at most 40 x 40 cells
// can pass, since each cell adds at most 1 to it.
const QStringList kLongestStatus = {
    "No board found matching search terms.\n999000 boards checked.\nAverage 3BV: 1600.00",
    "Board found with 1600 3BV.\n999000 boards checked.\nAverage 3BV: 1600.00",
};

// The core separates the status lines by CR LF; a label breaks at LF alone.
QString statusText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace("\r\n", "\n");
    return shown;
}

}  // namespace

void SearchBox::keyPressEvent(QKeyEvent* event) {
    const std::optional<int> typed = typedCharacter(*event);
    if (!typed || !keyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (keyPress(*typed) == 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

Search3BVDialog::Search3BVDialog(frmQuarnel& game, QWidget* mainWindow)
    : GameDialog(game, mainWindow, "3BV Search"), core_(game) {
    QFont font = scaledWindowFont(this->font(), kFontPixels);
    font.setStretch(kFontStretch);
    setFont(font);
    FitLayout layout(this, {kClientWidth, kClientHeight});

    addLabel(layout, "lblSearch", "Search for a board with:", {8, 21, 116, 15});
    atMost_ = addOption(layout, "optAtMost", "at most", 6, core_.optAtMost);
    exactly_ = addOption(layout, "optExactly", "exactly", 21, core_.optExactly);
    atLeast_ = addOption(layout, "optAtLeast", "at least", 36, core_.optAtLeast);
    input_ = addBox(layout, "txtInput", core_.txtInput, {190, 16, 41, 20});
    addLabel(layout, "lbl3BV", "3BV", {232, 20, 24, 15});
    addLabel(layout, "lblPrompt", "# of boards to search (thousands):", {8, 56, 169, 17});
    number_ = addBox(layout, "txtNumber", core_.txtNumber, {176, 56, 33, 19});
    status_ = new QLabel(this);
    status_->setObjectName("lblStatus");
    status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout.place(status_, {7, 87, 252, 49}, kLongestStatus);
    auto* note = new QLabel("NOTE: If your first click is on a mine, then the 3BV of the board might "
                            "change when the mine is moved.",
                            this);
    note->setObjectName("lblNote");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    search_ = new QPushButton(this);
    search_->setObjectName("cmdSearch");
    layout.place(search_, {22, 143, 105, 27}, {"Start Search", "Stop Search"});
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cmdCancel");
    layout.place(cancel_, {147, 143, 97, 27});
    layout.place(note, {8, 176, 249, 33});
    setFixedSize(layout.apply());
    // Neither button is the default: Enter belongs to the boxes and to
    // whichever button has the focus.
    for (QPushButton* button : {search_, cancel_}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(search_, &QPushButton::clicked, this,
            [this] { runSearching([this] { core_.cmdSearch_Click(); }); });
    connect(cancel_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdCancel_Click(); }); });

    progress_.setInterval(kProgressMilliseconds);
    connect(&progress_, &QTimer::timeout, this, [this] { syncFromCore(); });

    setTabOrder(atMost_, input_);
    setTabOrder(input_, number_);
    setTabOrder(number_, search_);
    setTabOrder(search_, cancel_);
    syncFromCore();
    input_->setFocus();
}

QRadioButton* Search3BVDialog::addOption(FitLayout& layout, const char* name, const char* caption, int y,
                                         frmSearch3BV::OptionButton& option) {
    auto* button = new QRadioButton(caption, this);
    button->setObjectName(name);
    layout.place(button, {128, y, 57, 15});
    connect(button, &QRadioButton::toggled, this, [this, &option](bool checked) {
        if (checked && !option.value) core_.select(option);
    });
    return button;
}

SearchBox* Search3BVDialog::addBox(FitLayout& layout, const char* name, frmSearch3BV::TextBox& box, QRect design) {
    auto* edit = new SearchBox(this);
    edit->setObjectName(name);
    layout.place(edit, design);
    edit->setMaxLength(box.maxLength);
    edit->setText(QString::fromStdString(box.text));
    connect(edit, &QLineEdit::textChanged, this,
            [&box](const QString& text) { box.text = text.toStdString(); });
    edit->keyPress = [this](int keyAscii) {
        int kept = 0;
        runSearching([this, keyAscii, &kept] { kept = core_.txt_KeyPress(keyAscii); });
        return kept;
    };
    return edit;
}

void Search3BVDialog::addLabel(FitLayout& layout, const char* name, const QString& caption, QRect design) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    layout.place(label, design);
}

void Search3BVDialog::runSearching(const std::function<void()>& procedure) {
    // A click that only asks a running search to stop comes back at once;
    // the click that started the search comes back when it has ended.
    const bool outermost = !progress_.isActive();
    if (outermost) progress_.start();
    run(procedure);
    if (outermost) progress_.stop();
}

void Search3BVDialog::syncFromCore() {
    auto setOption = [](QRadioButton* button, const frmSearch3BV::OptionButton& option) {
        if (button->isChecked() != option.value) button->setChecked(option.value);
        if (button->isEnabled() != option.enabled) button->setEnabled(option.enabled);
    };
    setOption(atMost_, core_.optAtMost);
    setOption(exactly_, core_.optExactly);
    setOption(atLeast_, core_.optAtLeast);
    for (auto [edit, box] : {std::pair{input_, &core_.txtInput}, std::pair{number_, &core_.txtNumber}}) {
        const QString text = QString::fromStdString(box->text);
        if (edit->text() != text) edit->setText(text);
        if (edit->isEnabled() != box->enabled) edit->setEnabled(box->enabled);
    }
    const QString status = statusText(core_.lblStatus);
    if (status_->text() != status) status_->setText(status);
    const QString caption = QString::fromStdString(core_.cmdSearch);
    if (search_->text() != caption) search_->setText(caption);
}

bool Search3BVDialog::mayClose() {
    bool allowed = true;
    run([this, &allowed] { allowed = core_.Form_QueryUnload(); });
    return allowed;
}

void Search3BVDialog::done(int result) {
    // Escape, for one. While a search runs it stops the search, which then
    // closes the dialog.
    if (!mayClose()) return;
    GameDialog::done(result);
}

void Search3BVDialog::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    GameDialog::closeEvent(event);
}

}  // namespace quarnel

/*
 * Shows the core dialog's skin preview and hands button clicks back to the core. The constructor
 * lays out the widgets and then calls syncFromCore, which puts changed pictures into the labels
 * and asks for a repaint when the core's surface has a new generation. paintEvent then draws that
 * surface's pieces beneath the labels, taking its pixmaps from the same cache.
 */
#include "view/qt/custom_skin_dialog.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace quarnel {

CustomSkinDialog::CustomSkinDialog(frmQuarnel& game, QWidget* mainWindow)
    : GameDialog(game, mainWindow, "Custom Skin"), core_(game) {
    setFixedSize(frmSkins::kClientWidth, frmSkins::kClientHeight);

    // The caption has only the 12 pixels above the preview, which starts at
    // the window's given places: its font is the largest that fits there.
    auto* lblPreview = new QLabel("Preview:", this);
    lblPreview->setGeometry(10, 0, 81, 12);
    QFont captionFont = lblPreview->font();
    // Tries 12 down to 7 pixels and stops at the first fit; if even 7 is too large, captionFont
    // stays at 7.
    for (int pixels = 12; pixels > 6; --pixels) {
        captionFont.setPixelSize(pixels);
        const QFontMetrics metrics(captionFont);
        if (metrics.height() <= lblPreview->height() && metrics.horizontalAdvance(lblPreview->text()) <= lblPreview->width())
            break;
    }
    lblPreview->setFont(captionFont);
    lblPreview->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Bottom to top, so the counter digits lie on their backgrounds.
    for (const PreviewImage* preview : core_.visibleImages()) {
        auto* label = new QLabel(this);
        label->setToolTip(QString::fromStdString(preview->tooltip));
        // The null picture means nothing is shown yet, so the first sync loads each image that has
        // one.
        labels_.push_back({preview, label, nullptr});
    }

    cmdLoad_ = addButton("Load New Skin...", 48, 168, 129, 33);
    cmdApply_ = addButton("Apply Skin", 8, 208, 105, 33);
    cmdCancel_ = addButton("Cancel", 120, 208, 97, 33);
    connect(cmdLoad_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdLoad_Click(); }); });
    connect(cmdApply_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdApply_Click(); }); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { run([this] { core_.cmdCancel_Click(); }); });

    syncFromCore();
}

QPushButton* CustomSkinDialog::addButton(const char* caption, int x, int y, int width, int height) {
    auto* button = new QPushButton(QString::fromUtf8(caption), this);
    button->setGeometry(x, y, width, height);
    // Inside a QDialog, Enter could otherwise click an auto-default button.
    button->setAutoDefault(false);
    return button;
}

void CustomSkinDialog::syncFromCore() {
    for (PreviewLabel& entry : labels_) {
        const ImageControl& image = entry.preview->image;
        if (image.picture == entry.shown) continue;
        entry.shown = image.picture;
        if (image.picture) {
            entry.label->setPixmap(pixmaps_.pixmap(image.picture));
            // An image takes the size of its picture.
            entry.label->setGeometry(image.left, image.top, image.picture->width, image.picture->height);
            entry.label->show();
        } else {
            entry.label->clear();
            entry.label->hide();
        }
    }
    if (core_.Surface.generation != paintedGeneration_) {
        paintedGeneration_ = core_.Surface.generation;
        // This only queues a paint event, so several changes before the event loop runs cost one
        // repaint.
        update();
    }
}

void CustomSkinDialog::paintEvent(QPaintEvent* event) {
    // The base class paints first, so the pieces land on top of whatever it draws.
    GameDialog::paintEvent(event);
    QPainter painter(this);
    // Stretched one-pixel frame pieces must keep their hard edges.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const SurfacePiece& piece : core_.Surface.pieces) {
        // A piece without a picture or area has nothing to draw; the others are stretched to their
        // rectangle, later ones over earlier ones.
        if (!piece.picture || piece.width <= 0 || piece.height <= 0) continue;
        painter.drawPixmap(QRect(piece.x, piece.y, piece.width, piece.height), pixmaps_.pixmap(piece.picture));
    }
}

}  // namespace quarnel

#pragma once

#include "dialogs/qt/game_dialog.h"
#include "platform/qt/picture_convert.h"
#include "view/skins_dialog.h"

#include <QLabel>
#include <QPushButton>

#include <vector>

namespace quarnel {

// The "Custom Skin" dialog on screen: the preview's images as labels with
// their tooltips over the painted preview frame, and the three buttons. The
// dialog's state and procedures are the core frmSkins it wraps.
class CustomSkinDialog : public GameDialog {
    Q_OBJECT

public:
    CustomSkinDialog(frmQuarnel& game, QWidget* mainWindow);

    frmSkins& core() { return core_; }
    QPushButton* loadButton() const { return cmdLoad_; }
    QPushButton* applyButton() const { return cmdApply_; }
    QPushButton* cancelButton() const { return cmdCancel_; }

protected:
    void unload() override { core_.Form_Unload(); }
    void syncFromCore() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct PreviewLabel {
        const PreviewImage* preview;
        QLabel* label;
        PictureRef shown;
    };

    QPushButton* addButton(const char* caption, int x, int y, int width, int height);

    frmSkins core_;
    std::vector<PreviewLabel> labels_;
    unsigned paintedGeneration_ = 0;
    PixmapCache pixmaps_;
    QPushButton* cmdLoad_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};

}  // namespace quarnel

// The zoom of the game area: a whole multiple the front end draws the window's
// client area at, chosen only where the window still fits the screen.

#include "engine/zoom.h"
#include "input/main_form.h"
#include "storage/options_file.h"

namespace quarnel {

void frmQuarnel::Zoom1_Click() { SetZoom(1); }
void frmQuarnel::Zoom2_Click() { SetZoom(2); }
void frmQuarnel::Zoom3_Click() { SetZoom(3); }
void frmQuarnel::Zoom4_Click() { SetZoom(4); }
void frmQuarnel::ZoomIn_Click() { SetZoom(options.zoom + 1); }
void frmQuarnel::ZoomOut_Click() { SetZoom(options.zoom - 1); }

void frmQuarnel::SetZoom(int zoom) {
    if (zoom < kMinZoom || zoom > kMaxZoom || !ZoomFits(zoom)) return;
    if (zoom != options.zoom) {
        options.zoom = zoom;
        FitZoomToScreen();
        ShowCheckMarks();
    }
    updateOptions(optionsFilePath(platform_.userSettingsFolder()), [zoom](StoredOptions& stored) {
        if (stored.zoom == zoom) return false;
        stored.zoom = zoom;
        return true;
    });
}

// The screen test applied to the zoomed window: the client area at the
// multiple, with the frame the window system gives it.
bool frmQuarnel::ZoomFits(int zoom) const {
    return zoom == kMinZoom || ClientFits(ClientWidth * zoom, ClientHeight * zoom);
}

void frmQuarnel::FitZoomToScreen() {
    // The board itself passed the screen test at 1x; a larger multiple that
    // no longer fits gives way without a word, as the player asked for the
    // board, not for a window off the screen.
    while (options.zoom > kMinZoom && !ZoomFits(options.zoom)) --options.zoom;
    for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) menu.zoomItem(zoom).enabled = ZoomFits(zoom);
    menu.ZoomIn.enabled = options.zoom < kMaxZoom && ZoomFits(options.zoom + 1);
    menu.ZoomOut.enabled = options.zoom > kMinZoom;
}

void frmQuarnel::RestoreZoom() {
    const StoredOptions stored = loadOptions(optionsFilePath(platform_.userSettingsFolder()));
    options.zoom = stored.zoom.value_or(kMinZoom);
}

}  // namespace quarnel

#include "app/PinchGesture.h"

#include "player/IPlayerClient.h"
#include "rendering/CameraController.h"
#include "ui/GameUI.h"
#include "ui/IInput.h"
#include "ui/map/WorldMapWindow.h"

#include <algorithm>

namespace Quorvale {
namespace {

constexpr float SHIFT_FOR_MINIMAP_OPENING = 50; // pixels

} // namespace

void PinchGesture::OnPinchZoomed(float zoomValue, bool finished)
{
    WorldMapWindow& map = GameUI::Instance()->GetWorldMapWindow();
    if (map.IsOpen() && finished)
        map.HandleHalting();
    else if (map.IsOpen())
        map.PinchZoom(zoomValue);
    else if (_player.Input()->Enabled() && _player.GetCameraController())
        PinchInWorld(zoomValue, finished);

    if (finished) {
        _dragShift = 0;
        _canOpenMiniMap = true;
    }
}

// What the camera does not take of closing fingers, past its widest view, goes on to open the map and fade it in: at a
// low frame rate one step of a pinch may carry it all.
void PinchGesture::PinchInWorld(float zoomValue, bool finished)
{
    GameUI& windows = *GameUI::Instance();
    CameraController& camera = *_player.GetCameraController();
    if (!windows.GetWorldMapWindow().MapEnabled() || zoomValue <= 0 || !_canOpenMiniMap || finished) {
        _dragShift = 0;
        camera.PinchZoom(zoomValue, finished);
        return;
    }
    if (!camera.IsMaxZoom()) {
        // A pixel more than it needs, so that the camera settles on its widest view rather than a rounding short of it.
        const float taken = std::min(zoomValue, camera.PinchToWidest() + 1);
        _dragShift = 0;
        camera.PinchZoom(taken, false);
        zoomValue -= taken;
        if (!camera.IsMaxZoom() || zoomValue <= 0)
            return;
    }
    _dragShift += zoomValue;
    if (_dragShift >= SHIFT_FOR_MINIMAP_OPENING) {
        const float beyond = _dragShift - SHIFT_FOR_MINIMAP_OPENING;
        _dragShift = 0;
        _canOpenMiniMap = false;
        windows.ShowWorldMap();
        if (beyond > 0)
            windows.GetWorldMapWindow().PinchZoom(beyond);
    }
}

} // namespace Quorvale

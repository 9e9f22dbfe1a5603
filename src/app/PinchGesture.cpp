#include "app/PinchGesture.h"

#include "player/IPlayerClient.h"
#include "rendering/CameraController.h"
#include "ui/GameUI.h"
#include "ui/IInput.h"
#include "ui/map/WorldMapWindow.h"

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

void PinchGesture::PinchInWorld(float zoomValue, bool finished)
{
    GameUI& windows = *GameUI::Instance();
    CameraController& camera = *_player.GetCameraController();
    if (!windows.GetWorldMapWindow().MapEnabled() || !camera.IsMaxZoom() || zoomValue <= 0 || !_canOpenMiniMap) {
        _dragShift = 0;
        camera.PinchZoom(zoomValue, finished);
        return;
    }
    _dragShift += zoomValue;
    if (_dragShift >= SHIFT_FOR_MINIMAP_OPENING) {
        _dragShift = 0;
        _canOpenMiniMap = false;
        windows.ShowWorldMap();
    }
}

} // namespace Quorvale

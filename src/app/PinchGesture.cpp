#include "app/PinchGesture.h"

#include "player/IPlayerClient.h"
#include "rendering/CameraController.h"
#include "ui/GameUI.h"
#include "ui/IInput.h"
#include "ui/map/WorldMapWindow.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Quorvale {
namespace {

constexpr float SHIFT_FOR_MINIMAP_OPENING = 50;
// Past the widest view, a step's pinch counts this much toward the map's opening, so that a quarter of a step opens it
// and the rest of an ordinary pinch fades it in.
constexpr float ShiftPerStep = 200;
// In the map, a step's pinch fades it in all the way, or once it is in, zooms it by one of its scales.
constexpr float MapPinchPerStep = 1 / WorldMapWindow::PINCH_SPEED;

} // namespace

// A pinch is told by the change in the fingers' distance, not by the pixels they moved: a thumb and a finger a little
// apart on a phone make the same step of the zoom as a hand spread on a tablet, at every view and either way up.
float PinchGesture::Steps(float zoomValue) const
{
    const float spread = _player.Input()->PinchSpread();
    if (spread <= 0 || spread + zoomValue <= 0)
        return 0;
    return std::log((spread + zoomValue) / spread) / std::log(PinchStepRatio);
}

void PinchGesture::OnPinchZoomed(float zoomValue, bool finished)
{
    WorldMapWindow& map = GameUI::Instance()->GetWorldMapWindow();
    if (map.IsOpen() && finished)
        map.HandleHalting();
    else if (map.IsOpen())
        map.PinchZoom(Steps(zoomValue) * (map.Shown() < 1 ? map.PinchToFadeIn() : MapPinchPerStep));
    else if (_player.Input()->Enabled() && _player.GetCameraController())
        PinchInWorld(zoomValue, finished);

    if (finished) {
        _dragShift = 0;
        _canOpenMiniMap = true;
        _began = false;
    }
}

// What the camera does not take of closing fingers, past its widest view, goes on to open the map and fade it in: at a
// low frame rate one step of a pinch may carry it all. A pinch that zooms out to the widest view stops there, so that
// the map opens only when the player pinches again.
void PinchGesture::PinchInWorld(float zoomValue, bool finished)
{
    GameUI& windows = *GameUI::Instance();
    CameraController& camera = *_player.GetCameraController();
    if (!std::exchange(_began, true))
        _beganWidest = camera.IsMaxZoom();
    // A frame in which the fingers rest is still the gesture's, as when a busy page takes their moves less often
    // than it draws: it neither zooms nor forgets how far the pinch has gone toward the map.
    if (zoomValue == 0 && !finished)
        return;
    float steps = Steps(zoomValue);
    if (!windows.GetWorldMapWindow().MapEnabled() || zoomValue < 0 || !_canOpenMiniMap || finished) {
        _dragShift = 0;
        camera.PinchZoom(camera.PinchForSteps(steps), finished);
        return;
    }
    if (!camera.IsMaxZoom()) {
        const float taken = std::min(steps, camera.StepsToWidest());
        _dragShift = 0;
        // A pixel more than it needs, so that the camera settles on its widest view rather than a rounding short of it.
        camera.PinchZoom(camera.PinchForSteps(taken) + 1, false);
        steps -= taken;
        if (!camera.IsMaxZoom() || steps <= 0)
            return;
    }
    if (!_beganWidest)
        return;
    _dragShift += steps * ShiftPerStep;
    if (_dragShift >= SHIFT_FOR_MINIMAP_OPENING) {
        const float beyond = (_dragShift - SHIFT_FOR_MINIMAP_OPENING) / ShiftPerStep;
        _dragShift = 0;
        _canOpenMiniMap = false;
        windows.ShowWorldMap();
        if (beyond > 0)
            windows.GetWorldMapWindow().PinchZoom(beyond * windows.GetWorldMapWindow().PinchToFadeIn());
    }
}

} // namespace Quorvale

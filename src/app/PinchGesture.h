#pragma once

namespace Quorvale {

class IPlayerClient;

// What a pinch does: it zooms the open map, or else the camera, and beyond the camera's widest view it opens the map.
class PinchGesture final {
public:
    explicit PinchGesture(IPlayerClient& player) : _player(player) {}

    // The value is positive when the fingers move together.
    void OnPinchZoomed(float zoomValue, bool finished);

private:
    void PinchInWorld(float zoomValue, bool finished);
    // Steps of the camera's zoom, wider when positive.
    float Steps(float zoomValue) const;

    IPlayerClient& _player;
    bool _canOpenMiniMap = true; // once a gesture
    bool _began = false;         // the gesture has made its first step
    bool _beganWidest = false;   // at the camera's widest view
    float _dragShift = 0;        // of the pinch that is about to open the map, two hundred to a step
};

} // namespace Quorvale

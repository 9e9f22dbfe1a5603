#pragma once

#include "engine/math/Vector2.h"
#include "ui/framework/BaseWindow.h"
#include "ui/map/MapPainter.h"
#include "world/MiniMapPointType.h"

#include <algorithm>
#include <map>

namespace Quorvale {

class IPlayer;
class MiniMapContainer;
struct MapData;

// The full-screen map. One zoom value runs through all of a pinch: from 0 to `_scaleStart` the map fades in over the
// world, and from there on it shrinks from its largest scale to its smallest.
class WorldMapWindow final : public BaseWindow {
public:
    static constexpr float MIN_SCALE = 1;
    static constexpr float MAX_SCALE = 5;
    static constexpr float CENTER_SCALE = 3;
    static constexpr float PINCH_SPEED = 0.005f;

    explicit WorldMapWindow(Engine::GameObject& object);

    void Init(WorldMap& worldMap);
    bool MapEnabled() const { return true; }

    using BaseWindow::Show;
    // Opened `byZoom`, it is invisible until the pinch goes on.
    void Show(const IPlayer& player, bool byZoom);
    void Hide() override;

    // Pixels by which the fingers have closed.
    void PinchZoom(float magnitude);
    void AddPinch() { PinchZoom(1); }
    void RemovePinch() { PinchZoom(-1); }
    // The fingers have lifted: a half-faded map closes or comes back.
    void HandleHalting();
    // How far it has faded in, from 0 to 1.
    float Shown() const { return _scaleStart > 0 ? std::min(1.0f, _zoomValue / _scaleStart) : 1.0f; }
    // The pinch that fades it in all the way.
    float PinchToFadeIn() const { return _scaleStart / PINCH_SPEED; }

private:
    void Awake() override;

    void ShowMarker(const MapData& marker);
    void SetAlpha(float alpha);
    void ZoomContainer();
    Vector2 ScreenCenter() const;

    MiniMapContainer& _mapContainer;
    MapPainter _painter;
    std::map<MiniMapPointType, Ui::RectTransform*> _miniMapPoints;
    Engine::Handle<WorldMap> _worldMap;
    float _zoomValue = 0;
    bool _needToScaleUp = false; // opened by a pinch, and not yet snapped to the opening scale
    float _scaleStart = 0;
    float _bannerShift = 0;
};

} // namespace Quorvale

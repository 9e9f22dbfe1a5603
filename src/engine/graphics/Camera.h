#pragma once

#include "engine/graphics/GraphicsDevice.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <optional>
#include <span>

namespace Quorvale::Engine {

// An orthographic view centred on its object. Screen points are pixels from the screen's lower left; viewport points
// run from 0 to 1 across the camera's own rectangle.
class Camera final : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The enabled camera of the lowest depth, or null.
    static Camera* Main();
    static std::span<Camera* const> All();

    // Half the height of the view, in world units.
    float OrthographicSize() const { return _size; }
    void SetOrthographicSize(float size) { _size = size; }

    // The whole screen, unless a part of it is set.
    PixelRect GetPixelRect() const;
    void SetPixelRect(std::optional<PixelRect> rect) { _pixelRect = rect; }
    float Aspect() const;

    // A deeper camera draws later.
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    // One bit for each object layer that it sees.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // Shifts the view by less than a pixel, so that whole world units fall on whole pixels.
    void SetSnapsToPixels(bool snaps) { _snapsToPixels = snaps; }

    Vector2 WorldToScreenPoint(Vector2 world) const;
    Vector2 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToViewportPoint(Vector2 world) const;
    Vector2 ViewportToWorldPoint(Vector2 viewport) const;

    View GetView() const { return GetView(GetPixelRect()); }
    View GetView(PixelRect viewport) const;

private:
    float _size = 5;
    std::optional<PixelRect> _pixelRect;
    int _depth = 0;
    uint32_t _cullingMask = ~0u;
    Color _background{0, 0, 0, 1};
    bool _snapsToPixels = false;
};

} // namespace Quorvale::Engine

/*
 * Turns world positions into screen pixels and back through a View, computed afresh at each call
 * from the object's position, the size and the pixel rectangle. Screen conversions pass through
 * viewport coordinates and then scale by the rectangle. Each camera is in a shared list from
 * construction to destruction, which is where Main looks.
 */
#include "engine/graphics/Camera.h"

#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace Quorvale::Engine {
namespace {

std::vector<Camera*> cameras;

} // namespace

Camera::Camera()
{
    cameras.push_back(this);
}
Camera::~Camera()
{
    std::erase(cameras, this);
}

Camera* Camera::Main()
{
    Camera* lowest = nullptr;
    for (Camera* camera : cameras) {
        // The strict comparison lets the camera made first win a tie in depth.
        if (camera->IsActiveAndEnabled() && (!lowest || camera->_depth < lowest->_depth))
            lowest = camera;
    }
    return lowest;
}

// A view of the list itself: making or destroying a camera can invalidate it.
std::span<Camera* const> Camera::All()
{
    return cameras;
}

PixelRect Camera::GetPixelRect() const
{
    return _pixelRect.value_or(PixelRect{0, 0, Screen::Width(), Screen::Height()});
}

float Camera::Aspect() const
{
    const PixelRect rect = GetPixelRect();
    return static_cast<float>(rect.width) / static_cast<float>(rect.height);
}

Vector2 Camera::WorldToScreenPoint(Vector2 world) const
{
    const PixelRect rect = GetPixelRect();
    return Vector2(rect.x, rect.y) + WorldToViewportPoint(world) * Vector2(rect.width, rect.height);
}

Vector2 Camera::ScreenToWorldPoint(Vector2 screen) const
{
    const PixelRect rect = GetPixelRect();
    return ViewportToWorldPoint((screen - Vector2(rect.x, rect.y)) / Vector2(rect.width, rect.height));
}

Vector2 Camera::WorldToViewportPoint(Vector2 world) const
{
    const View view = GetView();
    return (world - view.center) / (2.0f * view.halfSize) + 0.5f;
}

Vector2 Camera::ViewportToWorldPoint(Vector2 viewport) const
{
    const View view = GetView();
    return view.center + (2.0f * viewport - 1.0f) * view.halfSize;
}

View Camera::GetView(PixelRect viewport) const
{
    // With a size of 5 and a height of 1080 this is 108, and a width of 1920 then gives a half
    // width of about 8.89 units.
    const float pixelsPerUnit = static_cast<float>(viewport.height) / (2 * _size);
    View view{viewport, GetGameObject().Position(), Vector2(viewport.width, viewport.height) / (2 * pixelsPerUnit)};
    if (_snapsToPixels) {
        // The corner is what must lie on a pixel: the centre of an odd-sized view is half a pixel off.
        const Vector2 corner = view.center - view.halfSize;
        const Vector2 whole = glm::floor(corner);
        // At 16 pixels per unit a corner at 3.3 becomes 3 + round(4.8) / 16 = 3.3125, which puts
        // the world line at 3 exactly 5 pixels from the corner.
        view.center = whole + (glm::round((corner - whole) * pixelsPerUnit) / pixelsPerUnit + view.halfSize);
    }
    return view;
}

} // namespace Quorvale::Engine
